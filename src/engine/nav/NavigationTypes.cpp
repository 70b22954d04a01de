#include "engine/nav/NavigationTypes.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

void RegisterNavigationTypes(Registry& registry) {
    registry.Add<NavMeshSource>("NavMeshSource").Field("walkable", &NavMeshSource::walkable);
    registry.Add<NavMeshSettings>("NavMeshSettings")
        .Field("radius", &NavMeshSettings::radius)
        .Field("height", &NavMeshSettings::height)
        .Field("climb", &NavMeshSettings::climb)
        .Field("maxSlope", &NavMeshSettings::maxSlope)
        .Field("cellSize", &NavMeshSettings::cellSize);
    registry.Add<NavAgent>("NavAgent")
        .Field("speed", &NavAgent::speed)
        .Field("acceleration", &NavAgent::acceleration)
        .Field("angularSpeed", &NavAgent::angularSpeed)
        .Field("stoppingDistance", &NavAgent::stoppingDistance)
        .Field("radius", &NavAgent::radius)
        .Field("height", &NavAgent::height);
}

void AddNavigationSystem(Engine& engine) { engine.AddSystem<NavigationSystem>(engine); }

}  // namespace engine
