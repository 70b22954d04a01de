/*
 * Runs the whole game without a window, frame by frame, and answers questions from the engine's
 * trace. The constructor starts the session and steps it until the menu's "created" event, which
 * the relative times are counted from. Tests then alternate Until and Press, and read the outcome
 * through First, StepAt and Count, which scan the recorded events with the same matching rule.
 * Until takes engine time, while StepAt gives time since the menu's creation.
 */
#include "shell/MenuRun.h"

#include <stdexcept>

#include "engine/ui/Text.h"

namespace gametest {

MenuRun::MenuRun(const std::vector<std::string>& extraArgs) {
    // Nobody here closes an interstitial advert.
    std::vector<std::string> args = {"--headless", "--seed", "3", "--set", "adverts=none"};
    // A test's own arguments follow the defaults.
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::string error;
    auto options = CommandLine::Parse(args, error);
    if (!options) throw std::runtime_error(error);
    session_ = std::make_unique<Session>(*options);
    if (!session_->Ok()) throw std::runtime_error("the session did not start");
    // Has to come before the first frame, because the loop below finds the menu's creation in the
    // kept events.
    E().GetTrace().KeepInMemory(true);
    // Tests time their presses from the menu's creation: step until it exists.
    constexpr int kFramesToMenu = 600;
    // Gives up after 600 frames, 10 s at 60 frames a second, or when the session ends; the check
    // below turns both into an exception.
    for (int i = 0; i < kFramesToMenu && !StepAtRaw("created") && !session_->Finished(); ++i) session_->Frame();
    if (!StepAtRaw("created")) throw std::runtime_error("the main menu was not created");
}

// Finds the first creation in the trace, also after a restart has made a second menu.
double MenuRun::MenuCreated() const {
    auto t = StepAtRaw("created");
    if (!t) throw std::runtime_error("the main menu was not created");
    return *t;
}

// Runs whole frames, so it ends on the target or just past it; a time already reached runs none.
// The small margin avoids an extra frame when the summed steps fall a hair short.
void MenuRun::Until(double seconds) {
    while (E().GetTime().time + 1e-9 < seconds && !session_->Finished()) session_->Frame();
}

// Includes one frame, so the effect of the press can be read right after the call, and two presses
// in a row fall on different frames.
void MenuRun::Press(const std::string& name) {
    E().GetInput().PressButton(name);
    session_->Frame();
}

namespace {
// Each key of `match` must be present with an equal value; further keys of the event are ignored,
// and an empty `match` accepts every event of the kind.
bool Matches(const nlohmann::json& e, const std::string& kind, const nlohmann::json& match) {
    if (e["kind"] != kind) return false;
    for (auto& [k, v] : match.items())
        if (!e.contains(k) || e[k] != v) return false;
    return true;
}
}  // namespace

// Gives the oldest match as a pointer into the trace's own events, not a copy, or null when there
// is none.
const nlohmann::json* MenuRun::First(const std::string& kind, const nlohmann::json& match) const {
    for (const auto& e : session_->GetEngine().GetTrace().Events())
        if (Matches(e, kind, match)) return &e;
    return nullptr;
}

std::optional<double> MenuRun::StepAtRaw(const std::string& step) const {
    const nlohmann::json* e = First("menu", {{"step", step}});
    return e ? std::optional<double>((*e)["t"].get<double>()) : std::nullopt;
}

// A step that has not happened gives an empty result and not a time.
std::optional<double> MenuRun::StepAt(const std::string& step) const {
    auto t = StepAtRaw(step);
    return t ? std::optional<double>(*t - MenuCreated()) : std::nullopt;
}

size_t MenuRun::Count(const std::string& kind, const nlohmann::json& match) const {
    size_t n = 0;
    for (const auto& e : session_->GetEngine().GetTrace().Events()) n += Matches(e, kind, match);
    return n;
}

// Adds one for each listed name found in a fault's text, so a fault naming two counts twice. Zero
// means that no fault named any of them.
size_t MenuRun::MenuFaults() const {
    size_t n = 0;
    for (const auto& e : session_->GetEngine().GetTrace().Events()) {
        if (e["kind"] != "fault") continue;
        const std::string text = e["text"];
        for (const char* who : {"MainMenu", "EscenaManager", "InicioCarga", "EventoTR", "FadeMenu", "scene"})
            n += text.find(who) != std::string::npos;
    }
    return n;
}

// Searches the children too, as a button's text may sit on an object below it.
std::string MenuRun::Label(const std::string& name) {
    engine::GameObject* object = E().FindByName(name);
    if (!object) throw std::runtime_error("no active object " + name);
    auto* text = object->GetComponentInChildren<engine::Text>();
    if (!text) throw std::runtime_error(name + " has no text");
    return text->GetText();
}

}  // namespace gametest
