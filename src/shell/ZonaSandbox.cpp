/*
 * When the player enters, sends the zone's numbered commands, then runs its listed operations on
 * the object tagged "Master".
 */
#include "shell/ZonaSandbox.h"

#include "engine/core/CallOperation.h"
#include "shell/DelayedCommands.h"

namespace mireva {

void ZonaSandbox::OnTriggerEnter(engine::GameObject& other) {
    if (other.Tag() != "Player") return;
    Destino master = Destino::PorEtiqueta("Master");
    // Number 0 is sent like any other; only negative ones are skipped.
    if (subtitulo >= 0) Comandos::EnviarSubtitulo(*this, master, subtitulo, seg);
    if (sonido >= 0) Comandos::EnviarSonido(*this, master, sonido, seg);
    if (cancion >= 0) Comandos::EnviarMusica(*this, master, cancion, seg);
    if (operaciones.empty()) return;
    engine::GameObject* objeto = master.Buscar(*this);
    if (!objeto) return;
    for (const std::string& operacion : operaciones) engine::CallOperation(*this, *objeto, componente, operacion);
}

}  // namespace mireva
