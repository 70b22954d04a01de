/*
 * Binds the fields of the navigation components to names in a Registry and, as a separate step,
 * adds the NavigationSystem to an Engine. The two functions share no state.
 */
#include "engine/nav/NavigationTypes.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavDoorway.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

void RegisterNavigationTypes(Registry& registry) {
    registry.Add<NavMeshSource>("NavMeshSource").Field("walkable", &NavMeshSource::walkable);
    // The ranges of height and cellSize start above zero, while radius, climb and maxSlope may be
    // exactly zero.
    registry.Add<NavMeshSettings>("NavMeshSettings")
        .Field("radius", &NavMeshSettings::radius, InRange(0.0f, 10.0f))
        .Field("height", &NavMeshSettings::height, InRange(0.1f, 20.0f))
        .Field("climb", &NavMeshSettings::climb, InRange(0.0f, 10.0f))
        .Field("maxSlope", &NavMeshSettings::maxSlope, InRange(0.0f, 90.0f))
        .Field("cellSize", &NavMeshSettings::cellSize, InRange(0.05f, 5.0f));
    registry.Add<NavAgent>("NavAgent")
        .Field("speed", &NavAgent::speed)
        .Field("acceleration", &NavAgent::acceleration)
        .Field("angularSpeed", &NavAgent::angularSpeed)
        .Field("stoppingDistance", &NavAgent::stoppingDistance)
        .Field("radius", &NavAgent::radius)
        .Field("height", &NavAgent::height);
    // Only openAngle carries a range, 0 to 180; center and size are bound without one.
    registry.Add<NavDoorway>("NavDoorway")
        .Field("center", &NavDoorway::center)
        .Field("size", &NavDoorway::size)
        .Field("openAngle", &NavDoorway::openAngle, InRange(0.0f, 180.0f));
}

// The engine is passed on as the argument of NavigationSystem's constructor, which takes the
// Engine it works in.
void AddNavigationSystem(Engine& engine) { engine.AddSystem<NavigationSystem>(engine); }

}  // namespace engine
