#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace test {

// A throw-away content folder and an engine on it: scenes and templates given
// as JSON text, the game's fonts, every engine and game type registered plus
// any the test adds.
class TestWorld {
public:
    using Files = std::map<std::string, std::string>;  // name -> JSON text
    // `scenes` in build order (the first is the launch scene).
    TestWorld(const std::vector<std::pair<std::string, std::string>>& scenes, const Files& templates = {},
              const std::function<void(engine::Registry&)>& registerTypes = {});
    ~TestWorld();

    engine::Engine& E() { return *engine_; }
    // Loads the launch scene alone and steps one frame so its objects exist.
    void Start();
    void Frames(int n);
    // Steps whole frames until `seconds` of game time have passed (at least one frame).
    void Seconds(double seconds);
    engine::GameObject* Find(const std::string& name) { return engine_->FindByName(name); }
    // Number of trace events of `kind`; with `match`, only those whose fields contain it.
    size_t Count(const std::string& kind, const nlohmann::json& match = nlohmann::json::object()) const;
    const std::vector<nlohmann::json>& Events() const { return engine_->GetTrace().Events(); }
    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    engine::Registry registry_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace test
