#include "engine/anim/Animator.h"

#include <set>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

glm::vec3 Identity(AnimProperty property) {
    return property == AnimProperty::Scale ? glm::vec3(1.0f) : glm::vec3(0.0f);
}

}  // namespace

bool Animator::Load() {
    if (!loadTried_) {
        loadTried_ = true;
        auto* system = engine().GetSystem<AnimationSystem>();
        std::string error;
        if (!system)
            error = "no animation system in this engine";
        else if (controller.empty())
            error = "no controller set";
        else
            ctrl_ = system->Controller(controller, error);
        if (!ctrl_) Fault(error);
        if (ctrl_) {
            room_ = system->TakeRoom(controller);
            room_.Fit(*ctrl_);
        }
    }
    return ctrl_ != nullptr;
}

void Animator::Awake() { Load(); }

void Animator::OnEnable() {
    if (auto* system = engine().GetSystem<AnimationSystem>(); system && Load()) system->Register(*this);
}

void Animator::OnDisable() {
    if (auto* system = engine().GetSystem<AnimationSystem>()) system->Unregister(*this);
}

void Animator::OnDestroy() {
    if (auto* system = engine().GetSystem<AnimationSystem>(); system && ctrl_)
        system->KeepRoom(controller, std::move(room_));
}

int Animator::ParameterIndex(const std::string& name) const {
    int index = ctrl_->FindParameter(name);
    if (index < 0) Fault("controller " + ctrl_->file + " has no parameter \"" + name + "\"");
    return index;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (!Load()) return;
    if (int i = ParameterIndex(name); i >= 0 && room_.values[size_t(i)] != char(value)) {
        room_.values[size_t(i)] = value;
        transitionsDue_ = true;
    }
}

bool Animator::GetBool(const std::string& name) const {
    if (!ctrl_) return false;
    int i = ParameterIndex(name);
    return i >= 0 && room_.values[size_t(i)];
}

const std::string& Animator::StateName() const {
    static const std::string none;
    return ctrl_ && state_ >= 0 ? ctrl_->states[size_t(state_)].name : none;
}

void Animator::Evaluate(float dt) {
    if (!bound_) Bind();
    stateTime_ += dt;
    blend_ = std::max(0.0f, blend_ - dt);
    if (int t = transitionsDue_ ? PickTransition() : -1; t >= 0) {
        const AnimTransition& tr = ctrl_->transitions[size_t(t)];
        Enter(tr.to, tr.blend);
        engine().GetTrace().Emit("anim_state", {{"object", gameObject().Name()}, {"state", StateName()}});
    }
    ApplyPose();
}

// Room for a binding per track, made before the object plays, so that binding them in
// the first late step allocates nothing.
void Animator::Room::Fit(const AnimationController& ctrl) {
    values.assign(ctrl.parameters.size(), 0);
    size_t tracks = 0;
    channels.resize(ctrl.states.size());
    for (size_t s = 0; s < ctrl.states.size(); ++s) {
        channels[s].clear();
        channels[s].reserve(ctrl.states[s].tracks.size());
        tracks += ctrl.states[s].tracks.size();
    }
    bindings.clear();
    bindings.reserve(tracks);
    targets.clear();
    targets.reserve(tracks);
}

// Binds each track to its transform, taking the scene pose as the rest pose.
void Animator::Bind() {
    bound_ = true;
    std::set<std::string> missing;
    for (size_t s = 0; s < ctrl_->states.size(); ++s)
        for (const AnimTrack& track : ctrl_->states[s].tracks) {
            GameObject* target = track.target.empty() ? &gameObject() : gameObject().FindChild(track.target);
            if (!target && missing.insert(track.target).second)
                Fault("controller " + ctrl_->file + " moves \"" + track.target +
                      "\", which is not a descendant of this object");
            room_.channels[s].push_back(target ? BindingFor(*target, track.property) : -1);
        }
    room_.targets.resize(room_.bindings.size());
    Enter(ctrl_->defaultState, 0.0f);
}

int Animator::BindingFor(GameObject& object, AnimProperty property) {
    for (size_t i = 0; i < room_.bindings.size(); ++i)
        if (room_.bindings[i].object == object.Handle() && room_.bindings[i].property == property) return int(i);
    const Transform& target = object.transform;
    Binding b;
    b.object = object.Handle();
    b.property = property;
    b.restVector = property == AnimProperty::Position ? target.localPosition : target.localScale;
    b.restRotation = target.localRotation;
    b.offset = b.blendFrom = Identity(property);
    room_.bindings.push_back(b);
    return int(room_.bindings.size() - 1);
}

void Animator::Enter(int state, float blend) {
    for (Binding& b : room_.bindings) b.blendFrom = b.offset;
    state_ = state;
    stateTime_ = 0.0f;
    transitionsDue_ = true;
    blend_ = blendLength_ = blend;
}

int Animator::PickTransition() {
    transitionsDue_ = false;
    for (size_t i = 0; i < ctrl_->transitions.size(); ++i) {
        const AnimTransition& tr = ctrl_->transitions[i];
        if (tr.to == state_ || (tr.from >= 0 && tr.from != state_)) continue;
        bool holds = true;
        for (const AnimCondition& c : tr.when) holds = holds && (room_.values[size_t(c.parameter)] != 0) == c.value;
        if (holds) return int(i);
    }
    return -1;
}

// States write their tracks; what the current state does not move rests in its scene pose.
// A state holding its last pose (its clip ended, no cross-fade) computes it once and then
// writes it again each step, over whatever else moved those transforms.
void Animator::ApplyPose() {
    const AnimState& state = ctrl_->states[size_t(state_)];
    PoseKey key{state_, state.ClipTime(stateTime_), blend_ > 0.0f ? 1.0f - blend_ / blendLength_ : 1.0f};
    if (!(key == posed_)) {
        ComputePose(state, key.clipTime, key.weight);
        posed_ = key;
    }
    for (const Binding& b : room_.bindings) {
        GameObject* object = engine().Resolve(b.object);
        if (!object) continue;
        Transform& t = object->transform;
        switch (b.property) {
            case AnimProperty::Position: t.localPosition = b.poseVector; break;
            case AnimProperty::Rotation: t.localRotation = b.poseRotation; break;
            case AnimProperty::Scale: t.localScale = b.poseVector; break;
        }
    }
}

void Animator::ComputePose(const AnimState& state, float clipTime, float weight) {
    for (size_t i = 0; i < room_.bindings.size(); ++i) room_.targets[i] = Identity(room_.bindings[i].property);
    for (size_t t = 0; t < state.tracks.size(); ++t)
        if (int b = room_.channels[size_t(state_)][t]; b >= 0) room_.targets[size_t(b)] = state.tracks[t].Sample(clipTime);
    for (size_t i = 0; i < room_.bindings.size(); ++i) {
        Binding& b = room_.bindings[i];
        b.offset = glm::mix(b.blendFrom, room_.targets[i], weight);
        switch (b.property) {
            case AnimProperty::Position: b.poseVector = b.restVector + b.restRotation * b.offset; break;
            case AnimProperty::Rotation: b.poseRotation = b.restRotation * EulerDegrees(b.offset); break;
            case AnimProperty::Scale: b.poseVector = b.restVector * b.offset; break;
        }
    }
}

}  // namespace engine
