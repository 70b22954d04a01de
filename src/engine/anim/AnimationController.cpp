/*
 * Reads an animation controller from JSON, refusing whatever it does not know, and computes the
 * values of its tracks over time. Load fetches the text and Parse runs ReadController, which takes
 * parameters and states first because the default state and the transitions name them and are
 * stored as indices. ListChannels comes last, as it needs every state. The readers throw a
 * ParseError carrying the place in the file; Parse turns it into a message and returns null, so a
 * half-read controller never gets out.
 */
#include "engine/anim/AnimationController.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/JsonText.h"

namespace engine {
namespace {

using json = nlohmann::json;

// A parse failure at a place in the file ("states[2].tracks[0].keys").
struct ParseError {
    // Empty for the controller object itself; Parse then leaves the place out of its message.
    std::string where;
    std::string what;
};

// Larger controller files are refused unread.
constexpr size_t kMaxControllerBytes = 16u << 20;

// Builds the path shown in errors: "states[0]" and "name" give "states[0].name", while an empty
// place gives just the key.
std::string At(const std::string& where, const std::string& key) { return where.empty() ? key : where + "." + key; }

// Without this check a misspelt optional key, such as "blend" with a letter missing, would pass
// unnoticed and leave the default in force.
void OnlyKeys(const json& j, std::initializer_list<const char*> known, const std::string& where) {
    for (const auto& [key, value] : j.items())
        if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
            throw ParseError{At(where, key), "unknown key"};
}

float NeedFloat(const json& j, const std::string& where, const char* expected) {
    auto value = AsFloat(j);
    if (!value) throw ParseError{where, expected};
    return *value;
}

// The check has to come first, since the JSON library's const operator[] leaves a missing key
// undefined. The reference points into `parent`, which must outlive it.
const json& Need(const json& parent, const char* key, const std::string& where) {
    if (!parent.contains(key)) throw ParseError{where, std::string("missing \"") + key + "\""};
    return parent[key];
}

std::string NeedString(const json& parent, const char* key, const std::string& where) {
    const json& v = Need(parent, key, where);
    if (!v.is_string()) throw ParseError{At(where, key), "expected a string"};
    return v.get<std::string>();
}

glm::vec3 ReadVec3(const json& j, const std::string& where) {
    const char* expected = "expected [x, y, z] (numbers at most 3.4e38 either way)";
    if (!j.is_array() || j.size() != 3) throw ParseError{where, expected};
    return {NeedFloat(j[0], where, expected), NeedFloat(j[1], where, expected), NeedFloat(j[2], where, expected)};
}

template <class E>
E ReadChoice(const json& parent, const char* key, std::initializer_list<std::pair<const char*, E>> choices, E fallback,
             const std::string& where) {
    if (!parent.contains(key)) return fallback;
    const json& v = parent[key];
    // Collects the allowed names while searching, so the list is complete just when no choice has
    // matched and the error needs it. A value that is not a string matches nothing and ends in the
    // same error.
    std::string names;
    for (const auto& [name, value] : choices) {
        if (v.is_string() && v.get<std::string>() == name) return value;
        names += names.empty() ? std::string("\"") + name + "\"" : std::string(", \"") + name + "\"";
    }
    throw ParseError{At(where, key), "expected one of " + names};
}

AnimTrack ReadTrack(const json& j, const std::string& where) {
    if (!j.is_object()) throw ParseError{where, "expected a track object"};
    OnlyKeys(j, {"target", "property", "curve", "keys"}, where);
    AnimTrack track;
    if (j.contains("target")) {
        if (!j["target"].is_string()) throw ParseError{where + ".target", "expected a child name"};
        track.target = j["target"].get<std::string>();
    }
    // ReadChoice would quietly return its fallback for an absent key, so a required one is tested
    // here. The Position fallback below is therefore never used.
    if (!j.contains("property")) throw ParseError{where, "missing \"property\""};
    track.property = ReadChoice<AnimProperty>(
        j, "property",
        {{"position", AnimProperty::Position}, {"rotation", AnimProperty::Rotation}, {"scale", AnimProperty::Scale}},
        AnimProperty::Position, where);
    track.curve = ReadChoice<AnimCurve>(j, "curve", {{"linear", AnimCurve::Linear}, {"smooth", AnimCurve::Smooth}},
                                        AnimCurve::Linear, where);
    const json& keys = Need(j, "keys", where);
    // At least one key is required because Sample and ReadState read the first or last key without
    // asking.
    if (!keys.is_array() || keys.empty()) throw ParseError{where + ".keys", "expected a list of [time, [x, y, z]]"};
    for (size_t k = 0; k < keys.size(); ++k) {
        std::string at = where + ".keys[" + std::to_string(k) + "]";
        const json& key = keys[k];
        if (!key.is_array() || key.size() != 2) throw ParseError{at, "expected [time, [x, y, z]]"};
        AnimKey parsed{NeedFloat(key[0], at + "[0]", "expected a time in seconds"), ReadVec3(key[1], at + "[1]")};
        // Times must rise strictly: Sample divides by the gap between neighbouring keys and walks
        // forward through them. Keys at 0, 0.5 and 0.5 fail at keys[2].
        if (parsed.time < 0.0f || (!track.keys.empty() && parsed.time <= track.keys.back().time))
            throw ParseError{at, "key times must start at 0 or later and rise"};
        track.keys.push_back(parsed);
    }
    return track;
}

AnimState ReadState(const json& j, const std::string& where) {
    if (!j.is_object()) throw ParseError{where, "expected a state object"};
    OnlyKeys(j, {"name", "loop", "tracks"}, where);
    AnimState state;
    state.name = NeedString(j, "name", where);
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) throw ParseError{where + ".loop", "expected a boolean"};
        state.loop = j["loop"].get<bool>();
    }
    if (j.contains("tracks")) {
        const json& tracks = j["tracks"];
        if (!tracks.is_array()) throw ParseError{where + ".tracks", "expected a list"};
        for (size_t t = 0; t < tracks.size(); ++t) {
            state.tracks.push_back(ReadTrack(tracks[t], where + ".tracks[" + std::to_string(t) + "]"));
            // Key times rise, so a track's last key is its latest. The state lasts as long as its
            // longest track: ends at 1.0 and 2.5 make it 2.5.
            state.length = std::max(state.length, state.tracks.back().keys.back().time);
        }
    }
    return state;
}

AnimTransition ReadTransition(const json& j, const AnimationController& c, const std::string& where) {
    if (!j.is_object()) throw ParseError{where, "expected a transition object"};
    OnlyKeys(j, {"from", "to", "when", "blend"}, where);
    AnimTransition tr;
    std::string from = NeedString(j, "from", where);
    // -1 stands for "any state" here, yet FindState also returns it for an unknown name. That is
    // why the next line looks at the text as well as the index.
    tr.from = from == "*" ? -1 : c.FindState(from);
    if (from != "*" && tr.from < 0) throw ParseError{where + ".from", "no state \"" + from + "\""};
    std::string to = NeedString(j, "to", where);
    tr.to = c.FindState(to);
    if (tr.to < 0) throw ParseError{where + ".to", "no state \"" + to + "\""};
    // A transition from "*" passes this test, as -1 never equals the index of a state that was
    // found.
    if (tr.to == tr.from) throw ParseError{where, "a transition must lead to another state"};
    const json& when = Need(j, "when", where);
    if (!when.is_object() || when.empty())
        throw ParseError{where + ".when", "expected {\"Parameter\": true|false, ...}"};
    for (const auto& [name, value] : when.items()) {
        int p = c.FindParameter(name);
        if (p < 0) throw ParseError{where + ".when." + name, "not a declared parameter"};
        if (!value.is_boolean()) throw ParseError{where + ".when." + name, "expected true or false"};
        // Stores the parameter's index, so the order of the parameter list must not change once
        // transitions are read.
        tr.when.push_back({p, value.get<bool>()});
    }
    if (j.contains("blend")) {
        tr.blend = NeedFloat(j["blend"], where + ".blend", "expected seconds (0 or more)");
        if (tr.blend < 0.0f) throw ParseError{where + ".blend", "expected seconds (0 or more)"};
    }
    return tr;
}

// Lists each (target, property) the tracks move once, grouped by target, and which track of
// each state moves each of them.
void ListChannels(AnimationController& c) {
    for (const AnimState& state : c.states)
        for (const AnimTrack& track : state.tracks) {
            auto same = [&](const AnimChannel& ch) { return ch.target == track.target; };
            auto target = std::find_if(c.channels.begin(), c.channels.end(), same);
            // A target seen for the first time starts a new group at the end. The `continue` also
            // matters because push_back may invalidate the iterator `target`.
            if (target == c.channels.end()) {
                c.channels.push_back({track.target, track.property});
                continue;
            }
            auto last = std::find_if_not(target, c.channels.end(), same);
            // Inserting at the end of the target's group keeps it in one piece: tracks for A
            // position, B position and A rotation, in that order, give the channels A position, A
            // rotation, B position.
            if (std::none_of(target, last, [&](const AnimChannel& ch) { return ch.property == track.property; }))
                c.channels.insert(last, {track.target, track.property});
        }
    // A second pass, because insertions in the first one shift the indices of later channels. An
    // entry left at -1 means the state has no track for that channel.
    for (AnimState& state : c.states) {
        state.trackOf.assign(c.channels.size(), -1);
        for (size_t t = 0; t < state.tracks.size(); ++t) {
            const AnimTrack& track = state.tracks[t];
            // Finds a channel every time, since the first pass listed the target and property of
            // each track.
            auto channel = std::find_if(c.channels.begin(), c.channels.end(), [&](const AnimChannel& ch) {
                return ch.target == track.target && ch.property == track.property;
            });
            state.trackOf[size_t(channel - c.channels.begin())] = int(t);
        }
    }
}

void ReadController(const json& j, AnimationController& c) {
    if (!j.is_object()) throw ParseError{"", "expected a controller object"};
    OnlyKeys(j, {"parameters", "states", "defaultState", "transitions"}, "");
    const json& params = Need(j, "parameters", "");
    if (!params.is_array()) throw ParseError{"parameters", "expected a list of names"};
    std::set<std::string> seen;
    for (size_t i = 0; i < params.size(); ++i) {
        std::string at = "parameters[" + std::to_string(i) + "]";
        if (!params[i].is_string()) throw ParseError{at, "expected a name"};
        if (!seen.insert(params[i].get<std::string>()).second) throw ParseError{at, "declared twice"};
        c.parameters.push_back(params[i].get<std::string>());
    }
    const json& states = Need(j, "states", "");
    if (!states.is_array() || states.empty()) throw ParseError{"states", "expected a list of at least one state"};
    for (size_t i = 0; i < states.size(); ++i) {
        std::string at = "states[" + std::to_string(i) + "]";
        AnimState state = ReadState(states[i], at);
        // Names must be unique because transitions and the default state refer to states by name.
        // Only earlier states are stored yet, so the error points at the second of the two.
        if (c.FindState(state.name) >= 0) throw ParseError{at + ".name", "state \"" + state.name + "\" declared twice"};
        c.states.push_back(std::move(state));
    }
    std::string first = NeedString(j, "defaultState", "");
    c.defaultState = c.FindState(first);
    if (c.defaultState < 0) throw ParseError{"defaultState", "no state \"" + first + "\""};
    // Read once all states are stored, so a transition may lead to a state written anywhere in the
    // list.
    if (j.contains("transitions")) {
        const json& trs = j["transitions"];
        if (!trs.is_array()) throw ParseError{"transitions", "expected a list"};
        for (size_t i = 0; i < trs.size(); ++i)
            c.transitions.push_back(ReadTransition(trs[i], c, "transitions[" + std::to_string(i) + "]"));
    }
    ListChannels(c);
}

}  // namespace

// `segment` is the caller's memory between calls, one for each track being played. Its value
// affects only the length of the search: one that is out of range or too late is reset to 0.
glm::vec3 AnimTrack::Sample(float time, uint32_t& segment) const {
    // Outside the keys the end values hold, and a track with a single key is answered by these two
    // lines. Past them `time` lies before the last key, which stops the search below from running
    // off the end.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The keys around `time`: from the pair found last, as time runs on, or from the start.
    if (segment + 1 >= keys.size() || time < keys[segment].time) segment = 0;
    while (time >= keys[segment + 1].time) ++segment;
    const AnimKey& a = keys[segment];
    const AnimKey& b = keys[segment + 1];
    // The share of the way from a to b: with keys at 0, 1 and 3, a time of 2.5 lies in segment 1
    // and gives 1.5 / 2 = 0.75.
    float u = (time - a.time) / (b.time - a.time);
    // Eases in and out with a slope of 0 at both keys; 0.75 becomes 0.5625 * 1.5 = 0.84375.
    if (curve == AnimCurve::Smooth) u = u * u * (3.0f - 2.0f * u);
    return glm::mix(a.value, b.value, u);
}

// Brings a running time back into one round of `length`, which must be above 0. For 7.5 over a
// length of 2, n is 3 and the result 1.5; times within the first two rounds take the short ways
// out.
float LoopRemainder(float x, float length) {
    if (x >= 0.0f && x < length) return x;
    // Sterbenz: x - length is exact for length <= x <= 2 * length.
    if (x >= length && x < 2.0f * length) return x - length;
    // Below 2^24 rounds the quotient in double is off by less than 2^-29, and x / length stays
    // more than 2^-24 away from the next whole number (x and length being floats): its floor
    // is the true n. n * length (24 bits times 24) is exact in double, and so is x - n * length,
    // fmod's remainder, a float.
    const double n = std::floor(double(x) / double(length));
    // Written as a negation so that NaN, which fails every comparison, goes to fmod too. Negative
    // times also end here and keep their sign: -0.5 over 2 stays -0.5.
    if (!(x >= 0.0f && n < 0x1p24)) return std::fmod(x, length);
    return float(double(x) - n * double(length));
}

// Returns the position in the list, or -1 when the name is not declared; the readers above rely on
// -1 to report unknown names.
int AnimationController::FindParameter(const std::string& name) const {
    auto it = std::find(parameters.begin(), parameters.end(), name);
    return it == parameters.end() ? -1 : int(it - parameters.begin());
}

int AnimationController::FindState(const std::string& name) const {
    auto it = std::find_if(states.begin(), states.end(), [&](const AnimState& s) { return s.name == name; });
    return it == states.end() ? -1 : int(it - states.begin());
}

std::shared_ptr<const AnimationController> AnimationController::Parse(const json& j, const std::string& file,
                                                                      std::string& error) {
    auto c = std::make_shared<AnimationController>();
    c->file = file;
    try {
        ReadController(j, *c);
    } catch (const ParseError& e) {
        error = file + (e.where.empty() ? "" : ": " + e.where) + ": " + e.what;
        return nullptr;
    }
    return c;
}

std::shared_ptr<const AnimationController> AnimationController::Load(const std::string& dir, const std::string& name,
                                                                     std::string& error) {
    std::string file = dir + "/" + name + ".json";
    std::string what;
    auto text = ReadTextFile(file, kMaxControllerBytes, what);
    // `what` serves both steps. Parsing runs only when the text was read, so it holds the message
    // of whichever step failed, and `text` tells the line below which one that was.
    auto j = text ? ParseJsonText(*text, what) : std::nullopt;
    if (!j) {
        error = file + ": " + (text ? "not valid JSON: " + what : "no such animation controller (" + what + ")");
        return nullptr;
    }
    return Parse(*j, file, error);
}

}  // namespace engine
