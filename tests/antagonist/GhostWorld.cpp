/*
 * Builds a small playable scene around the ghost and the player and starts it, so that tests can
 * drive the real components and read the event log. A GhostWorldSetup is turned into scene text
 * and a ghost template, which the constructor hands to the TestWorld `w`. It then fills the
 * directory of `w` with animation files and silent sounds, which has to happen before Start.
 * Afterwards tests reach objects by name, and TimeOf and ExpectTimeline search the log for events
 * by kind and fields. PatrolPoint and Wall produce JSON objects in the scene's own format.
 */
#include "antagonist/GhostWorld.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace test {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The game's content folder is only read here; what a test needs is copied into the directory of
// its own world.
const fs::path kContent = MIREVA_DEFAULT_CONTENT_DIR;

// A group of hearts as the director expects of its template: tagged "Corazones".
constexpr const char* kCorazones =
    R"({"objects": [{"name": "Corazones", "tag": "Corazones", "children": [{"name": "Corazon1"}]}]})";

json Vec(glm::vec3 v) { return json::array({v.x, v.y, v.z}); }

// The braces decide the JSON type: a list whose elements are all pairs starting with a string
// becomes an object, anything else an array. So {{"type", "Text"}} is one component, and another
// pair of braces around such objects makes the component list.
json Label(const std::string& name) {
    return {{"name", name}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}};
}

// A file that cannot be opened comes back as an empty string; no error is raised here.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string SceneText(const GhostWorldSetup& setup) {
    // The values refer to objects by name, so renaming one of the marks below means changing it
    // here too.
    json eventos = {{"type", "Eventos"},     {"gm", "MasterOBJ"},          {"pos", "MarcaMireva"},
                    {"pos1", "MarcaJugador"}, {"pos3", "MarcaTalismanes"}, {"pos4", "MarcaCorazones"},
                    {"pos5", "MarcaFinal"},   {"mireva1Pos", "MarcaMirevas"}, {"mireva", "Mireva"},
                    {"talismanesPref", "Talismanes"}, {"corazonesPref", "Corazones"},
                    {"player", "Player"},     {"FPSobj", "Player"},         {"ui", "Canvas"}};
    // update() replaces keys that exist and adds new ones, so a test can change a single field and
    // keep the others.
    eventos.update(setup.eventos);
    json eventoObjetos = {{"type", "EventoObjetos"}, {"gm", "MasterOBJ"}, {"vhsImg", "Canvas/Cintas"},
                          {"num1", "Canvas/Cintas/Num1"}, {"num2", "Canvas/Cintas/Num2"}};
    eventoObjetos.update(setup.eventoObjetos);
    // All 19 entries name the same clip, so in the log a sound is told apart by its number.
    json sonidos = json::array();
    for (int i = 0; i < 19; ++i) sonidos.push_back("silencio");
    // eventoObjetos and eventos are copied into this object, so the overrides above have to be
    // applied before it is built.
    json master = {
        {"name", "MasterOBJ"},
        {"tag", "Master"},
        {"components",
         {{{"type", "AudioSource"}, {"loop", true}},
          {{"type", "AudioSource"}},
          {{"type", "AudioSource"}},
          {{"type", "AudioSource"}},
          {{"type", "EfectosSonido"}, {"sonidos", sonidos}},
          {{"type", "Musica"},
           {"cancion_01", "silencio"},
           {"cancion_02", "silencio"},
           {"cancion_03", "silencio"},
           {"cancion_04", "silencio"},
           {"cancion_05", "silencio"}},
          {{"type", "Subtitulos"},
           {"subtitulo", "Canvas/Subtitulo"},
           {"textJuego", "Canvas/TextJuego"},
           {"fin", "Canvas/Fin"},
           {"num1", "Canvas/Num1"},
           {"cnum1", "Canvas/CNum1"}},
          {{"type", "FPSPlayer"}, {"Player", "Player"}},
          {{"type", "Fade"}, {"fadeimage", "Canvas/Fader"}},
          {{"type", "GameConf"}},
          eventoObjetos,
          {{"type", "Inventario"},
           {"gm", "MasterOBJ"},
           {"talismanBtn", "Canvas/BotonTalisman"},
           {"corazonesObj", "CorazonesOBJ"}},
          eventos}}};
    // "Cintas" and "BotonTalisman" start inactive; the master's components refer to them by their
    // full path from the canvas.
    json canvas = {{"name", "Canvas"},
                   {"components", {{{"type", "Canvas"}}}},
                   {"children",
                    {Label("Subtitulo"), Label("TextJuego"), Label("Fin"), Label("Num1"), Label("CNum1"),
                     {{"name", "Fader"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}},
                     {{"name", "Cintas"},
                      {"active", false},
                      {"components", {{{"type", "RectTransform"}}}},
                      {"children", {Label("Num1"), Label("Num2")}}},
                     {{"name", "BotonTalisman"},
                      {"active", false},
                      {"components", {{{"type", "RectTransform"}}, {{"type", "Button"}, {"role", "talisman"}}}}}}}};
    // Camera, holder and player are built from the inside out, because each is copied into its
    // parent. The nesting is what makes the path "Player/CamHolder/MainCamera" resolve.
    json camera = {{"name", "MainCamera"},
                   {"tag", "MainCamera"},
                   {"components", {{{"type", "Camara"}, {"speed", 5.0}, {"fpc", "Player"}, {"gm", "MasterOBJ"}}}}};
    json holder = {{"name", "CamHolder"},
                   {"tag", "CamHolder"},
                   {"position", {0, 1.6, 0}},
                   {"components", {{{"type", "Animator"}, {"controller", "ghost_camara_js"}}, {{"type", "CamHolder"}}}},
                   {"children", {camera}}};
    // The controller's centre at 0.9 with a height of 1.8 puts its lower end at 0, so setup.player
    // is the position of the feet.
    json player = {{"name", "Player"},
                   {"tag", "Player"},
                   {"position", Vec(setup.player)},
                   {"components",
                    {{{"type", "FirstPersonController"}, {"camera", "Player/CamHolder/MainCamera"}},
                     {{"type", "Player"}},
                     {{"type", "PlayerRC"},
                      {"fpsCam", "Player/CamHolder/MainCamera"},
                      {"player", "Player"},
                      {"talismanpr", "Talisman"},
                      {"gm", "MasterOBJ"}},
                     {{"type", "CharacterController"}, {"center", {0, 0.9, 0}}, {"radius", 0.35}, {"height", 1.8}}}},
                   {"children", {holder}}};
    // The floor is 0.2 thick and centred at -0.1, so its top lies at height 0. At 60 by 60 it
    // reaches 30 units from the origin each way, which takes in the marks below.
    json objects = {
        master,
        canvas,
        {{"name", "MenuController"}, {"tag", "Menu"}, {"components", {{{"type", "Menu_Game"}, {"gm", "MasterOBJ"}}}}},
        {{"name", "PlayerManager"}, {"components", {{{"type", "PlayerManager"}, {"player", "Player"}}}}},
        player,
        {{"name", "Suelo"},
         {"tag", "Suelo"},
         {"position", {0, -0.1, 0}},
         {"scale", {60, 0.2, 60}},
         {"components", {{{"type", "BoxCollider"}}, {{"type", "NavMeshSource"}, {"walkable", true}}}}},
        {{"name", "NavMeshSettings"},
         {"components", {{{"type", "NavMeshSettings"}, {"radius", 0.35}, {"height", 2.0}, {"climb", 0.3}}}}},
        {{"name", "Linterna"},
         {"position", Vec(setup.player + glm::vec3(0.3f, 1.4f, 0.2f))},
         {"components", {{{"type", "Linterna"}}}}},
        {{"name", "MarcaMireva"}, {"position", {-20, 0, -20}}},
        {{"name", "MarcaJugador"}, {"position", {20, 0, 20}}},
        {{"name", "MarcaTalismanes"}, {"position", {10, 0, 20}}},
        {{"name", "MarcaCorazones"}, {"position", {-10, 0, 20}}},
        {{"name", "MarcaFinal"}, {"position", {20, 0, -10}}},
        {{"name", "MarcaMirevas"}, {"position", {-20, 0, 10}}},
        {{"name", "CorazonesOBJ"}}};
    // The points stand in a row 4 units apart, from x = -26 for "PP1" to x = 26 for "PP14". With a
    // radius of 0.8 their triggers do not overlap.
    if (setup.patrolPoints)
        for (int i = 1; i <= 14; ++i) objects.push_back(PatrolPoint("PP" + std::to_string(i), {4.0f * float(i) - 30.0f, 0, -25}));
    for (const json& extra : setup.objects) objects.push_back(extra);
    // Without the ghost there is no object named "Mireva", and Conejo() and Rayo() throw through
    // Obj.
    if (setup.withGhost) {
        objects.push_back({{"name", "Mireva"}, {"template", "Mireva"}, {"position", Vec(setup.ghost)}});
    }
    return json{{"objects", objects}}.dump();
}

// The game's own Mireva template, with a test's ConejoPatrol fields laid over it.
std::string GhostTemplate(const GhostWorldSetup& setup) {
    std::string text = ReadFile(kContent / "templates" / "Mireva.json");
    // Without overrides the file's text is passed on unchanged.
    if (setup.conejo.empty()) return text;
    // The last argument lets the parser skip comments in the template, and the one before it makes
    // malformed JSON throw.
    json doc = json::parse(text, nullptr, true, true);
    // Looks at the components of the first object in the template and changes just the
    // ConejoPatrol ones, keeping the fields the test does not name.
    for (json& component : doc["objects"][0]["components"])
        if (component["type"] == "ConejoPatrol") component.update(setup.conejo);
    return doc.dump();
}

void WriteSilence(const fs::path& path) {
    // 16-bit mono PCM, 8 kHz, 80 samples of silence.
    const uint32_t samples = 80, rate = 8000, dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Writes the bytes as they lie in memory. WAV numbers are little-endian, so this relies on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The size of what follows this field: 4 bytes for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36, plus 160 bytes of samples is 196.
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    // In order: chunk size 16, format 1 for PCM, 1 channel, 8000 samples and 16000 bytes per
    // second, 2 bytes per frame, 16 bits per sample. The 80 samples last 10 ms.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i) u16(0);
}

}  // namespace

// The template names are the ones the scene's fields use, not the file names: "Talismanes" is read
// from TalismanesSala.json.
GhostWorld::GhostWorld(const GhostWorldSetup& setup)
    : w({{"Ghost", SceneText(setup)}},
        {{"Mireva", GhostTemplate(setup)},
         {"Talisman", ReadFile(kContent / "templates" / "Talisman.json")},
         {"Talismanes", ReadFile(kContent / "templates" / "TalismanesSala.json")},
         {"MirevaAparicion", ReadFile(kContent / "templates" / "MirevaAparicion.json")},
         {"MirevaFigura", ReadFile(kContent / "templates" / "MirevaFigura.json")},
         {"Corazones", kCorazones}}) {
    // The directory is known only once `w` is built, and copy_file needs its target folder to
    // exist. A missing source file makes it throw, so the test stops here.
    fs::create_directories(w.Dir() / "animations");
    fs::create_directories(w.Dir() / "sounds");
    for (const char* controller : {"ghost_mireva", "ghost_camara_js", "apparition", "light_switch", "red_button", "arcade", "door", "heart"})
        fs::copy_file(kContent / "animations" / (std::string(controller) + ".json"),
                      w.Dir() / "animations" / (std::string(controller) + ".json"));
    for (const char* clip : {"silencio", "mine_explosion", "puerta_abrir", "puerta_cerrada"}) WriteSilence(w.Dir() / "sounds" / (std::string(clip) + ".wav"));
    // Comes last, so the files are in place when the scene starts.
    w.Start();
}

// Throws with the name instead of returning null, so a misspelt or inactive object is reported as
// such and callers can use the reference at once.
engine::GameObject& GhostWorld::Obj(const std::string& name) {
    engine::GameObject* object = E().FindByName(name);
    if (!object) throw std::runtime_error("no active object named " + name);
    return *object;
}

mireva::ConejoPatrol& GhostWorld::Conejo() { return *Obj("Mireva").GetComponent<mireva::ConejoPatrol>(); }

// Searched from the ghost downwards, as the component may sit on one of her children.
mireva::RaycastRadio& GhostWorld::Rayo() {
    return *Obj("Mireva").GetComponentInChildren<mireva::RaycastRadio>();
}

// `match` is a subset: fields it does not mention are ignored, so {"state": "patrolling"} also
// fits an event that carries a target. The first fitting event counts, and -1 means there was
// none.
double GhostWorld::TimeOf(const std::string& kind, const nlohmann::json& match, double after) const {
    for (const auto& e : w.Events()) {
        // `after` is exclusive: an event at exactly that time is skipped. An event without a kind
        // compares as an empty string instead of throwing.
        if (e.value("kind", "") != kind || e["t"].get<double>() <= after) continue;
        bool all = true;
        for (auto& [key, value] : match.items())
            if (!e.contains(key) || e[key] != value) all = false;
        if (all) return e["t"].get<double>();
    }
    return -1.0;
}

// The times in `timeline` are seconds after t0, and the entries are looked up independently of
// each other. Unlike in TimeOf, an event at t0 itself counts.
void ExpectTimeline(const TestWorld& w, double t0, const std::vector<Momento>& timeline) {
    // Two frames at 60 per second, about 0.033 s, plus a little for rounding.
    constexpr double kTolerancia = 2.0 / 60.0 + 1e-6;
    for (const Momento& m : timeline) {
        double seen = -1.0;
        for (const auto& e : w.Events()) {
            if (e.value("kind", "") != m.kind || e["t"].get<double>() < t0 - 1e-9) continue;
            bool all = true;
            for (auto& [key, value] : m.match.items())
                if (!e.contains(key) || e[key] != value) all = false;
            if (!all) continue;
            seen = e["t"].get<double>() - t0;
            // Only the first fitting event is compared, so an event that repeats needs a `match`
            // that tells the occurrences apart.
            break;
        }
        // If nothing fitted, `seen` is still -1, which is too far from any expected time of 0 or
        // later to pass.
        EXPECT_NEAR(seen, m.t, kTolerancia) << m.kind << " " << m.match.dump();
    }
}

// The trigger sphere hangs above the point: centre 2.6 and radius 0.8 make it span heights 1.8 to
// 3.4. As a trigger it reports contacts without blocking anyone.
json PatrolPoint(const std::string& name, glm::vec3 position) {
    return {{"name", name},
            {"tag", "PuntoPatrullaje"},
            {"layer", 2},
            {"position", Vec(position)},
            {"components", {{{"type", "SphereCollider"}, {"center", {0, 2.6, 0}}, {"radius", 0.8}, {"isTrigger", true}}}}};
}

// `size` is applied as the object's scale and `position` is the centre, so a wall 3 high that
// stands on the floor needs y = 1.5. It is a navigation source that cannot be walked on, so paths
// have to go round it.
json Wall(const std::string& name, glm::vec3 position, glm::vec3 size, int layer) {
    return {{"name", name},
            {"layer", layer},
            {"position", Vec(position)},
            {"scale", Vec(size)},
            {"components", {{{"type", "BoxCollider"}}, {{"type", "NavMeshSource"}, {"walkable", false}}}}};
}

}  // namespace test
