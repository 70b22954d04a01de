/*
 * Binds text names to the four audio components and to those of their fields and operations that
 * are to be reached by name. The names are separate strings, so renaming a C++ member leaves its
 * registered name as it was, while changing a string changes what callers by name must use.
 */
#include "audio/GameAudioTypes.h"

#include "audio/EfectosSonido.h"
#include "audio/Musica.h"
#include "audio/MusicaBG.h"
#include "audio/Subtitulos.h"
#include "engine/core/Registry.h"

namespace mireva {

void RegisterGameAudioTypes(engine::Registry& registry) {
    // The language has no field here and is set through SetIdioma. ActivarPlayer is bound to
    // ActivarPlayerOp, which starts the routine; the method named ActivarPlayer only returns one.
    registry.Add<Subtitulos>("Subtitulos")
        .Field("subtitulo", &Subtitulos::subtitulo)
        .Field("textJuego", &Subtitulos::textJuego)
        .Field("fin", &Subtitulos::fin)
        .Field("num1", &Subtitulos::num1)
        .Field("cnum1", &Subtitulos::cnum1)
        .Field("segundos", &Subtitulos::segundos)
        .Field("isub", &Subtitulos::isub)
        .Field("subACT", &Subtitulos::subACT)
        .Field("subBlock", &Subtitulos::subBlock)
        .Op("ImprimirSubTitulo", &Subtitulos::ImprimirSubTitulo)
        .Op("ImprimirSubTituloEng", &Subtitulos::ImprimirSubTituloEng)
        .Op("ImprimirSubTituloSpa", &Subtitulos::ImprimirSubTituloSpa)
        .Op("SetIdioma", &Subtitulos::SetIdioma)
        .Op("MandarSubBorrar", &Subtitulos::MandarSubBorrar)
        .Op("BorrarSubs", &Subtitulos::BorrarSubs)
        .Op("DesbloquearSubs", &Subtitulos::DesbloquearSubs)
        .Op("ActivarPlayer", &Subtitulos::ActivarPlayerOp);
    // SubirVolumen is bound to its Op wrapper for the same reason: the wrapper hands the routine
    // to StartRoutine.
    registry.Add<Musica>("Musica")
        .Field("cancion_01", &Musica::cancion_01)
        .Field("cancion_02", &Musica::cancion_02)
        .Field("cancion_03", &Musica::cancion_03)
        .Field("cancion_04", &Musica::cancion_04)
        .Field("cancion_05", &Musica::cancion_05)
        .Field("tiempo", &Musica::tiempo)
        .Op("DetenerMusica", &Musica::DetenerMusica)
        .Op("SubirVolumen", &Musica::SubirVolumenOp);
    // Both operations take the index of the audio source, 2 or 3 for the background channels, not
    // the request number 0 or 1.
    registry.Add<MusicaBG>("MusicaBG").Op("Pausar", &MusicaBG::Pausar).Op("Reanudar", &MusicaBG::Reanudar);
    registry.Add<EfectosSonido>("EfectosSonido")
        .Field("sonidos", &EfectosSonido::sonidos)
        .Op("ReproducirSonido", &EfectosSonido::ReproducirSonido);
}

}  // namespace mireva
