#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/System.h"

struct _TTF_Font;

namespace engine {

// Opened fonts by name and pixel size, for one engine. A font name is a file
// <contentDir>/fonts/<name>.ttf (the build copies the DejaVu fonts of
// fonts-dejavu-core there: "DejaVuSans-Bold", ...); empty means "DejaVuSans".
// A font that cannot be read is reported once through `report` and falls back
// to the default.
class FontCache : public System {
public:
    using Report = std::function<void(const std::string&)>;
    static constexpr const char* kDefaultFont = "DejaVuSans";

    FontCache(std::string contentDir, Report report);
    ~FontCache() override;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The engine's fonts, read from its content folder; its faults are the engine's.
    // AddRenderSystems adds them; should they be missing they are added here,
    // which must not happen from inside a system hook.
    static FontCache& Of(Engine& engine);

    // Null only when not even the default font opens.
    _TTF_Font* Get(const std::string& font, int size);

private:
    _TTF_Font* Open(const std::string& font, int size);

    std::string dir_;
    Report report_;
    std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;  // a fallback sits under several keys
    std::vector<_TTF_Font*> opened_;
    std::vector<std::string> reported_;  // fonts whose file could not be read
    bool ready_ = false;
};

}  // namespace engine
