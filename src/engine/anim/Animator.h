#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"

namespace engine {

// Plays an animation controller (content/animations/<controller>.json) on
// its object: named boolean parameters drive the transitions between
// states, and each state's clip moves the object or its named descendants.
// Poses are applied in the late phase of the frame. Switched off with
// SetEnabled(false), it stops applying poses and leaves them where they are.
class Animator : public Component {
private:
    // One animated property of one transform: its scene pose and the offset shown now.
    struct Binding {
        ObjectHandle object;  // resolved each frame: a removed part is skipped
        AnimProperty property = AnimProperty::Position;
        glm::vec3 restVector{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 offset{0.0f};
        glm::vec3 blendFrom{0.0f};
        glm::vec3 poseVector{0.0f};  // the value last written: the position or scale,
        glm::quat poseRotation{1.0f, 0.0f, 0.0f, 0.0f};  // or the rotation
    };

public:
    // What an Animator holds for its controller's parameters and tracks. The
    // AnimationSystem keeps it when the Animator goes, for the next one of the
    // controller to take, so that objects coming into play again allocate nothing.
    struct Room {
        std::vector<char> values;
        std::vector<Binding> bindings;
        std::vector<glm::vec3> targets;  // scratch: each binding's offset in the current state
        std::vector<std::vector<int>> channels;  // per state, per track: the binding it writes, -1 none
        // Emptied, with a value per parameter of `ctrl` and room for a binding per track.
        void Fit(const AnimationController& ctrl);
    };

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
    void OnDestroy() override;

    // ---- used by AnimationSystem ----
    // One late step: take the first transition that holds, advance, apply the pose.
    void Evaluate(float dt);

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
    int BindingFor(GameObject& target, AnimProperty property);
    void ApplyPose();
    void ComputePose(const AnimState& state, float clipTime, float weight);

    std::shared_ptr<const AnimationController> ctrl_;
    Room room_;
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
