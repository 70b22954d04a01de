#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/BlockAllocator.h"
#include "engine/core/Component.h"

namespace engine {
class AnimationSystem;

// Plays an animation controller (content/animations/<controller>.json) on
// its object: named boolean parameters drive the transitions between
// states, and each state's clip moves the object or its named descendants.
// Poses are applied in the late phase of the frame. Switched off with
// SetEnabled(false), it stops applying poses and leaves them where they are.
class Animator final : public Component {
private:
    // A channel of the controller bound to a transform: its scene pose and the offset shown now.
    struct Binding {
        ObjectHandle object;  // resolved each frame: a removed or missing part is skipped
        AnimProperty property = AnimProperty::Position;
        glm::vec3 restVector{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 offset{0.0f};
        glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};  // a rotation's offset as a turn
        glm::vec3 blendFrom{0.0f};
        uint32_t segment = 0;  // where in its track the last sample fell
        glm::vec3 poseVector{0.0f};  // the value last written: the position or scale,
        glm::quat poseRotation{1.0f, 0.0f, 0.0f, 0.0f};  // or the rotation
    };

public:
    std::string controller;

    // Unknown parameter names are a content fault (one log line) and change nothing.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // The current state's name; empty before the controller is loaded.
    const std::string& StateName() const;
    // Seconds spent in the current state.
    float StateTime() const { return stateTime_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- used by AnimationSystem ----
    // One late step: take the first transition that holds, advance, apply the pose.
    // `before` is the Animator evaluated just before this one in the same step, if any.
    void Evaluate(float dt, const Animator* before);

private:
    // What the latest pose was computed from; the same again gives the same pose.
    struct PoseKey {
        int state = -1;
        float clipTime = 0.0f;
        float weight = 0.0f;
        bool operator==(const PoseKey&) const = default;
    };
    bool Load();  // once; false (after one fault) when there is no usable controller
    int ParameterIndex(const std::string& name) const;
    void Bind();
    void Enter(int state, float blend);
    int PickTransition();
    void ApplyPose(const Animator* before);
    bool SameOffsetsAs(const Animator* other, const PoseKey& key) const;
    void ComputeOffsets(const AnimState& state, float clipTime, float weight);
    void ComputePose();

    AnimationSystem* system_ = nullptr;
    std::shared_ptr<const AnimationController> ctrl_;
    // In the BlockHeap, like the component: an Animator made again, as an object of a
    // template comes into play again, takes the blocks of one removed and allocates nothing.
    BlockVector<char> values_;  // per parameter
    BlockVector<Binding> bindings_;  // per channel of the controller
    int state_ = -1;
    float stateTime_ = 0.0f;
    float blend_ = 0.0f;  // seconds of cross-fade left
    float blendLength_ = 0.0f;
    PoseKey posed_;  // state -1: no pose computed yet
    // The transitions are looked through again only once the state or a parameter changed.
    bool transitionsDue_ = true;
    bool loadTried_ = false;
    bool bound_ = false;
};

}  // namespace engine
