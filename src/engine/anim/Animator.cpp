#include "engine/anim/Animator.h"

#include <cstring>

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
        system_ = engine().GetSystem<AnimationSystem>();
        std::string error;
        if (!system_)
            error = "no animation system in this engine";
        else if (controller.empty())
            error = "no controller set";
        else
            ctrl_ = system_->Controller(controller, error);
        if (ctrl_) {
            values_.assign(ctrl_->parameters.size(), 0);
            bindings_.resize(ctrl_->channels.size());
        } else {
            Fault(error);
        }
    }
    return ctrl_ != nullptr;
}

void Animator::Awake() { Load(); }

void Animator::OnEnable() {
    if (Load()) system_->Register(*this);
}

void Animator::OnDisable() {
    if (system_) system_->Unregister(*this);
}

int Animator::ParameterIndex(const std::string& name) const {
    int index = ctrl_->FindParameter(name);
    if (index < 0) Fault("controller " + ctrl_->file + " has no parameter \"" + name + "\"");
    return index;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (!Load()) return;
    if (int i = ParameterIndex(name); i >= 0 && values_[size_t(i)] != char(value)) {
        values_[size_t(i)] = value;
        transitionsDue_ = true;
    }
}

bool Animator::GetBool(const std::string& name) const {
    if (!ctrl_) return false;
    int i = ParameterIndex(name);
    return i >= 0 && values_[size_t(i)];
}

const std::string& Animator::StateName() const {
    static const std::string none;
    return ctrl_ && state_ >= 0 ? ctrl_->states[size_t(state_)].name : none;
}

void Animator::Evaluate(float dt, const Animator* before) {
    if (!bound_) Bind();
    stateTime_ += dt;
    blend_ = std::max(0.0f, blend_ - dt);
    if (int t = transitionsDue_ ? PickTransition() : -1; t >= 0) {
        const AnimTransition& tr = ctrl_->transitions[size_t(t)];
        Enter(tr.to, tr.blend);
        engine().GetTrace().Emit("anim_state", {{"object", gameObject().Name()}, {"state", StateName()}});
    }
    ApplyPose(before);
}

// Binds each channel to its transform, taking the scene pose as the rest pose; a part
// the object lacks is one fault and its channels move nothing.
void Animator::Bind() {
    bound_ = true;
    GameObject* target = nullptr;
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const AnimChannel& channel = ctrl_->channels[i];
        if (i == 0 || channel.target != ctrl_->channels[i - 1].target) {
            target = channel.target.empty() ? &gameObject() : gameObject().FindChild(channel.target);
            if (!target)
                Fault("controller " + ctrl_->file + " moves \"" + channel.target +
                      "\", which is not a descendant of this object");
        }
        Binding& b = bindings_[i];
        b.property = channel.property;
        b.offset = b.blendFrom = Identity(channel.property);
        if (!target) continue;
        b.object = target->Handle();
        b.restVector = channel.property == AnimProperty::Position ? target->transform.localPosition
                                                                  : target->transform.localScale;
        b.restRotation = target->transform.localRotation;
    }
    Enter(ctrl_->defaultState, 0.0f);
}

void Animator::Enter(int state, float blend) {
    for (Binding& b : bindings_) b.blendFrom = b.offset;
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
        for (const AnimCondition& c : tr.when) holds = holds && (values_[size_t(c.parameter)] != 0) == c.value;
        if (holds) return int(i);
    }
    return -1;
}

// States write their tracks; what the current state does not move rests in its scene pose.
// A state holding its last pose (its clip ended, no cross-fade) computes it once and then
// writes it again each step, over whatever else moved those transforms.
void Animator::ApplyPose(const Animator* before) {
    const AnimState& state = ctrl_->states[size_t(state_)];
    PoseKey key{state_, state.ClipTime(stateTime_), blend_ > 0.0f ? 1.0f - blend_ / blendLength_ : 1.0f};
    if (!(key == posed_)) {
        if (SameOffsetsAs(before, key)) {
            for (size_t i = 0; i < bindings_.size(); ++i) {
                bindings_[i].offset = before->bindings_[i].offset;
                bindings_[i].turn = before->bindings_[i].turn;
            }
        } else {
            ComputeOffsets(state, key.clipTime, key.weight);
        }
        ComputePose();
        posed_ = key;
    }
    for (const Binding& b : bindings_) {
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

// The offsets follow from the controller, the state, the clip time, the weight and the
// offsets blended from, and nothing else. Animators switched on together (the hearts) play
// in step: each takes the offsets of the one before it instead of sampling and turning again.
bool Animator::SameOffsetsAs(const Animator* other, const PoseKey& key) const {
    if (!other || other->ctrl_ != ctrl_ || !(other->posed_ == key)) return false;
    for (size_t i = 0; i < bindings_.size(); ++i)
        if (std::memcmp(&bindings_[i].blendFrom, &other->bindings_[i].blendFrom, sizeof(glm::vec3)) != 0)
            return false;  // compared bit for bit: -0 and +0 blend to different bits
    return true;
}

void Animator::ComputeOffsets(const AnimState& state, float clipTime, float weight) {
    for (size_t i = 0; i < bindings_.size(); ++i) {
        Binding& b = bindings_[i];
        const int track = state.trackOf[i];
        const glm::vec3 target = track >= 0 ? state.tracks[size_t(track)].Sample(clipTime, b.segment) : Identity(b.property);
        b.offset = glm::mix(b.blendFrom, target, weight);
        if (b.property == AnimProperty::Rotation) b.turn = EulerDegrees(b.offset);
    }
}

void Animator::ComputePose() {
    for (Binding& b : bindings_) {
        switch (b.property) {
            case AnimProperty::Position: b.poseVector = b.restVector + b.restRotation * b.offset; break;
            case AnimProperty::Rotation: b.poseRotation = b.restRotation * b.turn; break;
            case AnimProperty::Scale: b.poseVector = b.restVector * b.offset; break;
        }
    }
}

}  // namespace engine
