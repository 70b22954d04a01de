// The object events by name: each name's steps and one-shot flag, the names
// without an event, the chain of seven cassettes with its counter, the red
// button's two copies, the zones' flag, the hand objects.
#include <gtest/gtest.h>

#include "antagonist/GhostWorld.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "world/EventoObjetos.h"
#include "world/Inventario.h"
#include "world/ObjetosManager.h"

namespace {

using mireva::EventoObjetos;
using nlohmann::json;
using test::GhostWorld;
using test::GhostWorldSetup;

constexpr double kFrame = 1.0 / 60.0;
// This order gives the indices of the `vhs` reference list. The order in which the cassettes
// appear during play is a different one, listed in the chain test.
const char* const kCintas[] = {"VHS1", "VHS2", "VHS3", "VHS4", "VHS5", "VHS6", "VHS7"};

// Starts inactive, so Visible() is false until an event puts the cassette in play.
json Cinta(const char* name, float x) {
    return {{"name", name}, {"tag", "Objeto"}, {"active", false}, {"position", {x, 0.9, 5}}};
}
// `eventos` carries only the fields that differ between objects. It is taken by value, so the
// fields added here do not reach the caller's JSON.
json Animado(const char* name, const char* controller, json eventos = json::object()) {
    eventos["type"] = "EventoObjetos";
    eventos["gm"] = "MasterOBJ";
    return {{"name", name},
            {"tag", "ObjAnimado"},
            {"components", {{{"type", "Animator"}, {"controller", controller}}, eventos}}};
}

// The building's story objects around the player: the seven cassettes (hidden),
// the light, the key, the apparition's place, the light switch, the red button,
// an arcade machine, a hand object and a talisman lying about.
GhostWorldSetup Edificio() {
    GhostWorldSetup setup;
    setup.withGhost = false;
    setup.player = {0, 0, 0};
    json objects = json::array();
    json vhs = json::array();
    for (int k = 0; k < 7; ++k) {
        // Spreads the cassettes along x from -3 to 3, all at z 5.
        objects.push_back(Cinta(kCintas[k], float(k) - 3.0f));
        vhs.push_back(kCintas[k]);
    }
    objects.push_back({{"name", "Luz"}, {"active", false}});
    objects.push_back({{"name", "Llave"}, {"tag", "Objeto"}});
    objects.push_back({{"name", "MarcaAparicion"}, {"position", {0, 0, 15}}});
    // The switch has its own list, filled only at index 1: it has to show VHS2 and no other
    // cassette. The full list goes to `setup.eventoObjetos` below.
    objects.push_back(Animado("Switch_Obj", "light_switch",
                              {{"luz", "Luz"}, {"vhs", {nullptr, "VHS2", nullptr, nullptr, nullptr, nullptr, nullptr}}}));
    objects.push_back(Animado("BotonRojo", "red_button"));
    json arcade = Animado("Arcade1", "arcade");
    arcade["children"] = {{{"name", "Cabina"}}};  // the drawn cabinet its rocking moves
    objects.push_back(arcade);
    // The order of these paths sets the numbers passed to ATCObjeto: 0 is HC and 1 is Martillo.
    objects.push_back({{"name", "Mano"},
                       {"components", {{{"type", "ObjetosManager"}, {"objetos", {"Mano/HC", "Mano/Martillo"}}}}},
                       {"children",
                        {{{"name", "HC"}, {"components", {{{"type", "EventoObjetos"}}}}},
                         {{"name", "Martillo"}, {"components", {{{"type", "EventoObjetos"}}}}}}}});
    // This object has no AudioSource and the next one has, which gives the audio test both cases.
    objects.push_back({{"name", "Suelto"}, {"tag", "Talisman"}, {"components", {{{"type", "EventoObjetos"}}}}});
    objects.push_back({{"name", "ConAudio"}, {"components", {{{"type", "AudioSource"}}, {{"type", "EventoObjetos"}}}}});
    setup.objects = objects;
    setup.eventoObjetos = {{"luz", "Luz"}, {"llave", "Llave"}, {"pos", "MarcaAparicion"},
                           {"mireva", "MirevaAparicion"}, {"vhs", vhs}};
    return setup;
}

class Objetos : public ::testing::Test {
protected:
    Objetos() : w(Edificio()) {}
    // Every EventoObjetos component holds its own `evs` flags. Maestra() is the one on MasterOBJ
    // and De() the one on a named object, so a test must send a name to the right copy and read
    // the flags there.
    EventoObjetos& Maestra() { return *w.Obj("MasterOBJ").GetComponent<EventoObjetos>(); }
    EventoObjetos& De(const char* name) { return *w.Obj(name).GetComponent<EventoObjetos>(); }
    engine::Animator& Animador(const char* name) { return *w.Obj(name).GetComponent<engine::Animator>(); }
    // The lookup passes over inactive objects, so false means either hidden or removed.
    bool Visible(const char* name) { return w.E().FindByName(name) != nullptr; }
    int Cassettes() { return w.Obj("MasterOBJ").GetComponent<mireva::Inventario>()->vhs; }
    double Now() { return w.E().GetTime().time; }
    // Leaves out the faults that mention "Anuncios", so advert requests do not disturb the count
    // expected from the light switch.
    size_t LightFaults() { return w.w.Count("fault") - AdvertFaults(); }
    size_t AdvertFaults() {
        size_t n = 0;
        for (const auto& e : w.w.Events())
            if (e["kind"] == "fault" && e["text"].get<std::string>().find("Anuncios") != std::string::npos) ++n;
        return n;
    }
    GhostWorld w;
};

TEST_F(Objetos, EachNameRunsOnceOnItsCopyAndSetsItsFlag) {
    const struct {
        const char* nombre;
        const char* copia;  // the copy that receives the name
        int bandera;        // -1: none is set
        int sonidos;        // sounds the event plays
        // The last five rows have no event: they set no flag and make no sound. "vhs1" shows that
        // case matters, since "VHS1" is a cassette.
        int anuncios;       // adverts it requests
    } casos[] = {
        {"Switch_Obj", "Switch_Obj", 0, 2, 0}, {"Llave", "MasterOBJ", 1, 1, 1},
        {"BotonRojo", "BotonRojo", 11, 2, 0},  {"Bus", "MasterOBJ", -1, 0, 0},
        {"HCMano", "MasterOBJ", -1, 0, 0},     {"Casillero", "MasterOBJ", -1, 0, 0},
        {"", "MasterOBJ", -1, 0, 0},           {"vhs1", "MasterOBJ", -1, 0, 0},
    };
    for (const auto& caso : casos) {
        // A new world for each row, because flags, sounds and trace events would carry over from
        // one name to the next.
        GhostWorld mundo(Edificio());
        auto& copia = *mundo.Obj(caso.copia).GetComponent<EventoObjetos>();
        // Each name is sent twice. Both calls are traced as object events, while the flag, sounds
        // and adverts must come out as for a single use.
        for (int vez = 0; vez < 2; ++vez) {
            copia.Eventos(caso.nombre);
            mundo.w.Frames(1);
        }
        // Checks all 15 flags, not just the expected one. A `bandera` of -1 equals no index, so
        // every flag must then be false.
        for (int i = 0; i < 15; ++i) EXPECT_EQ(copia.evs[size_t(i)], i == caso.bandera) << caso.nombre << " flag " << i;
        // Filtered by object because the red button also sets a flag on the master's copy, which
        // would make the total 2.
        EXPECT_EQ(mundo.w.Count("story", {{"object", caso.copia}}), caso.bandera >= 0 ? 1u : 0u) << caso.nombre;
        EXPECT_EQ(mundo.w.Count("sound"), size_t(caso.sonidos)) << caso.nombre << ": the second time plays nothing";
        EXPECT_EQ(mundo.w.Count("advert", {{"after", 2}}), size_t(caso.anuncios)) << caso.nombre;
        EXPECT_EQ(mundo.w.Count("object_event", {{"name", caso.nombre}}), 2u) << caso.nombre;
    }
}

TEST_F(Objetos, TheLightSwitchLightsUpShowsTheFirstCassetteAndCuesItsSongAndLine) {
    double t0 = Now();
    De("Switch_Obj").Eventos("Switch_Obj");
    EXPECT_TRUE(Animador("Switch_Obj").GetBool("Switch"));
    EXPECT_TRUE(Visible("Luz"));
    EXPECT_TRUE(Visible("VHS2")) << "the first of the chain";
    EXPECT_EQ(LightFaults(), 2u) << "no light or lamp service yet: each call is a content fault";
    // Long enough to take in the line due 2 s after the switch.
    w.w.Seconds(2.2);
    test::ExpectTimeline(w.w, t0,
                         {{0.0, "sound", {{"number", 2}}},
                          {0.0, "sound", {{"number", 18}}},
                          {2.0, "subtitle_shown", {{"number", 4}, {"text", "Okay. Now let's find the VHS tapes."}}}});
    De("Switch_Obj").Eventos("Switch_Obj");
    // Waits past the 2 s delay again, so that a repeated line would have had time to appear.
    w.w.Seconds(3.0);
    EXPECT_EQ(w.Sounds(2), 1u) << "a second use does nothing";
    EXPECT_EQ(w.w.Count("subtitle_shown", {{"number", 4}}), 1u);
}

TEST_F(Objetos, TheSevenCassettesComeOneAtATimeAndTheSixthSummonsTheApparition) {
    // The chain has to be started by the switch: all seven cassettes are hidden until it shows
    // VHS2.
    De("Switch_Obj").Eventos("Switch_Obj");
    // Taking each cassette shows the next one here, so VHS1 comes fourth although it is first in
    // the reference list.
    const char* orden[] = {"VHS2", "VHS7", "VHS4", "VHS1", "VHS5", "VHS3", "VHS6"};
    double tHud = 0.0;
    for (int i = 0; i < 7; ++i) {
        const char* cinta = orden[i];
        // Compares all seven on every round, so a cassette that appears too early fails as surely
        // as one that is missing.
        for (const char* otra : kCintas)
            EXPECT_EQ(Visible(otra), std::string(otra) == cinta) << "only " << cinta << " is shown";
        // Read just before the seventh cassette (i is 6), as the zero point of the timeline
        // checked below.
        if (i == 6) tHud = Now();
        Maestra().Eventos(cinta);
        EXPECT_EQ(Cassettes(), i + 1) << cinta;
        w.w.Frames(1);
        EXPECT_FALSE(Visible(cinta)) << cinta << " taken";
        EXPECT_EQ(Visible("Cintas"), true) << "the counter shows from a frame after the first cassette";
        // The cassette is already hidden, but its name can still be sent; its flag keeps the
        // counter from rising twice.
        Maestra().Eventos(cinta);
        EXPECT_EQ(Cassettes(), i + 1) << cinta << " counts once";
    }
    // Seven flags for seven cassettes, all on the master's copy, because every cassette name was
    // sent there.
    for (int flag = 2; flag <= 8; ++flag) EXPECT_TRUE(Maestra().evs[size_t(flag)]) << flag;
    for (const char* otra : kCintas) EXPECT_FALSE(Visible(otra)) << otra;
    EXPECT_EQ(w.w.Count("subtitle_shown", {{"number", 7}, {"label", "num1"}, {"text", "7"}}), 1u);
    engine::GameObject* aparicion = w.E().FindByName("Mireva");
    ASSERT_NE(aparicion, nullptr) << "the summoning apparition";
    EXPECT_NE(aparicion->GetComponentInChildren<engine::Animator>(), nullptr);
    EXPECT_EQ(w.Logs("Mireva"), 1u);
    EXPECT_EQ(w.w.Count("apparition", {{"name", "Mireva"}, {"action", "created"}}), 1u);
    EXPECT_EQ(w.w.Count("advert", {{"after", 2}}), 2u) << "the sixth and the seventh cassettes";
    // Just past the 3 s for which the counter stays on screen.
    w.w.Seconds(3.1);
    test::ExpectTimeline(w.w, tHud, {{0.0, "advert", {{"after", 2}}}, {0.0, "object_created", {{"name", "Mireva"}}}});
    EXPECT_FALSE(Visible("Cintas")) << "the counter hidden 3 s after the last cassette";
    EXPECT_FALSE(Visible("Num2"));
}

TEST_F(Objetos, TheKeyIsHiddenCountedAndAnAdvertAsked) {
    Maestra().Eventos("Llave");
    EXPECT_FALSE(Visible("Llave"));
    EXPECT_TRUE(w.Obj("MasterOBJ").GetComponent<mireva::Inventario>()->llave);
    EXPECT_EQ(w.w.Count("advert", {{"action", "requested"}, {"after", 2}}), 1u);
}

TEST_F(Objetos, TheRedButtonSetsFlagElevenOnItsCopyAndTheMasters) {
    De("BotonRojo").Eventos("BotonRojo");
    EXPECT_TRUE(De("BotonRojo").evs[11]);
    EXPECT_TRUE(Maestra().evs[11]);
    EXPECT_TRUE(Animador("BotonRojo").GetBool("Boton"));
    EXPECT_EQ(w.Sounds(14), 1u);
    EXPECT_EQ(w.Sounds(17), 1u);
    // One event for each copy that takes the flag, the button's own and the master's.
    EXPECT_EQ(w.w.Count("story", {{"flag", "evs[11]"}}), 2u);
}

// The zones share flag 11 with the red button; the argument 1 leaves it as it was.
TEST_F(Objetos, TheZonesSetFlagElevenWithZeroOnly) {
    Maestra().EventosTR(1);
    EXPECT_FALSE(Maestra().evs[11]);
    Maestra().EventosTR(0);
    EXPECT_TRUE(Maestra().evs[11]);
}

TEST_F(Objetos, TheArcadeMachinesMoveEveryTimeAndSetNoFlag) {
    De("Arcade1").Eventos("Arcade_Move1");
    De("Arcade1").Eventos("Arcade_Move1");
    De("Arcade1").Eventos("Arcade_Move2");
    EXPECT_TRUE(Animador("Arcade1").GetBool("Arcade2"));
    EXPECT_TRUE(Animador("Arcade1").GetBool("Arcade"));
    // The moves leave flags 9 and 10 alone, which is why they can be repeated.
    EXPECT_FALSE(De("Arcade1").evs[9] || De("Arcade1").evs[10]);
    EXPECT_EQ(w.w.Count("story"), 0u);
    De("Arcade1").evs[9] = true;
    // The earlier moves left this true. Clearing it first lets the check below see whether the
    // blocked call sets it again.
    Animador("Arcade1").SetBool("Arcade2", false);
    De("Arcade1").Eventos("Arcade_Move1");
    EXPECT_FALSE(Animador("Arcade1").GetBool("Arcade2")) << "flag 9 set in content stops it";
}

TEST_F(Objetos, ACopyWithoutAnAudioSourceIsNoFaultAndOneWithItPlaysAtHalf) {
    // The building already holds copies without an AudioSource, such as Suelto, so a fault for a
    // missing one would show here.
    EXPECT_EQ(w.Faults(), 0u);
    EXPECT_FLOAT_EQ(w.Obj("ConAudio").GetComponent<engine::AudioSource>()->volume, 0.5f);
    De("Suelto").DestruirTalisman();
    // The removal is checked after a frame has run.
    w.w.Frames(1);
    EXPECT_FALSE(Visible("Suelto"));
}

TEST_F(Objetos, AHandObjectHiddenIsFoundNoMoreAndShownItGetsItsName) {
    auto& mano = *w.Obj("Mano").GetComponent<mireva::ObjetosManager>();
    // Number 1 is Martillo, which starts in play. Hiding it must send no name, as the zero count
    // after 0.2 s shows.
    mano.ATCObjeto(1, false);
    EXPECT_FALSE(Visible("Martillo"));
    w.w.Seconds(0.2);
    EXPECT_EQ(w.w.Count("object_event"), 0u);
    mano.ATCObjeto(0, true);
    w.w.Seconds(0.2);
    // The name sent is "HCMano" while the object is called HC, so the two fields are matched
    // separately.
    EXPECT_EQ(w.w.Count("object_event", {{"name", "HCMano"}, {"object", "HC"}}), 1u);
    EXPECT_EQ(w.w.Count("story"), 0u) << "the name has no event";
    EXPECT_EQ(w.Faults(), 0u);
}

}  // namespace
