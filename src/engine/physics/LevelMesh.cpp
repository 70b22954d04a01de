#include "engine/physics/LevelMesh.h"

#include <btBulletCollisionCommon.h>
#include <cmath>

namespace engine {

LevelMesh::LevelMesh(btCollisionWorld& world, btCollisionConfiguration& configuration)
    : world_(world),
      dispatcher_(std::make_unique<btCollisionDispatcher>(&configuration)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      boxes_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), &configuration)) {}

LevelMesh::~LevelMesh() = default;

void LevelMesh::Add(PhysicsVolume& volume, TriangleMesh triangles, int layer) {
    glm::vec3 low(INFINITY), high(-INFINITY);
    for (const glm::vec3& v : triangles.vertices) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    glm::vec3 centre = 0.5f * (low + high);
    Cell cell{int(std::floor(centre.x / kCell)), int(std::floor(centre.z / kCell))};
    auto& chunk = chunks_[cell];
    if (!chunk) chunk = std::make_unique<LevelChunk>(world_);
    chunk->Add(volume, std::move(triangles), layer);
    chunkOf_[&volume] = chunk.get();
}

void LevelMesh::Remove(PhysicsVolume& volume) {
    auto it = chunkOf_.find(&volume);
    if (it == chunkOf_.end()) return;
    it->second->Remove(volume);
    chunkOf_.erase(it);
}

void LevelMesh::Update() {
    for (auto& [cell, chunk] : chunks_) chunk->Update();
}

}  // namespace engine
