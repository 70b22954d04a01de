#pragma once
#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// Which transform value a track moves. Values are offsets from the pose the
// object has in its scene, in the object's own axes: position moves along
// them, rotation (Euler degrees) turns about them, scale multiplies.
enum class AnimProperty { Position, Rotation, Scale };
enum class AnimCurve { Linear, Smooth };

struct AnimKey {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

// Keyframes of one property of the object ("" target) or of a named descendant.
struct AnimTrack {
    std::string target;
    AnimProperty property = AnimProperty::Position;
    AnimCurve curve = AnimCurve::Linear;
    std::vector<AnimKey> keys;  // ascending times, at least one
    // The value at `time`; `segment` is the index of the key before it, kept from the last
    // call (any value will do: a wrong one is only slower).
    glm::vec3 Sample(float time, uint32_t& segment) const;
};

// std::fmod(x, length) for length > 0, with the same bits, at the cost of a subtraction in
// the first two rounds and of a division later on.
float LoopRemainder(float x, float length);

struct AnimState {
    std::string name;
    bool loop = false;  // loop the clip, or hold its last pose
    float length = 0.0f;  // the last key time of its tracks
    std::vector<AnimTrack> tracks;
    // Per channel of the controller: the track of this state that moves it (the last, if
    // several do), -1 when none does and it rests.
    std::vector<int> trackOf;
    // The clip time for `elapsed` seconds in the state (here, to be inlined in every step).
    float ClipTime(float elapsed) const {
        if (length <= 0.0f) return 0.0f;
        return loop ? LoopRemainder(elapsed, length) : std::min(elapsed, length);
    }
};

struct AnimCondition {
    int parameter = 0;
    bool value = true;
};

// From `from` (-1: any other state) to `to` once every condition holds;
// the pose cross-fades over `blend` seconds.
struct AnimTransition {
    int from = -1;
    int to = 0;
    std::vector<AnimCondition> when;
    float blend = 0.0f;
};

// One property of one part that the tracks move ("" target: the object itself).
struct AnimChannel {
    std::string target;
    AnimProperty property = AnimProperty::Position;
};

// A parsed controller file: boolean parameters, states with a clip each,
// the transitions between them and the state it starts in.
struct AnimationController {
    std::string file;
    std::vector<std::string> parameters;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    int defaultState = 0;
    // What its tracks move, each once: the targets in the order the states first name
    // them, each target's properties together, so that an Animator binds them to its
    // object's parts looking each part up once.
    std::vector<AnimChannel> channels;

    int FindParameter(const std::string& name) const;
    int FindState(const std::string& name) const;

    // Checks and reads a controller; null and `error` ("<file>: states[1].tracks[0].keys: ...") when malformed.
    static std::shared_ptr<const AnimationController> Parse(const nlohmann::json& j, const std::string& file,
                                                            std::string& error);
    // Reads <dir>/<name>.json (comments allowed).
    static std::shared_ptr<const AnimationController> Load(const std::string& dir, const std::string& name,
                                                           std::string& error);
};

}  // namespace engine
