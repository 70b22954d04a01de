/*
 * Drives the main menu as a chain of timed routines: buttons and languages appear, a language
 * press starts the warning, the logo and the intro fade, Play leads through the instructions to
 * the level load, and Exit leads to quitting. The routines start one another and share flags; the
 * intro ones test `jugar` after their waits, so Play or Exit cuts them short. Objects are switched
 * through Mostrar, texts are written through Escribir and EscribirBoton, and Paso reports the
 * steps to the trace.
 */
#include "shell/MainMenu.h"

#include "audio/Subtitulos.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "shell/DelayedCommands.h"
#include "shell/EscenaManager.h"
#include "shell/FadeMenu.h"
#include "shell/GameConf.h"
#include "shell/TextosMenu.h"

namespace mireva {

using TextosMenu::Etiqueta;

namespace {
// Searches depth-first below the object and returns null if nothing is found. A Text on the object
// itself is not considered, and a child's own label comes before those further down.
engine::Text* PrimeraEtiqueta(const engine::GameObject& object) {
    for (engine::GameObject* child : object.Children()) {
        if (auto* text = child->GetComponent<engine::Text>()) return text;
        if (auto* text = PrimeraEtiqueta(*child)) return text;
    }
    return nullptr;
}

// The buttons whose first label shows a menu text: by name, by field and the text.
struct BotonTexto {
    const char* nombre;
    // A pointer to member keeps the table constant; Awake applies it to its instance with
    // `this->*`, while SetTextosMenus goes by `nombre`.
    engine::ObjectRef MainMenu::*boton;
    Etiqueta etiqueta;
};
constexpr BotonTexto kBotones[] = {{"Play", &MainMenu::playbtn, Etiqueta::Jugar},
                                   {"Controls", &MainMenu::controlstxt, Etiqueta::Creditos},
                                   {"Exit", &MainMenu::exitbtn, Etiqueta::Salir},
                                   {"PlayAndroid", &MainMenu::playAndroid, Etiqueta::JugarPC}};

void Prever(engine::GameObject* object, const std::string& texto) {
    if (auto* text = object ? object->GetComponent<engine::Text>() : nullptr) text->Foresee(texto);
}
}  // namespace

// Hands the labels their texts in both languages, 0 and 1, because the choice comes later. Missing
// objects or labels are passed over without a fault here.
void MainMenu::Awake() {
    for (int opc : {0, 1}) {
        Prever(warningTxt.get(), TextosMenu::Advertencia(opc));
        Prever(monologoTxt.get(), TextosMenu::Monologo(opc));
        Prever(continuarTXT.get(), TextosMenu::Boton(Etiqueta::Continuar, opc));
        Prever(controlesTXT.get(), TextosMenu::Creditos(opc));
        Prever(regresarTxt.get(), TextosMenu::Boton(Etiqueta::Volver, opc));
        for (const BotonTexto& b : kBotones)
            if (engine::GameObject* object = (this->*b.boton).get())
                if (engine::Text* label = PrimeraEtiqueta(*object)) label->Foresee(TextosMenu::Boton(b.etiqueta, opc));
    }
}

void MainMenu::Start() {
    TomarMaster(*this, gm);
    // Cleared first, so the list holds each of the object's audio sources once even if it was
    // filled before.
    audio.clear();
    for (const auto& c : gameObject().Components())
        if (auto* source = dynamic_cast<engine::AudioSource*>(c.get())) audio.push_back(source);
    Paso("created");
    // An unset object ends Start here, and neither of the timed routines begins.
    if (!Mostrar({&quorvaneTitulo, &introtxt, &continuartxt, &controlstxt, &controlestexto1, &controlestexto2,
                  &spanish, &english, &warning, &demoTxt, &continuarBtn},
                 false))
        return;
    StartRoutine(DesactivarBotonoes());
    StartRoutine(ATCIdiomas());
}

// ---------------------------------------------------------------- the intro

engine::Routine MainMenu::DesactivarBotonoes() {
    co_await Wait(1);
    if (jugar) co_return;
    if (!Mostrar({&playbtn, &exitbtn, &controlstxt}, false)) co_return;
    Paso("buttons_hidden");
    StartRoutine(ActivarBotonoes());
}

engine::Routine MainMenu::ActivarBotonoes() {
    // Added to the 1 s wait before the buttons are hidden, this brings them back 16 s after Start.
    co_await Wait(15);
    if (jugar) co_return;
    if (!Mostrar({&playbtn, &exitbtn, &controlstxt, &demoTxt}, true)) co_return;
    Paso("buttons_shown");
    SetTextosMenus();
}

engine::Routine MainMenu::ATCIdiomas() {
    co_await Wait(4);
    if (jugar) co_return;
    if (!Mostrar({&spanish, &english}, true)) co_return;
    Paso("languages_shown");
}

void MainMenu::English() {
    // The first press decides: the flag is not cleared here, so later presses of either language
    // button do nothing.
    if (!idiomaElegido) Elegir(0);
}

void MainMenu::Spanish() {
    if (!idiomaElegido) Elegir(1);
}

void MainMenu::Elegir(int opc) {
    idioma = opc;
    idiomaElegido = true;
    Paso(opc == 0 ? "english" : "spanish");
    StartRoutine(ATCBotonoesIdioma());
}

// The language reaches the game 1 s after the press (the menu's own copy is set at once).
// After play only the language passes on: the warning, logo and fade-in stay away.
engine::Routine MainMenu::ATCBotonoesIdioma() {
    co_await Wait(1);
    if (!Mostrar({&spanish, &english}, false)) co_return;
    if (!jugar) {
        // Counted from the language press, the warning shows at 1 + 3 = 4 s and goes at 8 s; the
        // logo shows at 9 s and goes at 12 s.
        StartRoutine(Warning(3, true));
        StartRoutine(FadeIMG());
    }
    auto* conf = gm ? Need<GameConf>(gm.get()) : nullptr;
    if (!conf) co_return;
    conf->SetIdioma(idioma);
    if (!jugar) {
        auto* fader = FindComponentByName<FadeMenu>("FadeManager");
        if (!fader) co_return;
        fader->IniciarIntro();
    }
    // Reached only if GameConf and, before play, the fader were found; otherwise the subtitles
    // keep their former language.
    auto* subs = Need<Subtitulos>(gm.get());
    if (!subs) co_return;
    subs->idioma = idioma;
    Paso("language_set");
}

// Handles both halves of the warning: with `bOpc` true it shows it and schedules its own second
// run with false, which hides it 4 s later. The logo is scheduled from the same moment, 1 s behind
// the hiding.
engine::Routine MainMenu::Warning(int iOpc, bool bOpc) {
    co_await Wait(iOpc);
    if (jugar) co_return;
    if (bOpc) {
        if (!Mostrar({&warning}, true)) co_return;
        SetWarningTXT();
        Paso("warning_shown");
        if (!warEnd) {
            StartRoutine(Warning(4, false));
            StartRoutine(QuorvaneGO(5, true));
        }
    } else {
        if (!Mostrar({&warning}, false)) co_return;
        warEnd = true;
        Paso("warning_hidden");
    }
}

engine::Routine MainMenu::QuorvaneGO(int iOpc, bool bOpc) {
    co_await Wait(iOpc);
    if (jugar) co_return;
    if (bOpc) {
        if (!Mostrar({&quorvaneTitulo}, true)) co_return;
        Paso("logo_shown");
        if (!logopas) StartRoutine(QuorvaneGO(3, false));
    } else if (!logopas) {
        if (!Mostrar({&quorvaneTitulo}, false)) co_return;
        Paso("logo_hidden");
        EnviarMusica(3, 1);
        // Set once the logo is hidden, so a further run with `bOpc` false neither hides it nor
        // sends the music again.
        logopas = true;
    }
}

engine::Routine MainMenu::FadeIMG() {
    co_await Wait(17);
    if (jugar) co_return;
    if (!Mostrar({&fadeImg}, false)) co_return;
    Paso("fade_img_hidden");
}

// ---------------------------------------------------------------- the buttons

// Play also hides a warning or logo still showing: nothing of the intro stays over the instructions.
void MainMenu::Jugar() {
    if (jugar) return;
    jugar = true;
    controlsATC = true;
    Paso("play");
    if (!Mostrar({&fadeImg}, true) || !Mostrar({&warning, &quorvaneTitulo}, false)) return;
    // Set only after the objects above were found, so Exit still responds if one of them was not
    // set.
    exit = true;
    auto* fader = FindComponentByName<FadeMenu>("FadeManager");
    if (!fader) return;
    // The fader drops this request while its intro gate is shut; the instructions follow either
    // way.
    fader->FadeCorto();
    // The instructions show 3 s after Play, and the continue button 3 s after them.
    StartRoutine(Intro(1, 3));
}

engine::Routine MainMenu::Intro(int iOpc, int iSeg) {
    co_await Wait(iSeg);
    if (iOpc == 1) {
        if (!Mostrar({&introtxt}, true)) co_return;
        SetMonologoTXT();
        Paso("instructions_shown");
        StartRoutine(Intro(2, 3));
    } else if (iOpc == 2) {
        if (!Mostrar({&continuarBtn}, true)) co_return;
        SetContinuarTXT();
        menuAtc = true;
        Paso("continue_shown");
    }
}

void MainMenu::ContinuarEventos() {
    if (continuar) return;
    continuar = true;
    Paso("continue");
    // Started before the objects are hidden, so an unset label raises a fault without holding back
    // the level load.
    StartRoutine(RestrasoAcciones(1, 3));
    if (!Mostrar({&introtxt, &continuarBtn}, false)) return;
    DetenerMusica(1);
}

engine::Routine MainMenu::RestrasoAcciones(int iOpc, int seg) {
    co_await Wait(seg);
    auto* escenas = FindComponentByName<EscenaManager>("EscenaManager");
    if (!escenas) co_return;
    switch (iOpc) {
        case 1:
            Paso("level_loading");
            escenas->Cargar("Arcade");
            // The menu's unload is timed, not tied to the end of the background load: it comes 2 s
            // after the load request, 5 s after the continue press.
            StartRoutine(RestrasoAcciones(3, 2));
            break;
        case 2:
            Paso("quit");
            engine().GetTrace().Emit("quit_requested", {{"after", seg}});
            engine().RequestQuit();
            break;
        case 3:
            // The scene manager carries the fade: the menu is gone before a wait of 0 s ends.
            Paso("menu_unloading");
            Comandos::Fade(*escenas, Destino::Referencia(gm), true, 0.0f, 0.3f);
            escenas->Descargar("Intro");
            break;
        default: break;
    }
}

void MainMenu::Exit() {
    if (exit) return;
    // Stops the pending intro routines at their next test and makes Play do nothing during the 3 s
    // before quitting.
    jugar = true;
    exit = true;
    controlsATC = true;
    Paso("exit");
    StartRoutine(RestrasoAcciones(2, 3));
}

void MainMenu::Controles() {
    // The flag is set while the credits are open and cleared by CerrarCreditos. Play and Exit set
    // it too, so the credits cannot be opened after either.
    if (controlsATC) return;
    controlsATC = true;
    Paso("credits");
    if (!Mostrar({&playbtn, &exitbtn, &controlstxt}, false) || !Mostrar({&controlestexto1, &controlestexto2}, true))
        return;
    SetControlesTXT();
    if (!Mostrar({&regresarBtn}, true)) return;
    Mostrar({&playAndroid}, false);
}

void MainMenu::CerrarCreditos() {
    controlsATC = false;
    Paso("credits_closed");
    if (!Mostrar({&controlestexto1, &controlestexto2, &regresarBtn}, false)) return;
    Mostrar({&playbtn, &exitbtn, &controlstxt, &playAndroid}, true);
}

void MainMenu::LinkPC() {
    if (linkAtc) return;
    Paso("pc_version");
    // The address comes from the settings; without it a fault is raised and no page is opened.
    const std::string* address = engine().GetSettings().Find("pcUrl");
    if (!address) {
        Fault("no setting \"pcUrl\" (content/settings.json) for the PC version's web page");
        return;
    }
    engine().OpenUrl(*address);
}

// ---------------------------------------------------------------- commands and texts

void MainMenu::EnviarMusica(int opc, int seg) {
    Comandos::EnviarMusica(*this, Destino::Referencia(gm), opc, float(seg));
}

void MainMenu::DetenerMusica(int seg) { Comandos::DetenerMusica(*this, Destino::Referencia(gm), float(seg)); }

void MainMenu::SetTextosMenus() {
    // The buttons are looked up by object name, not by the fields Awake uses, so the names in the
    // scene must match the table.
    for (const BotonTexto& b : kBotones) EscribirBoton(b.nombre, TextosMenu::Boton(b.etiqueta, idioma));
}

void MainMenu::SetWarningTXT() { Escribir(warningTxt, TextosMenu::Advertencia(idioma)); }
void MainMenu::SetMonologoTXT() { Escribir(monologoTxt, TextosMenu::Monologo(idioma)); }
void MainMenu::SetContinuarTXT() { Escribir(continuarTXT, TextosMenu::Boton(Etiqueta::Continuar, idioma)); }

void MainMenu::SetControlesTXT() {
    Escribir(controlesTXT, TextosMenu::Creditos(idioma));
    Escribir(regresarTxt, TextosMenu::Boton(Etiqueta::Volver, idioma));
}

// Works through the list in order and stops at the first unset reference: objects before it are
// already switched, those after it are untouched. The false result tells the caller to end its
// step.
bool MainMenu::Mostrar(std::initializer_list<const engine::ObjectRef*> objetos, bool visible) {
    for (const engine::ObjectRef* ref : objetos) {
        engine::GameObject* object = ref->get();
        if (!object) {
            Fault(std::string("an object to ") + (visible ? "show" : "hide") + " is not set");
            return false;
        }
        object->SetActive(visible);
    }
    return true;
}

void MainMenu::Escribir(const engine::ObjectRef& etiqueta, const std::string& texto) {
    // An unset reference raises the fault below; a set object goes through Need, and nothing is
    // written if that returns null.
    if (auto* text = etiqueta ? Need<engine::Text>(etiqueta.get()) : nullptr) text->SetText(texto);
    else if (!etiqueta) Fault("a text label is not set");
}

void MainMenu::EscribirBoton(const char* boton, const std::string& texto) {
    engine::GameObject* object = FindByName(boton);
    if (!object) return;
    // Uses the same search as Awake, so the text lands on the label prepared there when name and
    // field mean the same button.
    engine::Text* label = PrimeraEtiqueta(*object);
    if (!label) {
        Fault(std::string("the button \"") + boton + "\" has no text label among its children");
        return;
    }
    label->SetText(texto);
}

// Each call emits one "menu" event, so the trace shows the order in which presses and timed steps
// took effect.
void MainMenu::Paso(const char* paso) { engine().GetTrace().Emit("menu", {{"step", paso}}); }

}  // namespace mireva
