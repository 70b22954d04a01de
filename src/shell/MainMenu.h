#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace engine {
class AudioSource;
}

namespace mireva {

// The main menu of the menu scene "Intro": the language choice, the
// flashing-lights warning, the studio logo, the menu song and the fade-in,
// then play (the instructions, continue into the level), the credits, exit
// (the application quits 3 s later) and the PC version's web page. Timed
// routines and guarded buttons drive it; every text exists in both languages.
// Once play (or exit) is pressed, the intro's later steps do nothing: no
// warning, logo, menu song, fade-in or menu buttons come over the play sequence.
class MainMenu : public engine::Component {
public:
    std::vector<engine::AudioSource*> audio;
    int idioma = 0;  // 0 English, anything else Spanish
    bool jugar = false;
    bool exit = false;
    bool menuAtc = false;
    bool controlsATC = false;
    bool warEnd = false;
    bool idiomaElegido = false;
    bool continuar = false;
    bool logopas = false;
    bool linkAtc = false;
    engine::ObjectRef playbtn, exitbtn;
    engine::ObjectRef quorvaneTitulo;  // the studio logo
    engine::ObjectRef fadeImg;
    engine::ObjectRef introtxt;
    engine::ObjectRef continuartxt;
    engine::ObjectRef controlstxt;  // the credits button "Controls"
    engine::ObjectRef controlestexto1, controlestexto2;
    engine::ObjectRef warning;
    engine::ObjectRef spanish, english;
    engine::ObjectRef demoTxt;
    engine::ObjectRef continuarBtn;
    engine::ObjectRef regresarBtn;
    engine::ObjectRef playAndroid;  // the PC-version button "PlayAndroid"
    engine::ObjectRef gm;
    engine::ObjectRef FPSobj, balasPsOBJ;
    engine::ObjectRef warningTxt, monologoTxt, continuarTXT, controlesTXT, regresarTxt, playATxt;  // text labels

    // Lays the menu's texts out ahead on their labels, in both languages.
    void Awake() override;
    void Start() override;

    // Buttons.
    void English();
    void Spanish();
    void Jugar();
    void Controles();
    void CerrarCreditos();
    void Exit();
    void LinkPC();
    void ContinuarEventos();

    // Timed routines.
    engine::Routine DesactivarBotonoes();
    engine::Routine ActivarBotonoes();
    engine::Routine ATCIdiomas();
    engine::Routine ATCBotonoesIdioma();
    engine::Routine Warning(int iOpc, bool bOpc);
    engine::Routine QuorvaneGO(int iOpc, bool bOpc);
    engine::Routine FadeIMG();
    engine::Routine Intro(int iOpc, int iSeg);
    engine::Routine RestrasoAcciones(int iOpc, int seg);

    // The menu's song commands, through `gm`. (Its fade to black is issued from
    // the scene manager, which outlives the menu scene it is about to unload.)
    void EnviarMusica(int opc, int seg);
    void DetenerMusica(int seg);

    void SetTextosMenus();
    void SetWarningTXT();
    void SetMonologoTXT();
    void SetContinuarTXT();
    void SetControlesTXT();

private:
    void Elegir(int opc);
    // Shows or hides the objects of these fields; an unset one is a content fault and stops there.
    bool Mostrar(std::initializer_list<const engine::ObjectRef*> objetos, bool visible);
    void Escribir(const engine::ObjectRef& etiqueta, const std::string& texto);
    // The first text label among the children of the button named `boton`.
    void EscribirBoton(const char* boton, const std::string& texto);
    void Paso(const char* paso);  // traces a step of the menu's sequence
};

}  // namespace mireva
