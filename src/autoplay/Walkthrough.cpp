/*
 * Holds the bot's route as fixed tables: the ordered steps, the refuges, the places of a key and
 * the timed stops of a beat. Road builds a new vector on every call, and its argument changes just
 * the first step; the other three build their table on the first call and then hand out the same
 * one.
 */
#include "autoplay/Walkthrough.h"

namespace autoplay {

namespace {

// Lets a row of the road leave out its trailing fields. Arguments go by position, so a row that
// sets a phase but no places passes {} twice before it.
Step S(Step::Kind kind, std::string name, glm::vec3 point = glm::vec3(0.0f), std::vector<glm::vec3> points = {},
       std::string phase = {}) {
    return Step{kind, std::move(name), point, std::move(points), std::move(phase)};
}

}  // namespace

std::vector<Step> Walkthrough::Road(bool spanish) {
    using K = Step::Kind;
    // The order is the order of play. A row without a phase stays in the one begun above it:
    // "Mines" and "Hide" still belong to "talismans".
    return {
        S(K::Press, spanish ? "Spanish" : "English", {}, {}, "menu"),
        S(K::Press, "Play"),
        S(K::Press, "Continuar"),
        S(K::Control, "", {}, {}, "level"),
        S(K::Use, "Switch_Obj", {}, {}, "lights"),
        S(K::Use, "VHS2", {}, {}, "cassettes"),
        S(K::Walk, "ETR1", {-11.0f, 0.0f, -0.5f}),
        S(K::Use, "VHS7"),
        S(K::Key, "Llave"),
        S(K::Door, "Puerta_03"),
        S(K::Use, "VHS4"),
        S(K::Walk, "ETR2", {-3.0f, 0.0f, -10.0f}),
        S(K::Walk, "hall", {-4.0f, 0.0f, -3.0f}),
        S(K::Door, "Puerta_01"),
        S(K::Use, "VHS1"),
        S(K::Use, "BotonRojo"),
        S(K::Door, "Puerta_08"),
        S(K::Use, "VHS5"),
        S(K::Walk, "stairs", {12.8f, 3.6f, 7.0f}),
        S(K::Walk, "ETR5", {7.0f, 3.6f, 4.0f}),
        S(K::Use, "VHS3"),
        S(K::Use, "VHS6"),
        S(K::Summoning, "Mireva", {}, {}, "summoning"),
        S(K::Talismans, "", {}, {}, "talismans"),
        S(K::Mines, "", {}, {{3.0f, 3.6f, 4.0f}, {-4.5f, 3.6f, 4.0f}, {-8.0f, 3.6f, 4.0f}}),
        S(K::Hide, "", {-13.0f, 3.6f, -5.3f}),
        S(K::Return, "ETR4", {-6.0f, 0.0f, -2.5f}, {}, "return"),
        S(K::Hearts, "", {}, {}, "hearts"),
        S(K::Exit, "Puerta_10", {}, {}, "exit"),
    };
}

const std::vector<glm::vec3>& Walkthrough::Refuges() {
    // A function-local static lives until the program ends, so callers may keep the reference.
    static const std::vector<glm::vec3> refuges = {
        {-8.0f, 0.0f, -14.0f}, {8.0f, 0.0f, -18.0f}, {-2.0f, 0.0f, -21.0f}, {-11.5f, 3.6f, -3.5f}};
    return refuges;
}

const std::vector<Walkthrough::KeyPlace>& Walkthrough::KeyPlaces() {
    // An empty drawer marks a place that lies in none, as with "Pos00" and "Pos01".
    static const std::vector<KeyPlace> places = {
        {"Pos00", ""}, {"Pos01", ""}, {"Pos02", "Cajon00"}, {"Pos03", "Cajon01"}, {"Pos04", "Cajon02"}};
    return places;
}

// The stops' numbers add up to 124.2. kAfterScene refers to "PP10" by name, so renaming that stop
// means changing it there too.
const std::vector<Beat::Stop>& Walkthrough::ReturnBeat() {
    // Round the hall, the office and the storeroom, up the stairs, round the upper floor
    // and down again, some two minutes a round.
    static const std::vector<Beat::Stop> stops = {
        {"PP2", 17.5}, {"PP3", 8.9},  {"PP4", 8.7},  {"PP5", 14.4}, {"PP6", 15.5}, {"PP7", 6.5},  {"PP8", 2.9},
        {"PP9", 5.9},  {"PP10", 9.0}, {"PP11", 3.8}, {"PP12", 5.8}, {"PP13", 11.9}, {"PP14", 13.4}};
    return stops;
}

}  // namespace autoplay
