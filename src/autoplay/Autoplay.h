#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/Beat.h"
#include "shell/CachedComponent.h"
#include "autoplay/ObjectIndex.h"
#include "autoplay/PathMemory.h"
#include "autoplay/Pilot.h"
#include "autoplay/Sighting.h"
#include "autoplay/Walkthrough.h"

namespace engine {
class Engine;
class FirstPersonController;
class GameObject;
}  // namespace engine
namespace mireva {
class Inventario;
class Mina;
class Player;
}  // namespace mireva

namespace autoplay {

// The bot that plays the whole game through the player's inputs alone: the
// joystick, the look field, the action, talisman and menu buttons, written
// into the engine's Input before each frame as a finger or a scenario would.
// It follows the walkthrough's road, sees Mireva only when she is in view,
// reacts a quarter of a second late, lays mines on her route and runs from her.
class Autoplay {
public:
    explicit Autoplay(uint64_t seed);
    // Its pilot and eyes look things up in its own index.
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;
    // Call before each Engine::Step.
    void BeforeFrame(engine::Engine& engine);
    // The game came back to the menu after the ending.
    bool Finished() const { return finished_; }
    // The step the bot is on, by the walkthrough's phase names, for the summary.
    const std::string& StepName() const { return road_[next_].name; }
    // Phases begun, with the game time each began at.
    struct Phase {
        std::string name;
        double at;
    };
    const std::vector<Phase>& Phases() const { return phases_; }
    int MinesLaid() const { return minesLaid_; }

private:
    bool RunStep(engine::Engine& engine, const Step& step);
    bool Press(engine::Engine& engine, const Step& step);
    // `front`: how far ahead of the object's middle, along its +Z, to look.
    bool Use(engine::Engine& engine, const std::string& name, float front = 0.0f);
    bool Door(engine::Engine& engine, const std::string& name);
    bool Key(engine::Engine& engine);
    bool Summoning(engine::Engine& engine, const Step& step);
    bool Talismans(engine::Engine& engine);
    bool Mines(engine::Engine& engine, const Step& step);
    bool Hide(engine::Engine& engine, const Step& step);
    bool Return(engine::Engine& engine, const Step& step);
    bool Hearts(engine::Engine& engine);
    // Her beat laid and started afresh when she has come back.
    void FollowBeat(engine::Engine& engine, double now);
    void GatherHearts(engine::Engine& engine);
    void ChooseHeart(engine::Engine& engine, double now);
    // How near she may come to the body on the way from `from` to `to` while it is walked,
    // and at `to` for `linger` seconds after; below 0 when there is no way there. Once that is
    // known to be less than `enough`, it stops short with a figure that is less too.
    // `arrival`, when given and there is a way, is set to when `to` is reached. The way comes
    // from `ways`, which keeps those asked before.
    float WayClearance(engine::Engine& engine, PathMemory& ways, const glm::vec3& from, const glm::vec3& to, double now,
                       double linger, float enough, double* arrival = nullptr);
    // From `from` at time `when` one of the refuges can still be reached clear of her.
    bool WayOut(engine::Engine& engine, const glm::vec3& from, double when);
    // How near she may come to `point` at time `t`, by her beat and by the catches remembered,
    // or `below` when that is less: as far as that is told without a ray, the places of hers
    // that need one kept in `doubts_`, and then with them settled, for every place weighed since
    // `doubts_` was cleared.
    float FloorClearance(const glm::vec3& point, double t, float below);
    float Settle(engine::Engine& engine, float least);
    bool InDanger(engine::Engine& engine, const glm::vec3& at, double now);
    // Where to wait while no heart can be reached safely.
    glm::vec3 Refuge(engine::Engine& engine, const glm::vec3& at, double now);
    bool Exit(engine::Engine& engine, const Step& step);

    // The body answers the controls: in play, alive, not carried or frozen.
    bool Controllable(engine::Engine& engine) const;
    bool Evade(engine::Engine& engine);
    bool LayMine(engine::Engine& engine, const glm::vec3& spot);
    void WatchMine();
    void NextStep(engine::Engine& engine);
    void Finish(engine::Engine& engine);
    void AfterDeath();
    bool PressWhenAimed(engine::Engine& engine, const glm::vec3& point, const char* button);
    // The inventory's counters on the screen.
    mireva::Inventario* Hud() const;
    int TalismansHeld() const;
    int MinesSpent(engine::Engine& engine);

    std::vector<Step> road_;
    size_t next_ = 0;
    ObjectIndex index_;  // before the pilot and the eyes, which look things up in it
    mutable mireva::CachedComponent<engine::FirstPersonController> controller_;
    mutable mireva::CachedComponent<mireva::Player> player_;
    mutable mireva::CachedComponent<mireva::Inventario> hud_;
    Pilot pilot_;
    Sighting sighting_;
    std::vector<Phase> phases_;
    std::vector<mireva::Mina*> mines_;  // every mine, as of the index's version
    uint64_t minesVersion_ = 0;
    // The step's own progress.
    int presses_ = 0;
    double lastPress_ = -10.0;
    double stepSince_ = 0.0;
    size_t place_ = 0;
    bool drawerOpen_ = false;
    bool carried_ = false;
    double defeatedAt_ = -1.0;
    double zoneSince_ = -1.0;
    int heartsHeld_ = 0;  // hearts held, since when
    double heartSince_ = 0.0;
    std::vector<engine::GameObject*> unreached_;  // hearts it gave up on lately
    std::vector<engine::GameObject*> hearts_;     // the hearts left this frame
    std::vector<engine::GameObject*> allHearts_;  // the sets' hearts, shown or not, as of:
    uint64_t heartsVersion_ = 0, heartsReparentings_ = 0;
    std::vector<std::pair<float, engine::GameObject*>> byDistance_;
    std::vector<glm::vec3> way_;
    PathMemory paths_;  // the ways from the hearts to the refuges
    // The ways from where the body stood at the last choice of a heart, asked again while it
    // stands there (waiting), forgotten when it moves.
    PathMemory fromBody_;
    glm::vec3 choseAt_{0.0f};
    std::vector<Beat::Doubt> doubts_;
    Beat beat_;
    std::optional<Walkthrough::Comeback> comeback_{Walkthrough::kAfterScene};  // she came back, not yet followed
    double decidedAt_ = -1.0;
    glm::vec3 heartGoal_{0.0f};
    bool waiting_ = false;  // no heart was safe to go for
    // A life in the hearts phase plays the same way each time she comes back the same way:
    // where and how long into a life it was caught is remembered.
    struct Lesson {
        glm::vec3 at;
        double since;
        bool afterDeath;
    };
    std::vector<Lesson> lessons_;
    double lifeStart_ = 0.0;
    bool lifeAfterDeath_ = false;
    glm::vec3 caughtAt_{0.0f};
    double caughtWhen_ = 0.0;
    // The run's.
    bool wasDead_ = false;
    bool evading_ = false;
    double advertSince_ = -1.0;
    int minesLaid_ = 0;
    int heldAtPress_ = 0;  // talismans held when the talisman button was last pressed
    bool mineDown_ = false;
    bool finished_ = false;
    bool ending_ = false;
};

}  // namespace autoplay
