/*
 * Shows numbered lines on five text labels in one of two languages. A number picks a row of
 * kLineas, which gives the label, the texts and the seconds; Imprimir writes the text through
 * Escribir, or goes through EscribirContador for the two counters, whose values come from the
 * object tagged Master. It then starts a timer routine that empties the subtitle label. The
 * routines know nothing of one another and meet only in the labels and in shared fields such as
 * segundos and subBlock.
 */
#include "audio/Subtitulos.h"

#include <array>

#include "audio/ContadorObjetos.h"
#include "engine/core/CallOperation.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace mireva {

namespace {

// The values index the labels arrays in Awake and Imprimir, so the order here and in both arrays
// must stay the same.
enum class Etiqueta { Subtitulo, TextJuego, Fin, Num1, Cnum1 };

// One numbered line: its label, display seconds and texts per language.
struct Linea {
    Etiqueta etiqueta;
    int segundosEng;
    int segundosSpa;
    const char* eng;  // null for the counters
    const char* spa;
};

// clang-format off
const std::array<Linea, 15> kLineas = {{
    {Etiqueta::TextJuego, 3, 3,
     "Has derrotado a Mireva, ella ya no te perseguira... por ahora.",
     "Has derrotado a Mireva, ella ya no te perseguira... por ahora."},
    {Etiqueta::Fin, 5, 6, "END", "FIN"},
    {Etiqueta::Fin, 5, 5, "YOU ARE DEAD", "Haz Muerto"},
    {Etiqueta::Subtitulo, 3, 3, "Ok, let's turn on the lights first.", "Ok, encendamos las luces primero."},
    {Etiqueta::Subtitulo, 3, 3, "Okay. Now let's find the VHS tapes.", "Ahora busquemos las cintas de VHS."},
    {Etiqueta::Subtitulo, 7, 7,
     "Mireva has already appeared it's time to look for the talismans and use them as land mines before she finds them.",
     "Mireva ya apareció, es hora de buscar los talismanes y usarlos como minas antes que ella los encuentre."},
    {Etiqueta::Subtitulo, 5, 5,
     "Finally she is dead. I am free from this nightmare. I can go back home.",
     "Finalmente ha muerto. Soy libre de esta pesadilla. Ya puedo volver a casa."},
    {Etiqueta::Num1, 0, 0, nullptr, nullptr},
    {Etiqueta::Subtitulo, 5, 5,
     "[Press the F key to use a talisman as bomb on the floor.]",
     "[Presiona la tecla F para usar un talisman como mina en el piso.]"},
    {Etiqueta::Cnum1, 0, 0, nullptr, nullptr},
    {Etiqueta::Subtitulo, 6, 6,
     "Mireva: Do you think you have defeated me? Hahahaha ... You like video games, right? I prepared something for you.",
     "Mireva: Crees que me has Derrotado? Hahahaha… Te gustan los videojuegos ¿cierto? Tengo preparado algo para ti."},
    {Etiqueta::Subtitulo, 6, 6,
     "Mireva: Get all the hearts and I'll let you free but be careful, I'm patrolling the place.",
     "Mireva: Consigue todos los corazones y te dejare libre pero cuidado, estaré patrullando el lugar."},
    {Etiqueta::Subtitulo, 6, 6,
     "Mireva: HAHAHAHAHA All right, you beat me in my own damn game... I'll leave you alone ... for now.",
     "Mireva: HAHAHAHAHA Ok, me ganaste en mi propio juego... te dejaré en paz... por ahora"},
    {Etiqueta::Subtitulo, 4, 4, "Finally, I'm free.", "Por fin, soy libre."},
    {Etiqueta::Subtitulo, 4, 4, "Doors unlocked.", "Las puertas se desbloqueron."},
}};
// clang-format on

constexpr int kCuentaMaxima = 54;  // the most a counter shows: every heart

// A label that is unset or has no Text is passed over here without a fault; Escribir reports it
// when a line is shown.
void Prever(const engine::ObjectRef& label, std::string_view text) {
    if (engine::GameObject* object = label.get())
        if (auto* widget = object->GetComponent<engine::Text>()) widget->Foresee(text);
}

// The names that go into the trace as the label of a shown line.
const char* NombreEtiqueta(Etiqueta e) {
    switch (e) {
        case Etiqueta::Subtitulo: return "subtitulo";
        case Etiqueta::TextJuego: return "textJuego";
        case Etiqueta::Fin: return "fin";
        case Etiqueta::Num1: return "num1";
        case Etiqueta::Cnum1: return "cnum1";
    }
    return "";
}

}  // namespace

void Subtitulos::Awake() {
    const engine::ObjectRef* labels[] = {&subtitulo, &textJuego, &fin, &num1, &cnum1};
    // The counter rows are skipped because their texts are null, and a string_view must not be
    // built from a null pointer.
    for (const Linea& linea : kLineas)
        if (linea.eng) {
            Prever(*labels[int(linea.etiqueta)], linea.eng);
            Prever(*labels[int(linea.etiqueta)], linea.spa);
        }
    // A counter label shows a bare number, so each of the two gets the 55 texts from 0 to 54.
    for (int count = 0; count <= kCuentaMaxima; ++count) {
        Prever(num1, std::to_string(count));
        Prever(cnum1, std::to_string(count));
    }
}

void Subtitulos::ImprimirSubTitulo(int iSub) {
    // The language is read when the line is shown, so a line delayed by SubRetraso or SubContinuo
    // follows a change made during its wait.
    if (idioma == 0) ImprimirSubTituloEng(iSub);
    else ImprimirSubTituloSpa(iSub);
}

// A failed write returns early and starts no timer. A number outside 0 to 14 writes nothing but
// still reaches the timer at the end.
void Subtitulos::Imprimir(int iSub, bool spanish) {
    if (iSub >= 0 && iSub < int(kLineas.size())) {
        const Linea& linea = kLineas[size_t(iSub)];
        const engine::ObjectRef* labels[] = {&subtitulo, &textJuego, &fin, &num1, &cnum1};
        if (linea.etiqueta == Etiqueta::Num1) {
            if (!EscribirContador("vhs")) return;
        } else if (linea.etiqueta == Etiqueta::Cnum1) {
            if (!EscribirContador("corazones")) return;
        } else {
            const engine::ObjectRef& label = *labels[int(linea.etiqueta)];
            if (!Escribir(label, NombreEtiqueta(linea.etiqueta), iSub, spanish ? linea.spa : linea.eng)) return;
            segundos = spanish ? linea.segundosSpa : linea.segundosEng;
            if (iSub == 10) StartRoutine(SubContinuo(7, 11));
        }
    }
    if (!subBlock) StartRoutine(BorrarSubtitulo(segundos));
}

bool Subtitulos::Escribir(const engine::ObjectRef& label, const char* labelName, int number, std::string_view text) {
    auto* widget = Need<engine::Text>(label.get());
    if (!widget) return false;
    widget->SetText(text);
    engine().GetTrace().Emit("subtitle_shown", {{"number", number}, {"label", labelName}, {"text", text}});
    return true;
}

// The counters show the inventory's counts (on the object tagged "Master").
bool Subtitulos::EscribirContador(const char* item) {
    engine::GameObject* master = FindWithTag("Master");
    if (!master) return false;
    // Found through the interface, so this code does not depend on the inventory class itself.
    auto* inventario = master->GetComponent<ContadorObjetos>();
    if (!inventario) {
        Fault("object " + master->Path() + " has no Inventario");
        return false;
    }
    // Compares the characters, not the pointers. An item other than vhs is counted as hearts.
    const bool cassettes = std::string_view(item) == "vhs";
    const int count = cassettes ? inventario->CuentaCassettes() : inventario->CuentaCorazones();
    // 7 and 9 are the positions of the two counter rows in kLineas; if a row is inserted before
    // them, these numbers must move too.
    return Escribir(cassettes ? num1 : cnum1, cassettes ? "num1" : "cnum1", cassettes ? 7 : 9, std::to_string(count));
}

// Empties the subtitle and sets both counters to 0 on screen only; the inventory keeps its counts.
// The textJuego and fin labels are left alone. A label without a Text ends the loop, so those
// after it keep what they show.
void Subtitulos::BorrarSubs() {
    const std::pair<const engine::ObjectRef*, const char*> labels[] = {
        {&subtitulo, "subtitulo"}, {&num1, "num1"}, {&cnum1, "cnum1"}};
    for (const auto& [label, name] : labels) {
        auto* widget = Need<engine::Text>(label->get());
        if (!widget) return;
        widget->SetText(label == &subtitulo ? "" : "0");
        engine().GetTrace().Emit("subtitle_cleared", {{"label", name}});
    }
}

engine::Routine Subtitulos::SubRetraso(int sub, int seg) {
    co_await Wait(seg);
    ImprimirSubTitulo(sub);
}

engine::Routine Subtitulos::SubContinuo(int seg, int sub) {
    co_await Wait(seg);
    ImprimirSubTitulo(sub);
    engine().Log("lamaps");
}

engine::Routine Subtitulos::ActivarPlayer(int seg) {
    co_await Wait(seg);
    // The operation is called by name, so the player's class need not be included here. If no such
    // object is found after the wait, nothing is called.
    if (engine::GameObject* body = FindByName("FPSPlayer"))
        engine::CallOperation(*this, *body, "FPSPlayer", "ATCPlayer", true);
}

engine::Routine Subtitulos::BorrarSubtitulo(int iSeg) {
    co_await Wait(iSeg);
    // The label is resolved after the wait, so the timer acts on the object the reference gives at
    // that moment.
    auto* widget = Need<engine::Text>(subtitulo.get());
    if (!widget) co_return;
    widget->SetText("");
    engine().GetTrace().Emit("subtitle_cleared", {{"label", "subtitulo"}});
    // subACT is cleared by a separate routine with a wait of its own, so it can still be true when
    // the label is already empty.
    StartRoutine(DesactivarSub(0));
}

engine::Routine Subtitulos::DesactivarSub(int iSeg) {
    co_await Wait(iSeg);
    subACT = false;
}

}  // namespace mireva
