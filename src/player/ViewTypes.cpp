/*
 * Registers the interaction ray, the camera components and the flashlight with the engine, tying
 * each name to a member that can then be reached by that name. Members used purely as working
 * state stay unregistered.
 */
#include "player/ViewTypes.h"

#include "engine/core/Registry.h"
#include "player/CamHolder.h"
#include "player/Camara.h"
#include "player/Linterna.h"
#include "player/PlayerRC.h"

namespace mireva {

void RegisterViewTypes(engine::Registry& registry) {
    // tagS, nombreObj and objeto are results of the latest cast and so have no entry. Accion and
    // SetTalisman are the two entry points; the other methods rely on a cast made before them.
    registry.Add<PlayerRC>("PlayerRC")
        .Field("onTrigger", &PlayerRC::onTrigger)
        .Field("fpsCam", &PlayerRC::fpsCam)
        .Field("hitLayer", &PlayerRC::hitLayer)
        .Field("player", &PlayerRC::player)
        .Field("talismanpr", &PlayerRC::talismanpr)
        .Field("gm", &PlayerRC::gm)
        .Op("Accion", &PlayerRC::Accion)
        .Op("SetTalisman", &PlayerRC::SetTalisman);
    registry.Add<Camara>("Camara")
        .Field("fijar", &Camara::fijar)
        .Field("detenerRot", &Camara::detenerRot)
        .Field("speed", &Camara::speed)
        .Field("dist", &Camara::dist)
        .Field("minDist", &Camara::minDist)
        .Field("fpc", &Camara::fpc)
        .Field("gm", &Camara::gm)
        .Op("Rotar", &Camara::Rotar)
        .Op("DetenerRotar", &Camara::DetenerRotar)
        .Op("resetRotacion", &Camara::resetRotacion)
        .Op("EjecutarCamara", &Camara::EjecutarCamara);
    registry.Add<CamHolder>("CamHolder")
        .Op("CamAnim", &CamHolder::CamAnim)
        .Op("ResetearCamara", &CamHolder::ResetearCamara);
    // The offset and the camera reference are worked out in Start, which leaves speed as the one
    // registered value.
    registry.Add<Linterna>("Linterna").Field("speed", &Linterna::speed);
}

}  // namespace mireva
