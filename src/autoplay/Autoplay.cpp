#include "autoplay/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "antagonist/Mina.h"
#include "engine/adverts/AdvertSystem.h"
#include "engine/adverts/LocalAdverts.h"
#include "engine/core/Engine.h"
#include "engine/fps/FirstPersonController.h"
#include "engine/nav/NavigationSystem.h"
#include "player/Player.h"
#include "world/Corazon.h"
#include "world/Inventario.h"
#include "world/Puertas.h"

namespace autoplay {

namespace {

constexpr double kRepress = 0.8;       // seconds between two presses of the same thing
constexpr float kReach = 1.68f;        // just inside the action's reach of 1.7
constexpr float kAimTolerance = 2.5f;  // degrees
constexpr float kDanger = 13.0f;       // she is this close when seen: run
constexpr float kMineDanger = 9.0f;    // ... and this close: lay a mine between
constexpr double kCalm = 5.0;          // seconds unseen before the road goes on
constexpr float kDrawerFront = 0.0f;   // a drawer's origin is the middle of its front
constexpr double kHeartPatience = 12.0;  // seconds on the way to one heart before another is tried
constexpr int kHeartsToWin = mireva::Inventario::kCorazonesFinales;
constexpr float kKeepClear = 10.0f;   // she notices a body within 7 that she can see
constexpr double kDecideEvery = 0.25;  // seconds between two choices of the heart to go for
constexpr size_t kHeartChoices = 6;    // the nearest hearts weighed each time
constexpr float kWalkSpeed = 3.0f;
constexpr double kLinger = 6.0;         // seconds a heart's place must stay clear after it is taken
constexpr float kWatchRange = 20.0f;   // she may be this near: the view is kept on where she should be
constexpr float kStoreyWalk = 15.0f;    // the way round by the stairs, roughly
constexpr double kLessonWindow = 8.0;  // seconds either side of a remembered catch
constexpr double kRefugeLinger = 10.0;  // seconds a refuge must stay clear after it is reached
constexpr double kStayAhead = 20.0;     // seconds the place it waits at must stay clear

glm::vec3 BodyAt(const ObjectIndex& index) {
    engine::GameObject* body = index.FindWithTag("Player");
    return body ? body->transform.Position() : glm::vec3(0.0f);
}

// The floor under a thing that lies on a shelf or a table, on the thing's own storey.
glm::vec3 StandPoint(engine::Engine& engine, const glm::vec3& thing) {
    auto* nav = engine.GetSystem<engine::NavigationSystem>();
    glm::vec3 below = thing - glm::vec3(0.0f, 1.2f, 0.0f);
    return nav ? nav->NearestPoint(below).value_or(below) : below;
}

bool AdvertCovering(engine::Engine& engine) {
    auto* adverts = engine::AdvertSystem::Of(engine);
    auto* local = adverts ? dynamic_cast<engine::LocalAdverts*>(&adverts->Service(engine)) : nullptr;
    return local && local->Covering();
}

}  // namespace

Autoplay::Autoplay(uint64_t seed) : road_(Walkthrough::Road(seed % 2 == 1)), pilot_(index_), sighting_(index_) {
    // Room for the game's 54 hearts and a navigation path, so that a frame grows no list.
    unreached_.reserve(8);
    hearts_.reserve(64);
    allHearts_.reserve(64);
    byDistance_.reserve(64);
    way_.reserve(64);
    doubts_.reserve(4096);
    mines_.reserve(8);
    beat_.Reserve(Walkthrough::ReturnBeat().size());
    phases_.reserve(road_.size() + 1);  // each step's phase and the restart
    phases_.push_back({road_.front().phase, 0.0});
}

void Autoplay::BeforeFrame(engine::Engine& engine) {
    engine.GetInput().SetMoveAxis({0.0f, 0.0f});
    if (finished_) return;
    index_.Refresh(engine);
    // An interstitial covers the screen: its close button comes after a few seconds.
    if (AdvertCovering(engine)) {
        if (advertSince_ < 0.0) advertSince_ = engine.GetTime().frame * double(engine.GetTime().fixedStep);
        double shown = engine.GetTime().frame * double(engine.GetTime().fixedStep) - advertSince_;
        if (shown >= engine::LocalAdverts::kCloseAfter + Sighting::kReaction)
            engine.GetInput().PressButton(engine::LocalAdverts::kCloseRole);
        return;
    }
    advertSince_ = -1.0;
    const Step& step = road_[next_];
    bool inLevel = step.kind != Step::Kind::Press && step.kind != Step::Kind::Control;
    if (inLevel && !Controllable(engine)) {
        engine::GameObject* body = index_.FindWithTag("Player");
        auto* player = player_.Of(body);
        if (player && !player->vivo && !wasDead_) {
            wasDead_ = true;
            caughtAt_ = body->transform.Position();
            caughtWhen_ = engine.GetTime().time;
        }
        if (step.kind == Step::Kind::Summoning) carried_ = true;  // the figure took the body
        // The exit door pressed and the body no longer answering: the ending plays.
        if (step.kind == Step::Kind::Exit && presses_ > 0) ending_ = true;
        if (step.kind == Step::Kind::Exit && ending_ && RunStep(engine, step)) Finish(engine);
        return;
    }
    if (wasDead_) AfterDeath();
    WatchMine();
    sighting_.Look(engine);
    if (sighting_.SeenAgo(engine.GetTime().time) == 0.0 && beat_.Laid())
        beat_.SeenAt(*sighting_.LastSeen(), engine.GetTime().time);
    // In the hearts phase she cannot be stopped: the road keeps away from her beat instead.
    if (inLevel && !beat_.Laid() && Evade(engine)) return;
    if (RunStep(engine, road_[next_])) NextStep(engine);
}

void Autoplay::Finish(engine::Engine& engine) {
    finished_ = true;
    phases_.push_back({"restart", engine.GetTime().time});
}

void Autoplay::NextStep(engine::Engine& engine) {
    if (next_ + 1 >= road_.size()) {
        Finish(engine);
        return;
    }
    ++next_;
    presses_ = 0;
    mineDown_ = false;
    place_ = 0;
    lastPress_ = -10.0;
    stepSince_ = engine.GetTime().time;
    pilot_.Reset();
    pilot_.EyesAhead();
    if (!road_[next_].phase.empty()) phases_.push_back({road_[next_].phase, engine.GetTime().time});
}

void Autoplay::AfterDeath() {
    wasDead_ = false;
    evading_ = false;
    sighting_.Forget();
    pilot_.Reset();
    if (beat_.Laid()) {
        lessons_.push_back({caughtAt_, caughtWhen_ - lifeStart_, lifeAfterDeath_});
        comeback_ = Walkthrough::kAfterDeath;
    }
    // Before her defeat a death takes the talismans and mines away: the phase starts again.
    if (defeatedAt_ < 0.0)
        for (size_t i = 0; i < road_.size(); ++i)
            if (road_[i].kind == Step::Kind::Talismans && next_ > i) {
                next_ = i;
                presses_ = 0;
                place_ = 0;
            }
}

bool Autoplay::Controllable(engine::Engine& engine) const {
    engine::GameObject* body = index_.FindWithTag("Player");
    if (!body) return false;
    auto* controller = controller_.Of(body);
    auto* player = player_.Of(body);
    return controller && controller->Enabled() && (!player || player->vivo) && engine.GetTime().timeScale > 0.0f;
}

bool Autoplay::RunStep(engine::Engine& engine, const Step& step) {
    using K = Step::Kind;
    switch (step.kind) {
        case K::Press: return Press(engine, step);
        case K::Control: return Controllable(engine);
        case K::Use: return Use(engine, step.name);
        case K::Door: return Door(engine, step.name);
        case K::Walk: return pilot_.WalkTo(engine, step.point, 0.4f);
        case K::Key: return Key(engine);
        case K::Summoning: return Summoning(engine, step);
        case K::Talismans: return Talismans(engine);
        case K::Mines: return Mines(engine, step);
        case K::Hide: return Hide(engine, step);
        case K::Return: return Return(engine, step);
        case K::Hearts: return Hearts(engine);
        case K::Exit: return Exit(engine, step);
    }
    return false;
}

bool Autoplay::Press(engine::Engine& engine, const Step& step) {
    engine::GameObject* button = index_.FindByName(step.name);
    double now = engine.GetTime().frame * double(engine.GetTime().fixedStep);
    if (!button || !button->ActiveInHierarchy()) {
        stepSince_ = now;
        return false;
    }
    // It has shown for a reaction time and a glance.
    if (now - stepSince_ < Sighting::kReaction + 0.5) return false;
    engine.GetInput().PressButton(step.name);
    return true;
}

bool Autoplay::PressWhenAimed(engine::Engine& engine, const glm::vec3& point, const char* button) {
    bool aimed = pilot_.GetThumb().TurnTowards(engine, point, kAimTolerance);
    double now = engine.GetTime().time;
    if (!aimed || now - lastPress_ < kRepress) return false;
    engine.GetInput().PressButton(button);
    lastPress_ = now;
    ++presses_;
    return true;
}

bool Autoplay::Use(engine::Engine& engine, const std::string& name, float front) {
    engine::GameObject* target = index_.Known(name);
    if (!target || (presses_ > 0 && !target->ActiveInHierarchy())) return presses_ > 0;
    glm::vec3 at = target->transform.Position() + target->transform.Forward() * front;
    if (presses_ > 0 && target->Tag() == "ObjAnimado" && engine.GetTime().time - lastPress_ > 0.5) return true;
    // Not in sight yet (its section still dark): the walkthrough says where it lies.
    if (glm::distance(BodyAt(index_), at) > kReach || !target->ActiveInHierarchy()) {
        // At the mesh's edge and still short of it: up against the furniture it lies on.
        if (pilot_.WalkTo(engine, StandPoint(engine, at), 0.2f)) pilot_.StepToward(engine, at);
        return false;
    }
    PressWhenAimed(engine, at, "action");
    return false;
}

bool Autoplay::Door(engine::Engine& engine, const std::string& name) {
    engine::GameObject* leaf = index_.Known(name);
    if (!leaf) return true;
    auto* door = leaf->GetComponent<mireva::Puertas>();
    if (!door || door->abierta) return true;
    glm::vec3 hinge = leaf->transform.Position();
    glm::vec3 across = leaf->transform.Right(), normal = leaf->transform.Forward();
    across.y = normal.y = 0.0f;
    glm::vec3 middle = hinge + glm::normalize(across) * 0.55f;
    float side = glm::dot(BodyAt(index_) - middle, normal) >= 0.0f ? 1.0f : -1.0f;
    glm::vec3 stand = middle + glm::normalize(normal) * side * 0.9f;
    if (!pilot_.WalkTo(engine, stand, 0.3f) && glm::distance(BodyAt(index_), hinge) > kReach) return false;
    PressWhenAimed(engine, middle + glm::vec3(0.0f, 1.1f, 0.0f), "action");
    return false;
}

bool Autoplay::Key(engine::Engine& engine) {
    auto* hud = Hud();
    if (hud && hud->llave) return true;
    const auto& places = Walkthrough::KeyPlaces();
    if (place_ >= places.size()) place_ = 0;
    const Walkthrough::KeyPlace& place = places[place_];
    // A drawer is opened first: what lies in it shows only then.
    if (!place.drawer.empty() && !drawerOpen_) {
        if (Use(engine, place.drawer, kDrawerFront)) {
            drawerOpen_ = true;
            presses_ = 0;
        }
        return false;
    }
    engine::GameObject* marker = index_.Known(place.marker);
    engine::GameObject* key = index_.FindByName("Llave");
    if (!marker || !key) return false;
    glm::vec3 spot = key->transform.Position();
    bool here = glm::distance(spot, marker->transform.Position()) < 0.6f;
    if (!here || presses_ > 6) {
        ++place_;
        presses_ = 0;
        drawerOpen_ = false;
        pilot_.Reset();
        return false;
    }
    if (glm::distance(BodyAt(index_), spot) > kReach) {
        pilot_.WalkTo(engine, StandPoint(engine, spot), 0.2f);
        return false;
    }
    PressWhenAimed(engine, spot, "action");
    return false;
}

bool Autoplay::Summoning(engine::Engine& engine, const Step& step) {
    if (carried_) return true;
    engine::GameObject* figure = index_.FindByName(step.name);
    if (!figure) return false;
    pilot_.WalkTo(engine, figure->transform.Position(), 0.05f);
    return false;
}

mireva::Inventario* Autoplay::Hud() const { return hud_.Of(index_.FindWithTag("Master")); }

int Autoplay::TalismansHeld() const {
    auto* hud = Hud();
    return hud ? hud->talismanes : 0;
}

bool Autoplay::Talismans(engine::Engine& engine) {
    engine::GameObject* nearest = nullptr;
    float best = 1e9f;
    for (engine::GameObject* t : index_.AllWithTag("Talisman")) {
        if (!t->ActiveInHierarchy() || t->GetComponent<mireva::Mina>()) continue;
        float d = Pilot::FloorDistance(BodyAt(index_), t->transform.Position());
        if (d < best) best = d, nearest = t;
    }
    if (!nearest) return TalismansHeld() > 0;
    const std::string& name = nearest->Name();
    if (Use(engine, name)) presses_ = 0;
    return false;
}

bool Autoplay::LayMine(engine::Engine& engine, const glm::vec3& spot) {
    int before = TalismansHeld();
    if (before == 0 || !PressWhenAimed(engine, spot, "talisman")) return false;
    heldAtPress_ = before;
    return true;
}

void Autoplay::WatchMine() {
    // The count drops in the step of the frame that pressed; a press that found no floor
    // within reach leaves it as it was.
    if (heldAtPress_ == 0) return;
    if (TalismansHeld() < heldAtPress_) {
        ++minesLaid_;
        mineDown_ = true;
    }
    heldAtPress_ = 0;
}

bool Autoplay::Mines(engine::Engine& engine, const Step& step) {
    if (TalismansHeld() == 0 || place_ >= step.points.size()) return true;
    if (mineDown_) {
        mineDown_ = false;
        ++place_;
        presses_ = 0;
        return false;
    }
    // A press that laid nothing is tried again nearer, a little to one side.
    glm::vec3 spot = step.points[place_] + glm::vec3(presses_ % 3 == 1 ? 0.5f : presses_ % 3 == 2 ? -0.5f : 0.0f, 0, 0);
    float near = presses_ > 0 ? 0.9f : 1.4f;
    if (Pilot::FloorDistance(BodyAt(index_), spot) > near + 0.1f) {
        pilot_.WalkTo(engine, spot, near);
        return false;
    }
    LayMine(engine, spot);
    return false;
}

int Autoplay::MinesSpent(engine::Engine& engine) {
    // The mines are looked for again only when objects came or went.
    if (minesVersion_ != index_.Version()) {
        minesVersion_ = index_.Version();
        mines_.clear();
        for (engine::GameObject* o : engine.AllObjects())
            if (auto* mine = o->GetComponent<mireva::Mina>()) mines_.push_back(mine);
    }
    int spent = 0;
    for (const mireva::Mina* mine : mines_) spent += mine->Activada();
    return spent;
}

bool Autoplay::Hide(engine::Engine& engine, const Step& step) {
    // Three blasts heard: she is down. Talismans left over are laid on the way.
    if (MinesSpent(engine) >= 3) {
        defeatedAt_ = engine.GetTime().time;
        return true;
    }
    if (pilot_.WalkTo(engine, step.point, 0.4f)) pilot_.GetThumb().TurnToHeading(engine, 0.0f, 0.0f);
    return false;
}

bool Autoplay::Return(engine::Engine& engine, const Step& step) {
    if (index_.FindWithTag("Ghost")) return true;  // her figure stands in the hall
    double now = engine.GetTime().time;
    if (now < defeatedAt_ + 8.0) {
        pilot_.WalkTo(engine, step.point + glm::vec3(0.0f, 0.0f, -3.5f), 0.5f);
        return false;
    }
    if (!pilot_.WalkTo(engine, step.point, 0.5f)) return false;
    if (zoneSince_ < 0.0) zoneSince_ = now;
    // Nothing came: out of the zone and in again.
    if (now - zoneSince_ > 2.0) {
        defeatedAt_ = now - 6.0;
        zoneSince_ = -1.0;
    }
    return false;
}

void Autoplay::GatherHearts(engine::Engine& engine) {
    // The hearts of the sets are looked for again only when objects came, went or moved to
    // another parent; a heart shown is one active in the hierarchy, its set active with it.
    if (heartsVersion_ != index_.Version() || heartsReparentings_ != engine.Reparentings()) {
        heartsVersion_ = index_.Version();
        heartsReparentings_ = engine.Reparentings();
        allHearts_.clear();
        for (engine::GameObject* set : index_.AllWithTag("Corazones"))
            for (engine::GameObject* heart : set->Children())
                if (heart->GetComponent<mireva::Corazon>()) allHearts_.push_back(heart);
    }
    hearts_.clear();
    for (engine::GameObject* heart : allHearts_)
        if (heart->ActiveInHierarchy()) hearts_.push_back(heart);
}

void Autoplay::FollowBeat(engine::Engine& engine, double now) {
    if (!comeback_) return;
    if (!beat_.Laid())
        if (engine::GameObject* place = index_.Known(Walkthrough::kReturnPlace))
            beat_.Lay(engine, place->transform.Position(), Walkthrough::kReturnLeadIn, Walkthrough::ReturnBeat());
    beat_.StartsAt(now - comeback_->age, comeback_->stands, comeback_->from);
    lifeStart_ = now;
    lifeAfterDeath_ = comeback_->from[0] == '\0';
    comeback_.reset();
    decidedAt_ = -1.0;
}

bool Autoplay::Hearts(engine::Engine& engine) {
    auto* hud = Hud();
    if (hud && hud->corazones >= kHeartsToWin) return true;
    double now = engine.GetTime().time;
    GatherHearts(engine);
    if (hearts_.empty()) return false;  // not there yet
    FollowBeat(engine, now);
    if (decidedAt_ < 0.0 || now - decidedAt_ >= kDecideEvery) {
        ChooseHeart(engine, now);
        decidedAt_ = now;
    }
    glm::vec3 likely = beat_.Likely(now);
    if (Pilot::FloorDistance(BodyAt(index_), likely) < kWatchRange) pilot_.KeepEyeOn(likely + glm::vec3(0.0f, 1.1f, 0.0f));
    else pilot_.EyesAhead();
    pilot_.WalkTo(engine, heartGoal_, waiting_ ? 0.5f : 0.1f);
    return false;
}

float Autoplay::FloorClearance(const glm::vec3& point, double t, float below) {
    // Where it was caught before, at that time of a life, it is not safe now either.
    float clear = below;
    for (const Lesson& lesson : lessons_)
        if (lesson.afterDeath == lifeAfterDeath_ && std::abs(t - lifeStart_ - lesson.since) < kLessonWindow)
            clear = std::min(clear, Pilot::FloorDistance(point, lesson.at));
    return beat_.FloorClearance(point, t, clear, doubts_);
}

float Autoplay::Settle(engine::Engine& engine, float least) {
    least = Beat::Settle(engine, doubts_, least);
    doubts_.clear();
    return least;
}

bool Autoplay::WayOut(engine::Engine& engine, const glm::vec3& from, double when) {
    for (const glm::vec3& haven : Walkthrough::Refuges())
        if (WayClearance(engine, paths_, from, haven, when, kRefugeLinger, kKeepClear) >= kKeepClear) return true;
    return false;
}

bool Autoplay::InDanger(engine::Engine& engine, const glm::vec3& at, double now) {
    float least = 1e9f;
    for (double later : {0.0, 1.5, 3.0}) least = FloorClearance(at, now + later, least);
    if (least < kKeepClear) {
        doubts_.clear();
        return true;
    }
    return Settle(engine, least) < kKeepClear;
}

float Autoplay::WayClearance(engine::Engine& engine, PathMemory& ways, const glm::vec3& from, const glm::vec3& to,
                             double now, double linger, float enough, double* arrival) {
    auto* nav = engine.GetSystem<engine::NavigationSystem>();
    if (!nav || !ways.FindPath(*nav, from, to, way_) || way_.empty() ||
        Pilot::FloorDistance(way_.back(), to) > 1.0f)
        return -1.0f;  // no way there
    float length = 0.0f;
    glm::vec3 at = from;
    for (const glm::vec3& corner : way_) length += glm::distance(at, corner), at = corner;
    double arrive = now + length / kWalkSpeed;
    if (arrival) *arrival = arrive;
    // The place itself first: one too near her beat is told before its way is walked, and
    // every place before a ray is cast.
    float least = 1e9f;
    for (double later = 0.0; later <= linger && least >= enough; later += 2.0)
        least = FloorClearance(to, arrive + later, least);
    float walked = 0.0f;
    at = from;
    for (const glm::vec3& corner : way_) {
        float leg = glm::distance(at, corner);
        for (float d = 1.5f; d < leg && least >= enough; d += 1.5f)
            least = FloorClearance(glm::mix(at, corner, d / leg), now + (walked + d) / kWalkSpeed, least);
        walked += leg;
        at = corner;
    }
    if (least < enough) {
        doubts_.clear();
        return least;
    }
    return Settle(engine, least);
}

void Autoplay::ChooseHeart(engine::Engine& engine, double now) {
    glm::vec3 at = BodyAt(index_);
    if (at != choseAt_) fromBody_.Forget();
    choseAt_ = at;
    // No heart taken for a while: the one it walks to is out of its way for now.
    auto* hud = Hud();
    int held = hud ? hud->corazones : 0;
    if (held != heartsHeld_ || waiting_) heartsHeld_ = held, heartSince_ = now;
    if (now - heartSince_ > kHeartPatience && !byDistance_.empty()) {
        if (unreached_.size() >= 8) unreached_.erase(unreached_.begin());
        unreached_.push_back(byDistance_.front().second);
        heartSince_ = now;
        pilot_.Reset();
    }
    byDistance_.clear();
    for (engine::GameObject* heart : hearts_) {
        // The other storey is the stairs away, not out of reach.
        glm::vec3 p = heart->transform.Position();
        float score = glm::length(glm::vec2(p.x - at.x, p.z - at.z)) + (std::abs(p.y - 1.0f - at.y) > 2.0f ? kStoreyWalk : 0.0f);
        if (std::find(unreached_.begin(), unreached_.end(), heart) != unreached_.end()) score += 200.0f;
        byDistance_.push_back({score, heart});
    }
    std::sort(byDistance_.begin(), byDistance_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    if (!InDanger(engine, at, now))
        for (size_t i = 0; i < std::min(kHeartChoices, byDistance_.size()); ++i) {
            glm::vec3 floor = byDistance_[i].second->transform.Position() - glm::vec3(0.0f, 1.0f, 0.0f);
            double taken = now;
            if (WayClearance(engine, fromBody_, at, floor, now, kLinger, kKeepClear, &taken) < kKeepClear ||
                !WayOut(engine, floor, taken))
                continue;
            if (waiting_ || glm::distance(floor, heartGoal_) > 0.5f) pilot_.Reset();
            heartGoal_ = floor;
            waiting_ = false;
            return;
        }
    glm::vec3 refuge = Refuge(engine, at, now);
    if (!waiting_ || glm::distance(refuge, heartGoal_) > 0.5f) pilot_.Reset();
    heartGoal_ = refuge;
    waiting_ = true;
}

glm::vec3 Autoplay::Refuge(engine::Engine& engine, const glm::vec3& at, double now) {
    // Where it stands, while that stays clear for a good while; else the refuge with the
    // clearest way there.
    float stay = 1e9f;
    for (double later = 0.0; later <= kStayAhead; later += 2.0) stay = FloorClearance(at, now + later, stay);
    stay = Settle(engine, stay);
    if (stay >= kKeepClear) return at;
    glm::vec3 best = at;
    float bestClear = stay;
    for (const glm::vec3& refuge : Walkthrough::Refuges()) {
        float clear = WayClearance(engine, fromBody_, at, refuge, now, kRefugeLinger, bestClear);
        if (clear > bestClear) bestClear = clear, best = refuge;
    }
    return best;
}

bool Autoplay::Exit(engine::Engine& engine, const Step& step) {
    if (!ending_) {
        Door(engine, step.name);
        return false;
    }
    // The restart brings the menu's language buttons back.
    engine::GameObject* language = index_.FindByName("English");
    return language && language->ActiveInHierarchy();
}

bool Autoplay::Evade(engine::Engine& engine) {
    double now = engine.GetTime().time;
    auto seen = sighting_.LastSeen();
    glm::vec3 at = BodyAt(index_);
    bool danger = seen && sighting_.SeenAgo(now) < kCalm && glm::distance(*seen, at) < kDanger;
    if (!danger) {
        if (evading_) pilot_.Reset();
        evading_ = false;
        return false;
    }
    if (!evading_) pilot_.Reset();
    evading_ = true;
    // A talisman laid between her and the player while she comes.
    if (defeatedAt_ < 0.0 && sighting_.SeenAgo(now) < 0.5 && glm::distance(*seen, at) < kMineDanger &&
        TalismansHeld() > 0) {
        glm::vec3 toward = *seen - at;
        toward.y = 0.0f;
        glm::vec3 spot = at + glm::normalize(toward) * 1.3f;
        spot.y = at.y - 0.9f;
        LayMine(engine, spot);
        return true;
    }
    // The refuge farthest from her for the way there.
    const glm::vec3* refuge = nullptr;
    float best = -1e9f;
    for (const glm::vec3& r : Walkthrough::Refuges()) {
        float score = Pilot::FloorDistance(*seen, r) - 1.3f * Pilot::FloorDistance(at, r);
        if (score > best) best = score, refuge = &r;
    }
    pilot_.WalkTo(engine, *refuge, 0.5f);
    return true;
}

}  // namespace autoplay
