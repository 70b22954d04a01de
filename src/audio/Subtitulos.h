#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// Every on-screen line of the game by number (0..14) in the chosen language:
// thoughts, taunts, the two item counters and the end titles. A line is shown
// at once and cleared by a timer of its own; timers are never cancelled, so
// the earliest running timer clears whatever line shows when it ends.
class Subtitulos final : public engine::Component {
public:
    engine::ObjectRef subtitulo;  // the subtitle line, the only label the timers clear
    engine::ObjectRef textJuego;
    engine::ObjectRef fin;
    engine::ObjectRef num1;   // cassette counter
    engine::ObjectRef cnum1;  // heart counter
    int segundos = 0;         // display time of the last text line shown
    int isub = 0;
    int idioma = 0;           // 0 English, anything else Spanish
    bool subACT = false;
    bool subBlock = false;    // while set, showing a line starts no clearing timer

    // Lays every line and count the labels may show out ahead, in both languages.
    void Awake() override;
    void ImprimirSubTitulo(int iSub);
    void ImprimirSubTituloEng(int iSub) { Imprimir(iSub, false); }
    void ImprimirSubTituloSpa(int iSub) { Imprimir(iSub, true); }
    void SetIdioma(int opc) { idioma = opc; }
    void MandarSubBorrar(int seg) { StartRoutine(BorrarSubtitulo(seg)); }
    void BorrarSubs();
    void DesbloquearSubs() { subBlock = false; }
    void ActivarPlayerOp(int seg) { StartRoutine(ActivarPlayer(seg)); }

    engine::Routine SubRetraso(int sub, int seg);
    engine::Routine SubContinuo(int seg, int sub);
    engine::Routine ActivarPlayer(int seg);
    engine::Routine BorrarSubtitulo(int iSeg);
    engine::Routine DesactivarSub(int iSeg);

private:
    void Imprimir(int iSub, bool spanish);
    // Writes `text` to a label; false after a content fault.
    bool Escribir(const engine::ObjectRef& label, const char* labelName, int number, std::string_view text);
    // Writes an inventory count to its counter label; false after a content fault.
    bool EscribirContador(const char* item);
};

}  // namespace mireva
