/*
 * Turns the player's entry into one of three named triggers into a change of active section on
 * "InicioCarga", and offers a delayed scene load or unload through "EscenaManager".
 */
#include "shell/EventoTR.h"

#include "shell/ATCObjs.h"
#include "shell/EscenaManager.h"

namespace mireva {

namespace {
// The section each trigger name leaves active, or -1.
int SeccionDe(const std::string& name) {
    if (name == "Evtr1") return 0;
    if (name == "Evtr2") return 1;
    if (name == "Evtr3") return 2;
    return -1;
}
}  // namespace

void EventoTR::OnTriggerEnter(engine::GameObject& other) {
    if (other.Tag() != "Player") return;
    auto* secciones = FindComponentByName<ATCObjs>("InicioCarga");
    if (!secciones) return;
    // The name must match exactly: any other gives -1, and the entry then changes nothing.
    int seccion = SeccionDe(gameObject().Name());
    if (seccion >= 0) secciones->SetAtc(seccion, true);
}

engine::Routine EventoTR::ATCEscena(int opc, int seg, std::string escena) {
    co_await Wait(seg);
    auto* escenas = FindComponentByName<EscenaManager>("EscenaManager");
    if (!escenas) co_return;
    if (opc != 0) escenas->Descargar(escena);
    else escenas->Cargar(escena);
}

}  // namespace mireva
