#pragma once
#include <string>

#include "engine/core/Component.h"

namespace mireva {

// The scene manager "EscenaManager" of the launch scene: adds the menu scene
// "Intro" at start (or, for a test run, the scene the command line's --level
// names), and loads and unloads scenes by name in the background.
class EscenaManager final : public engine::Component {
public:
    static EscenaManager* Instance;
    std::string m_Text;

    void Awake() override { Instance = this; }
    void Start() override;
    void OnDestroy() override;

    // Starts a background load of `escena` unless it is loaded (a load under way is not seen).
    void Cargar(const std::string& escena);
    // Starts a background unload of `escena` if it is loaded.
    void Descargar(const std::string& escena);
};

}  // namespace mireva
