/*
 * Builds a small launch scene as JSON text, runs it in a test world and lets tests reach its
 * objects by name. The constructor hands the scene to the world, writes the sound clips it names
 * into that world's content folder and only then starts it, so the clip names in the scene and the
 * files written must change together. Objects refer to each other by name or path inside the JSON,
 * so renaming one means changing each text that points to it. The lookups for components, audio
 * sources and labels all go through Obj, and throw when something is missing.
 */
#include "shell/MasterWorld.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/ui/Text.h"
#include "shell/Master.h"

namespace gametest {

namespace {

// Key and value pairs without braces, to be placed inside a RectTransform. Anchors at opposite
// corners with size 0 fill the parent.
const char* kFullScreen = R"("anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0])";

// Gives one object whose first component is a RectTransform, followed by `components`. `extra` is
// placed before the component list and so must end with a comma, as the joystick's children do;
// `components` must not start with one.
std::string Rect(const std::string& name, const std::string& components, const std::string& extra = "",
                 const std::string& rect = kFullScreen) {
    return R"({"name": ")" + name + R"(", )" + extra + R"("components": [{"type": "RectTransform", )" + rect + "}" +
           (components.empty() ? "" : ", " + components) + "]}";
}

// Each part below is one or more complete objects without a trailing comma; the last statement
// joins them.
std::string Scene(const std::string& extra) {
    std::string sounds;
    // Gives "sfx_0", "sfx_1" and so on to "sfx_18", with a comma before each but the first. The
    // constructor writes the same 19 files.
    for (int i = 0; i < 19; ++i) sounds += (i ? ", \"sfx_" : "\"sfx_") + std::to_string(i) + "\"";
    // The order of the four audio sources matters, because Source counts them from the top: 2 and
    // 3 are the looping backgrounds, which start silent.
    std::string master = R"({"name": "MasterOBJ", "tag": "Master", "components": [
        {"type": "AudioSource", "loop": true},
        {"type": "AudioSource"},
        {"type": "AudioSource", "clip": "bg_a", "loop": true, "volume": 0},
        {"type": "AudioSource", "clip": "bg_b", "loop": true, "volume": 0},
        {"type": "Master", "ui": "UI", "player": "Player", "pisoPer": "Piso", "linteraObj": "Linterna"},
        {"type": "GameConf"},
        {"type": "Fade", "fadeimage": "Fader/Image"},
        {"type": "FPSPlayer", "Player": "Player"},
        {"type": "Subtitulos", "subtitulo": "Textos/Sub", "textJuego": "Textos/TextJuego", "fin": "Textos/Fin",
         "num1": "Textos/Num1", "cnum1": "Textos/Cnum1"},
        {"type": "Musica", "cancion_01": "song_0", "cancion_02": "song_1", "cancion_03": "song_2",
         "cancion_04": "song_3", "cancion_05": "song_4"},
        {"type": "MusicaBG"},
        {"type": "EfectosSonido", "sonidos": [)" + sounds + R"(]}]})";
    std::string textos = R"({"name": "Textos", "components": [{"type": "Canvas"}], "children": [)" +
                         Rect("Sub", R"({"type": "Text"})") + ", " + Rect("TextJuego", R"({"type": "Text"})") + ", " +
                         Rect("Fin", R"({"type": "Text"})") + ", " + Rect("Num1", R"({"type": "Text"})") + ", " +
                         Rect("Cnum1", R"({"type": "Text"})") + "]}";
    // Sort order 10 against the pause menu's 5; the image starts fully transparent.
    std::string fader = R"({"name": "Fader", "components": [{"type": "Canvas", "sortOrder": 10}], "children": [)" +
                        Rect("Image", R"({"type": "Image", "color": [0, 0, 0, 0]})") + "]}";
    // Inactive until the game master's play start shows it. The touch field covers the right half,
    // from 0.5 to 1 across, and the joystick hangs on the left edge.
    std::string ui = R"({"name": "UI", "active": false, "components": [{"type": "Canvas"}], "children": [)" +
                     Rect("Joystick", R"({"type": "Joystick"})",
                          R"("children": [{"name": "Handle", "components": [{"type": "RectTransform"}]}], )",
                          R"("anchorMin": [0, 1], "anchorMax": [0, 1], "position": [200, -200], "size": [240, 240])") +
                     ", " +
                     Rect("Touch", R"({"type": "TouchField"})", "",
                          R"("anchorMin": [0.5, 0], "anchorMax": [1, 1], "size": [0, 0])") +
                     "]}";
    // Two separate objects: the controller stays active while the canvas it opens starts inactive.
    std::string menu = R"({"name": "MenuController", "tag": "Menu", "components": [
        {"type": "Menu_Game", "canvas": "MenuCanvas", "gm": "MasterOBJ", "menu": "MenuCanvas/Panel",
         "resume": "MenuCanvas/Resume", "texto": "MenuCanvas/Texto", "player": "Player"}]},
        {"name": "MenuCanvas", "active": false, "components": [{"type": "Canvas", "sortOrder": 5}],
         "children": [{"name": "Panel"}, {"name": "Resume"}, {"name": "Texto"}]})";
    // A capsule 1.8 high with its centre at 0.9 has its lower end at the object's origin.
    std::string player = R"({"name": "Player", "tag": "Player", "active": false, "components": [
        {"type": "Control", "joystick": "UI/Joystick", "touch": "UI/Touch"},
        {"type": "CharacterController", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "FirstPersonController", "camera": "Player/Head", "walkSpeed": 2, "runSpeed": 4},
        {"type": "Player"}], "children": [{"name": "Head", "tag": "MainCamera", "position": [0, 1.6, 0]}]})";
    // "Piso" is removed at play start, so the player needs "Suelo" to stand on: a box 1 high at y
    // = -0.5, whose top is at y = 0.
    std::string rest = R"({"name": "Piso"}, {"name": "Linterna", "active": false},
        {"name": "Suelo", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]})";
    // The comma is added only when there is an `extra`, since JSON allows none after the last
    // element.
    return R"({"objects": [)" + master + ", " + textos + ", " + fader + ", " + ui + ", " + menu + ", " + player +
           ", " + rest + (extra.empty() ? "" : ", " + extra) + "]}";
}

}  // namespace

void WriteTone(const std::string& contentDir, const std::string& name, double seconds) {
    const uint32_t rate = 8000;
    const uint32_t samples = uint32_t(seconds * rate);
    std::filesystem::create_directories(contentDir + "/sounds");
    std::ofstream out(contentDir + "/sounds/" + name + ".wav", std::ios::binary);
    // Both helpers write the number as it lies in memory. WAV fields are little-endian, so this
    // relies on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // Counts the bytes after this field: 36 of header and 2 for each sample. Half a second is 4000
    // samples, so 8036 here and 8000 in the data chunk.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    // Length of the format fields that follow, up to the "data" mark.
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second, then bytes per sample, then bits per sample.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    // A sine of about 382 Hz at a quarter of full volume. The value goes through int16_t first,
    // because converting a negative double straight to an unsigned type is undefined.
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t(8000.0 * std::sin(i * 0.3))));
}

MasterWorld::MasterWorld(const std::string& extra, const std::function<void(engine::Registry&)>& registerTypes) {
    world_ = std::make_unique<test::TestWorld>(std::vector<std::pair<std::string, std::string>>{{"Launch", Scene(extra)}},
                                               test::TestWorld::Files{}, registerTypes);
    std::string dir = world_->Dir().string();
    for (int i = 0; i < 19; ++i) WriteTone(dir, "sfx_" + std::to_string(i), 0.5);
    for (int i = 0; i < 5; ++i) WriteTone(dir, "song_" + std::to_string(i), 4.0);
    WriteTone(dir, "bg_a", 2.0);
    WriteTone(dir, "bg_b", 2.0);
    world_->Start();
}

// Walks all objects and not just the active ones, so tests can look at the player or the UI before
// they are switched on. The first object of that name wins.
engine::GameObject& MasterWorld::Obj(const std::string& name) {
    for (engine::GameObject* o : E().AllObjects())
        if (o->Name() == name) return *o;
    throw std::runtime_error("no object " + name);
}

// Counts only the audio sources, in component order. An index past the last throws, and so does a
// negative one, which turns into a huge size_t.
engine::AudioSource& MasterWorld::Source(int index) {
    std::vector<engine::AudioSource*> sources;
    for (const auto& c : Obj("MasterOBJ").Components())
        if (auto* s = dynamic_cast<engine::AudioSource*>(c.get())) sources.push_back(s);
    return *sources.at(size_t(index));
}

// The text must be on the named object itself; children are not searched.
std::string MasterWorld::Label(const std::string& name) { return Get<engine::Text>(name).GetText(); }

void MasterWorld::Play() {
    Get<mireva::Master>("MasterOBJ").IniciarJuego(true);
    Frames(1);
}

}  // namespace gametest
