#pragma once
#include <string>
#include <vector>

#include "engine/core/Content.h"

// Checks the baked navigation meshes of a content folder (navmesh/<Scene>.navmesh)
// against their levels: a bake for no scene, an unreadable one, one older than
// its scene file, or one baked from other inputs than the scene gives now.
void CheckNavMeshBakes(const std::string& contentDir, std::vector<engine::ContentError>& errors);
