// The story wired into the building "Arcade": the level hands its places and
// story objects to the game master, the switch and the seven cassettes run
// their chain there, the sixth summons the apparition at its place, and its
// scene carries the player to the classroom with the first talismans; the
// shipped scenario plays that, a death with fresh talismans, three mines to her
// defeat, her return and a death in the heart phase with fresh hearts.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <limits>

#include "antagonist/Mireva_Ghost2.h"
#include "app/Session.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/fps/FirstPersonController.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Raycast.h"
#include "player/PlayerRC.h"
#include "shell/ATCObjs.h"
#include "shell/InicioCarga.h"
#include "world/EventoObjetos.h"
#include "world/Eventos.h"
#include "world/Corazon.h"
#include "world/Inventario.h"
#include "world/Puertas.h"

namespace {

class StoryBuilding : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto options = CommandLine::Parse({"--headless", "--seed", "1", "--level", "Arcade", "--set", "adverts=none"}, error);
        ASSERT_TRUE(options) << error;
        session_ = std::make_unique<Session>(*options);
        ASSERT_TRUE(session_->Ok());
        E().GetTrace().KeepInMemory(true);
        Seconds(3.5);  // the level start puts the player into play at 3 s
    }
    engine::Engine& E() { return session_->GetEngine(); }
    void Seconds(double s) {
        for (int i = 0; i < int(s * 60.0 + 0.5); ++i) session_->Frame();
    }
    engine::GameObject& Master() { return *E().FindByName("MasterOBJ"); }
    mireva::Eventos& Director() { return *Master().GetComponent<mireva::Eventos>(); }
    mireva::EventoObjetos& Objetos() { return *Master().GetComponent<mireva::EventoObjetos>(); }
    size_t Count(const std::string& kind, const nlohmann::json& match = nlohmann::json::object()) {
        size_t n = 0;
        for (const auto& e : E().GetTrace().Events()) {
            if (e["kind"] != kind) continue;
            bool all = true;
            for (auto& [key, value] : match.items()) all = all && e.contains(key) && e[key] == value;
            n += all;
        }
        return n;
    }
    std::unique_ptr<Session> session_;
};

TEST_F(StoryBuilding, TheLevelHandsItsPlacesAndStoryObjectsToTheGameMaster) {
    const struct {
        const engine::ObjectRef* campo;
        const char* nombre;
    } lugares[] = {{&Director().pos, "LugarMireva"},         {&Director().pos1, "LugarJugador"},
                   {&Director().pos3, "LugarTalismanes"},    {&Director().pos4, "LugarCorazones"},
                   {&Director().pos5, "LugarJugadorFinal"},  {&Director().mireva1Pos, "LugarMirevaFinal"},
                   {&Director().talismanes, "Talismanes"},   {&Director().tor, "Tor"},
                   {&Objetos().pos, "LugarAparicion"},       {&Objetos().luz, "LucesSalon"},
                   {&Objetos().llave, "Llaves"}};
    for (const auto& lugar : lugares) {
        ASSERT_TRUE(lugar.campo->get()) << lugar.nombre;
        EXPECT_EQ(lugar.campo->get()->Name(), lugar.nombre);
    }
    ASSERT_EQ(Objetos().vhs.size(), 7u);
    for (int k = 0; k < 7; ++k) {
        ASSERT_TRUE(Objetos().vhs[size_t(k)].get()) << k;
        EXPECT_EQ(Objetos().vhs[size_t(k)]->Name(), "VHS" + std::to_string(k + 1));
    }
}

TEST_F(StoryBuilding, TheSwitchTheChainAndTheSummoningPlayInTheBuilding) {
    engine::GameObject* interruptor = E().FindByName("Switch_Obj");
    ASSERT_TRUE(interruptor);
    interruptor->GetComponent<mireva::EventoObjetos>()->Eventos("Switch_Obj");
    EXPECT_TRUE(Objetos().luz->ActiveSelf()) << "the hall's lights";
    for (const char* cinta : {"VHS2", "VHS7", "VHS4", "VHS1", "VHS5", "VHS3", "VHS6"}) {
        Seconds(0.2);
        Objetos().Eventos(cinta);
    }
    EXPECT_EQ(Master().GetComponent<mireva::Inventario>()->vhs, 7);
    Seconds(0.2);
    engine::GameObject* aparicion = E().FindByName("Mireva");
    ASSERT_TRUE(aparicion) << "the summoning apparition";
    auto* escena = aparicion->GetComponent<mireva::Mireva_Ghost2>();
    ASSERT_TRUE(escena);
    glm::vec3 lugar = Objetos().pos->transform.Position();
    EXPECT_LT(glm::distance(aparicion->transform.Position(), lugar), 0.01f);

    escena->OnTriggerEnter(*E().FindWithTag("Player"));
    Seconds(17.5);
    glm::vec3 jugador = E().FindWithTag("Player")->transform.Position();
    glm::vec3 clase = Director().pos1->transform.Position();
    EXPECT_LT(glm::distance(glm::vec2(jugador.x, jugador.z), glm::vec2(clase.x, clase.z)), 0.05f) << "carried to the classroom";
    EXPECT_TRUE(Director().talismanes->ActiveSelf()) << "the first talismans shown";
    EXPECT_EQ(Count("door", {{"name", "Puerta_02"}, {"action", "open"}}), 1u);
    EXPECT_EQ(Count("apparition", {{"action", "removed"}}), 1u);
    EXPECT_EQ(Count("object_created", {{"name", "Mireva"}, {"tag", "Conejo"}}), 1u);
    EXPECT_EQ(Count("kill"), 0u) << "she is made in the hall, the player held upstairs";
    for (const auto& e : E().GetTrace().Events()) {
        if (e["kind"] != "fault") continue;
        const std::string text = e["text"];
        EXPECT_TRUE(text.find("has no operation") != std::string::npos) << text;  // the services still to come
    }
}

// The building is dark until the switch: every bulb ("Focos"), in whichever section, comes on with it.
TEST_F(StoryBuilding, EveryBulbIsOffUntilTheSwitchTurnsItOn) {
    std::vector<engine::GameObject*> bulbs;
    for (engine::GameObject* o : E().AllObjects())
        if (o->Tag() == "Focos") bulbs.push_back(o);
    ASSERT_GT(bulbs.size(), 10u);
    for (engine::GameObject* bulb : bulbs) EXPECT_FALSE(bulb->ActiveSelf()) << bulb->Path() << " before the switch";
    E().FindByName("Switch_Obj")->GetComponent<mireva::EventoObjetos>()->Eventos("Switch_Obj");
    for (engine::GameObject* bulb : bulbs) EXPECT_TRUE(bulb->ActiveSelf()) << bulb->Path() << " after the switch";
}

// After her return scene the hearts can be gathered on foot: with the doors a player has
// opened by then, the navigation mesh leads from where a death in the heart phase puts
// the player to every one of them, the yard's among them.
TEST_F(StoryBuilding, TheHeartsCanBeWalkedToAfterHerReturn) {
    engine::GameObject* colpas = nullptr;
    for (engine::GameObject* o : E().AllObjects())
        if (o->Name() == "ColPas") colpas = o;
    ASSERT_NE(colpas, nullptr);
    ASSERT_NE(Director().pos5.get(), nullptr);
    Master().GetComponent<mireva::Inventario>()->llave = true;
    Objetos().Eventos("BotonRojo");
    for (const char* name : {"Puerta_01", "Puerta_03", "Puerta_08", "Puerta_11"})
        E().FindByName(name)->GetComponent<mireva::Puertas>()->AbrirPuerta();
    E().FindByName("Puerta_04")->GetComponent<mireva::Puertas>()->AbrirPuerta04();
    E().FindByName("Puerta_05")->GetComponent<mireva::Puertas>()->AbrirPuerta05();
    colpas->SetActive(true);  // what "ETR4" shows
    Director().InvocarCorazones();
    Seconds(2.0);
    Seconds(0.5);
    auto* nav = E().GetSystem<engine::NavigationSystem>();
    ASSERT_NE(nav, nullptr);
    glm::vec3 start = Director().pos5.get()->transform.Position();
    std::vector<glm::vec3> corners;
    std::vector<std::string> unreached;
    size_t hearts = 0;
    for (engine::GameObject* o : E().AllObjects()) {
        if (!o->GetComponent<mireva::Corazon>()) continue;
        ++hearts;
        glm::vec3 floor = o->transform.Position() - glm::vec3(0.0f, 1.0f, 0.0f);
        bool reached = nav->FindPath(start, floor, corners) && !corners.empty() &&
                       glm::length(glm::vec2(corners.back().x - floor.x, corners.back().z - floor.z)) < 1.0f;
        if (!reached) unreached.push_back(o->Name());
    }
    EXPECT_GE(hearts, 54u);
    EXPECT_EQ(unreached, std::vector<std::string>{});
    // Nothing solid stands in the open front door's way to the yard.
    glm::vec3 door = E().FindByName("Puerta_03")->transform.Position();
    auto hit = engine::Raycast(E(), glm::vec3(door.x + 0.55f, 1.0f, door.z + 1.5f), {0.0f, 0.0f, -1.0f}, 3.0f, 1u);
    EXPECT_FALSE(hit) << "the way to the yard is shut by " << hit->object->Path();
}

// Every place of the level start is in reach of a walking player's action ray: standing in
// front of it, the ray meets the shut drawer, which opens, and then the item in it; items
// outside drawers are met straight away. Each place is drawn by seeding the placement.
TEST_F(StoryBuilding, EveryPlaceOfTheLevelStartIsMetByTheActionRayFromInFrontOfIt) {
    const struct {
        int item;
        int place;
        int drawer;   // -1: not in a drawer
        glm::vec2 front;  // where a player stands, from the place, outside drawers
    } lugares[] = {
        {0, 0, -1, {0, -1}}, {0, 1, -1, {0, -1}}, {0, 2, 0, {}},   {0, 3, 1, {}},     {0, 4, 2, {}},
        {1, 19, 12, {}},     {1, 20, 13, {}},     {1, 21, 14, {}}, {2, 13, 9, {}},    {2, 14, 10, {}},
        {2, 15, 11, {}},     {3, 9, -1, {1, 0}},  {3, 10, -1, {0, 1}}, {3, 11, -1, {0, 1}},
    };
    const char* items[] = {"Llave", "Llave", "Llave", "Palanca"};  // each key is the key
    auto& inicio = *E().FindByName("InicioCarga")->GetComponent<mireva::InicioCarga>();
    auto& secciones = *E().FindByName("InicioCarga")->GetComponent<mireva::ATCObjs>();
    bool (mireva::InicioCarga::*colocar[])() = {&mireva::InicioCarga::SetPosLlaveCH, &mireva::InicioCarga::SetLlaveEST,
                                                &mireva::InicioCarga::SetLlaveS3, &mireva::InicioCarga::SetPalanca};
    engine::GameObject& jugador = *E().FindWithTag("Player");
    auto& cuerpo = *jugador.GetComponent<engine::FirstPersonController>();
    auto& accion = *jugador.GetComponent<mireva::PlayerRC>();
    engine::GameObject& camara = *accion.fpsCam.get();
    auto rayo = [&]() -> engine::GameObject* {
        auto hit = engine::Raycast(E(), camara.transform.Position(), camara.transform.Forward(),
                                   std::numeric_limits<float>::infinity(), uint32_t(accion.hitLayer));
        return hit ? hit->object : nullptr;
    };
    for (const auto& lugar : lugares) {
        SCOPED_TRACE("item " + std::to_string(lugar.item) + " place " + std::to_string(lugar.place));
        for (uint64_t seed = 0; seed < 100; ++seed) {
            E().GetRandom().Seed(seed);
            ASSERT_TRUE((inicio.*colocar[lugar.item])());
            if (E().GetTrace().Events().back()["place"] == lugar.place) break;
        }
        ASSERT_EQ(E().GetTrace().Events().back()["place"], lugar.place);
        engine::GameObject& item = *inicio.llaves[size_t(lugar.item)].get();
        ASSERT_EQ(item.Name(), items[lugar.item]);
        glm::vec3 at = item.transform.Position();
        float suelo = at.y > 3.0f ? 3.6f : 0.0f;
        secciones.SetAtc(suelo > 0.0f ? 2 : lugar.place >= 9 && lugar.place <= 11 ? 0 : 1, true);
        engine::GameObject* cajon = lugar.drawer >= 0 ? item.Parent() : nullptr;
        glm::vec3 frente = cajon ? cajon->transform.Forward() : glm::vec3(lugar.front.x, 0, lugar.front.y);
        cuerpo.TeleportTo(glm::vec3(at.x, suelo, at.z) + frente * (cajon ? 1.05f : 0.75f));
        Seconds(0.3);
        if (cajon) {
            ASSERT_EQ(cajon->Name(), "Cajon" + std::string(lugar.drawer < 10 ? "0" : "") + std::to_string(lugar.drawer));
            cuerpo.AimAt(cajon->transform.Position());  // the middle of its front
            ASSERT_EQ(rayo(), cajon) << "the shut drawer, met by " << (rayo() ? rayo()->Path() : "nothing");
            accion.Accion();
            Seconds(1.0);
            EXPECT_EQ(cajon->GetComponent<engine::Animator>()->StateName(), "Open");
        }
        cuerpo.AimAt(item.transform.Position());
        engine::GameObject* visto = rayo();
        EXPECT_EQ(visto, &item) << "met " << (visto ? visto->Path() : "nothing");
        EXPECT_TRUE(mireva::AlAlcance(glm::distance(jugador.transform.Position(), item.transform.Position())));
        if (cajon) {
            cajon->GetComponent<mireva::EventoObjetos>()->Eventos(cajon->Name());
            Seconds(0.8);
        }
    }
}

// The shipped scenario, played in the building the way a player would.
TEST(StoryBuildingScenario, LightsCassettesSummoningMinesToHerDefeatAndADeathInEachPhase) {
    std::string error;
    auto options = CommandLine::Parse({"--headless", "--seed", "1", "--level", "Arcade", "--set", "adverts=none", "--scenario",
                                       std::string(MIREVA_DEFAULT_CONTENT_DIR) + "/scenarios/arcade.scenario"},
                                      error);
    ASSERT_TRUE(options) << error;
    Session session(*options);
    ASSERT_TRUE(session.Ok());
    session.GetEngine().GetTrace().KeepInMemory(true);
    while (!session.Finished() && session.GetEngine().GetTime().time < 300.0) session.Frame();
    const auto& events = session.GetEngine().GetTrace().Events();
    const struct {
        const char* kind;
        nlohmann::json match;
    } orden[] = {
        {"story", {{"flag", "evs[0]"}, {"object", "Switch_Obj"}}},
        {"inventory", {{"item", 0}, {"count", 1}}},
        {"inventory", {{"item", 0}, {"count", 2}}},
        {"inventory", {{"item", 0}, {"count", 3}}},
        {"inventory", {{"item", 0}, {"count", 4}}},
        {"inventory", {{"item", 0}, {"count", 5}}},
        {"inventory", {{"item", 0}, {"count", 6}}},
        {"inventory", {{"item", 0}, {"count", 7}}},
        {"apparition", {{"action", "touched"}}},
        {"player_moved", {{"marker", "LugarJugador"}}},
        {"door", {{"name", "Puerta_02"}, {"action", "open"}}},
        {"apparition", {{"action", "removed"}}},
        {"inventory", {{"item", 2}, {"count", 3}}},  // the first set, walked up to on the desks
        {"kill", nlohmann::json::object()},
        {"recovery", {{"phase", "talismans"}}},
        {"inventory", {{"item", 2}, {"count", 0}}},  // the held ones taken back
        {"player_moved", {{"marker", "LugarJugador"}}},
        {"object_created", {{"name", "TalismanesOBJ"}}},
        {"player_body", {{"on", true}}},
        {"inventory", {{"item", 2}, {"count", 3}}},  // the fresh set
        {"inventory", {{"item", 2}, {"count", 0}}},  // laid as mines
        {"mine_exploded", nlohmann::json::object()},
        {"mireva_state", {{"state", "stunned"}}},
        {"mine_exploded", nlohmann::json::object()},
        {"mireva_state", {{"state", "stunned"}}},
        {"mine_exploded", nlohmann::json::object()},
        {"story", {{"flag", "mireva_viva"}, {"value", false}}},
        {"story", {{"flag", "escFinal"}, {"value", true}}},
        {"zone", {{"name", "ETR4"}, {"action", "entered"}}},
        {"object_created", {{"name", "CorazonesOBJ"}}},
        {"kill", nlohmann::json::object()},
        {"recovery", {{"phase", "hearts"}}},
        {"player_moved", {{"marker", "LugarJugadorFinal"}}},
        {"object_created", {{"name", "CorazonesOBJ"}}},
        {"player_body", {{"on", true}}},
    };
    size_t at = 0;
    for (const auto& paso : orden) {
        while (at < events.size()) {
            const auto& e = events[at];
            bool all = e["kind"] == paso.kind;
            for (auto& [key, value] : paso.match.items()) all = all && e.contains(key) && e[key] == value;
            if (all) break;
            ++at;
        }
        EXPECT_LT(at, events.size()) << paso.kind << " " << paso.match.dump() << " missing or out of order";
    }
    size_t minas = 0, faltas = 0;
    for (const auto& e : events) {
        minas += e["kind"] == "mine_exploded";
        if (e["kind"] == "fault") ADD_FAILURE() << e["text"] << " (fault " << ++faltas << ")";
        // Every section switch and machine move finds its mesh baked or kept.
        if (e["kind"] == "navmesh_built" && e["from"] == "recast") ADD_FAILURE() << "built in play: " << e.dump();
    }
    EXPECT_EQ(minas, 3u) << "each laid mine went off once";
}

}  // namespace
