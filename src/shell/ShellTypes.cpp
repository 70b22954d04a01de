/*
 * Binds text names to the members of the shell's components, so that their fields and operations
 * can be reached by name. Each type is added to the registry once, and the calls chained on its
 * builder attach fields (data members) and operations (methods). The two faders share a helper for
 * their common fields, and the main menu's long table has a function of its own. A name and its
 * member are tied only by the line that lists them, so a renamed member keeps its old text name
 * until the string is changed too.
 */
#include "shell/ShellTypes.h"

#include "engine/core/Content.h"
#include "engine/core/Registry.h"
#include "shell/ATCObjs.h"
#include "shell/Anuncios.h"
#include "shell/EscenaManager.h"
#include "shell/EventoTR.h"
#include "shell/Fade.h"
#include "shell/FadeMenu.h"
#include "shell/GameConf.h"
#include "shell/InicioCarga.h"
#include "shell/LevelExpectations.h"
#include "shell/MainMenu.h"
#include "shell/Master.h"
#include "shell/Menu_Game.h"
#include "shell/PlayerManager.h"
#include "shell/Sandbox.h"
#include "shell/ZonaSandbox.h"

namespace mireva {

namespace {
// The fields both faders share; `T` is Fade or FadeMenu.
template <class T>
engine::TypeBuilder<T>& FundidoFields(engine::TypeBuilder<T>& type) {
    // `type` depends on `T`, so the word `template` is needed for `Field<` to be read as a
    // template call and not as a comparison. Returning the builder lets the caller go on chaining
    // the fields only its own type has.
    return type.template Field<engine::ObjectRef>("fadeimage", &T::fadeimage)
        .template Field<bool>("isInTransition", &T::isInTransition)
        .template Field<float>("transition", &T::transition)
        .template Field<bool>("isShowing", &T::isShowing)
        .template Field<float>("duration", &T::duration);
}
}  // namespace

namespace {
// The eight button handlers are registered as operations. The timed routines and the text setters
// are not, and of the public fields only `audio`, a list of plain pointers, is left out. Some
// names are close: `continuartxt` and `continuarTXT` are two fields that differ only in case, so
// the strings must keep the exact spelling.
void RegisterMainMenu(engine::Registry& registry) {
    registry.Add<MainMenu>("MainMenu")
        .Field("idioma", &MainMenu::idioma)
        .Field("jugar", &MainMenu::jugar)
        .Field("exit", &MainMenu::exit)
        .Field("menuAtc", &MainMenu::menuAtc)
        .Field("controlsATC", &MainMenu::controlsATC)
        .Field("warEnd", &MainMenu::warEnd)
        .Field("idiomaElegido", &MainMenu::idiomaElegido)
        .Field("continuar", &MainMenu::continuar)
        .Field("logopas", &MainMenu::logopas)
        .Field("linkAtc", &MainMenu::linkAtc)
        .Field("playbtn", &MainMenu::playbtn)
        .Field("exitbtn", &MainMenu::exitbtn)
        .Field("quorvaneTitulo", &MainMenu::quorvaneTitulo)
        .Field("fadeImg", &MainMenu::fadeImg)
        .Field("introtxt", &MainMenu::introtxt)
        .Field("continuartxt", &MainMenu::continuartxt)
        .Field("controlstxt", &MainMenu::controlstxt)
        .Field("controlestexto1", &MainMenu::controlestexto1)
        .Field("controlestexto2", &MainMenu::controlestexto2)
        .Field("warning", &MainMenu::warning)
        .Field("spanish", &MainMenu::spanish)
        .Field("english", &MainMenu::english)
        .Field("demoTxt", &MainMenu::demoTxt)
        .Field("continuarBtn", &MainMenu::continuarBtn)
        .Field("regresarBtn", &MainMenu::regresarBtn)
        .Field("playAndroid", &MainMenu::playAndroid)
        .Field("gm", &MainMenu::gm)
        .Field("FPSobj", &MainMenu::FPSobj)
        .Field("balasPsOBJ", &MainMenu::balasPsOBJ)
        .Field("warningTxt", &MainMenu::warningTxt)
        .Field("monologoTxt", &MainMenu::monologoTxt)
        .Field("continuarTXT", &MainMenu::continuarTXT)
        .Field("controlesTXT", &MainMenu::controlesTXT)
        .Field("regresarTxt", &MainMenu::regresarTxt)
        .Field("playATxt", &MainMenu::playATxt)
        .Op("English", &MainMenu::English)
        .Op("Spanish", &MainMenu::Spanish)
        .Op("Jugar", &MainMenu::Jugar)
        .Op("Controles", &MainMenu::Controles)
        .Op("CerrarCreditos", &MainMenu::CerrarCreditos)
        .Op("Exit", &MainMenu::Exit)
        .Op("LinkPC", &MainMenu::LinkPC)
        .Op("ContinuarEventos", &MainMenu::ContinuarEventos);
}
}  // namespace

void RegisterShellTypes(engine::Registry& registry) {
    // The check is handed over as a function to be called with the content library and the error
    // list. It captures nothing, so it does not depend on anything local to this call. Problems
    // are meant for `errors`, which lets one run gather several.
    registry.AddContentCheck([](engine::ContentLibrary& content, std::vector<engine::ContentError>& errors) {
        CheckLevelExpectations(content.Dir(), errors);
    });
    registry.Add<Master>("Master")
        .Field("ui", &Master::ui)
        .Field("player", &Master::player)
        .Field("pisoPer", &Master::pisoPer)
        .Field("linteraObj", &Master::linteraObj)
        .Op("IniciarJuego", &Master::IniciarJuego);
    registry.Add<Anuncios>("Anuncios")
        .Field("appID", &Anuncios::appID)
        .Field("anuncioID", &Anuncios::anuncioID)
        .Op("MostrarAD", &Anuncios::MostrarAD)
        .Op("SolicitarAd", &Anuncios::SolicitarAd);
    registry.Add<GameConf>("GameConf").Field("idioma", &GameConf::idioma).Op("SetIdioma", &GameConf::SetIdioma);
    // Only the body reference is registered. Which manager counts as the newest is settled in its
    // `Awake`, not through a field.
    registry.Add<PlayerManager>("PlayerManager").Field("player", &PlayerManager::player);
    registry.Add<ATCObjs>("ATCObjs")
        .Field("patio", &ATCObjs::patio)
        .Field("salonP1", &ATCObjs::salonP1)
        .Field("piso2", &ATCObjs::piso2);

    // The builder gets a name because FundidoFields takes it by non-const reference, which a
    // temporary could not bind to.
    auto fade = registry.Add<Fade>("Fade");
    FundidoFields(fade);
    auto fadeMenu = registry.Add<FadeMenu>("FadeMenu");
    // FadeMenu's own fields and operations continue the chain that the shared ones began. Fade
    // stops at the shared fields and registers no operation.
    FundidoFields(fadeMenu)
        .Field("startG", &FadeMenu::startG)
        .Field("Player", &FadeMenu::Player)
        .Field("Termino", &FadeMenu::Termino)
        .Op("IniciarIntro", &FadeMenu::IniciarIntro)
        .Op("FadeCorto", &FadeMenu::FadeCorto)
        .Op("FadeTo", &FadeMenu::FadeTo)
        .Op("FadeBlack", &FadeMenu::FadeBlack);

    // `Player` and `player` are separate fields that differ only in case; the sensitivity
    // operation uses `player`. Writing the field `Menu_Active` sets just the flag, while the
    // operation `SetActMenu` also emits a trace event. The method `Fade`, which takes two
    // arguments, is not registered as an operation.
    registry.Add<Menu_Game>("Menu_Game")
        .Field("canvas", &Menu_Game::canvas)
        .Field("Player", &Menu_Game::Player)
        .Field("audio", &Menu_Game::audio)
        .Field("Menu_Active", &Menu_Game::Menu_Active)
        .Field("gm", &Menu_Game::gm)
        .Field("menu", &Menu_Game::menu)
        .Field("resume", &Menu_Game::resume)
        .Field("texto", &Menu_Game::texto)
        .Field("slider", &Menu_Game::slider)
        .Field("player", &Menu_Game::player)
        .Field("exit", &Menu_Game::exit)
        .Op("Pause", &Menu_Game::Pause)
        .Op("Sensibilidad", &Menu_Game::Sensibilidad)
        .Op("Exit", &Menu_Game::Exit)
        .Op("SetActMenu", &Menu_Game::SetActMenu)
        .Op("ATCPlayer", &Menu_Game::ATCPlayer)
        .Op("RevisarAudio", &Menu_Game::RevisarAudio)
        .Op("ReiniciarJuego", &Menu_Game::ReiniciarJuego);

    registry.Add<EscenaManager>("EscenaManager")
        .Field("m_Text", &EscenaManager::m_Text)
        .Op("Cargar", &EscenaManager::Cargar)
        .Op("Descargar", &EscenaManager::Descargar);
    registry.Add<EventoTR>("EventoTR").Field("triggers", &EventoTR::triggers);
    registry.Add<InicioCarga>("InicioCarga")
        .Field("camBus", &InicioCarga::camBus)
        .Field("bus", &InicioCarga::bus)
        .Field("luzBus", &InicioCarga::luzBus)
        .Field("busE", &InicioCarga::busE)
        .Field("llaves", &InicioCarga::llaves)
        .Field("posiciones", &InicioCarga::posiciones)
        .Field("cajones", &InicioCarga::cajones)
        .Op("ActivarBus", &InicioCarga::ActivarBus);
    RegisterMainMenu(registry);
    // There are no fields to fill in, since the sandbox finds its partners by object name or tag
    // when it needs them.
    registry.Add<Sandbox>("Sandbox")
        .Op("Subtitulo", &Sandbox::Subtitulo)
        .Op("Sonido", &Sandbox::Sonido)
        .Op("Cancion", &Sandbox::Cancion)
        .Op("DetenerCancion", &Sandbox::DetenerCancion)
        .Op("Fondo", &Sandbox::Fondo)
        .Op("Fundir", &Sandbox::Fundir)
        .Op("Idioma", &Sandbox::Idioma);
    // Only data is registered, because the zone acts from its trigger and not from a button. The
    // three numbers start at -1, which sends nothing, so a zone needs to set just the ones it
    // uses.
    registry.Add<ZonaSandbox>("ZonaSandbox")
        .Field("subtitulo", &ZonaSandbox::subtitulo)
        .Field("sonido", &ZonaSandbox::sonido)
        .Field("cancion", &ZonaSandbox::cancion)
        .Field("seg", &ZonaSandbox::seg)
        .Field("componente", &ZonaSandbox::componente)
        .Field("operaciones", &ZonaSandbox::operaciones);
}

}  // namespace mireva
