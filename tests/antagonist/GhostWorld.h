#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "antagonist/ConejoPatrol.h"
#include "antagonist/RaycastRadio.h"
#include "support/TestWorld.h"

namespace test {

// What a test puts into the ghost's world besides the fixed cast.
struct GhostWorldSetup {
    glm::vec3 ghost{0.0f};             // where Mireva stands (none when `withGhost` is false)
    glm::vec3 player{0.0f, 0.0f, 12.0f};
    bool withGhost = true;
    bool patrolPoints = true;          // "PP1".."PP14" in a row at z = -25, out of everyone's way
    nlohmann::json conejo = nlohmann::json::object();  // extra ConejoPatrol fields of this ghost
    nlohmann::json objects = nlohmann::json::array();  // more root objects of the scene
    nlohmann::json eventos = nlohmann::json::object();  // extra fields of the story director
    nlohmann::json eventoObjetos = nlohmann::json::object();  // extra fields of the master's object events
};

// Everything Mireva, the mines, the camera director, the interaction ray, the
// inventory and the story director talk to, on a floor 60 units wide: the game
// master with its services, fade and audio sources, the pause menu, the player
// manager, the player body with its camera holder and camera, the subtitle
// labels, the cassette counter and the talisman button, the flashlight, the
// story markers ("MarcaMireva" pos, "MarcaJugador" pos1, "MarcaTalismanes"
// pos3, "MarcaCorazones" pos4, "MarcaFinal" pos5, "MarcaMirevas" mireva1Pos)
// and, made from the game's own template, Mireva.
// Physics and navigation run; sound files are short silences.
class GhostWorld {
public:
    explicit GhostWorld(const GhostWorldSetup& setup = {});

    TestWorld w;
    engine::Engine& E() { return w.E(); }
    engine::GameObject& Obj(const std::string& name);
    mireva::ConejoPatrol& Conejo();
    mireva::RaycastRadio& Rayo();
    engine::GameObject& Player() { return Obj("Player"); }

    size_t Sounds(int number) const { return w.Count("sound", {{"number", number}}); }
    size_t Logs(const std::string& text) const { return w.Count("log", {{"text", text}}); }
    size_t Faults() const { return w.Count("fault"); }
    // Game time of the first trace event of `kind` with `match` after game time `after`, or -1.
    double TimeOf(const std::string& kind, const nlohmann::json& match = nlohmann::json::object(),
                  double after = -1.0) const;
};

// One line of an expected timeline: an event of `kind` whose fields contain
// `match`, `t` seconds after the start.
struct Momento {
    double t;
    std::string kind;
    nlohmann::json match = nlohmann::json::object();
};
// Expects each line's first event at or after `t0` to come at t0 + t, within two frames.
void ExpectTimeline(const TestWorld& w, double t0, const std::vector<Momento>& timeline);

// A patrol point object as the levels have them: tagged "PuntoPatrullaje", on
// layer 2, a trigger ball above head height that her body reaches into.
nlohmann::json PatrolPoint(const std::string& name, glm::vec3 position);
// A solid box on `layer` (a wall, a pillar).
nlohmann::json Wall(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = 0);

}  // namespace test
