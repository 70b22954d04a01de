#include "engine/physics/LevelMesh.h"

#include <algorithm>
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
    ChunkKey key{int(std::floor(centre.x / kCell)), int(std::floor(centre.z / kCell)), false};
    LevelChunk* first = Chunk(key);
    if (first->Built()) key.late = true;
    LevelChunk* chunk = key.late ? Chunk(key) : first;
    chunk->Add(volume, std::move(triangles), layer);
    chunkOf_[&volume] = key;
    changed_.push_back(key);
}

LevelChunk* LevelMesh::Chunk(const ChunkKey& key) {
    auto& chunk = chunks_[key];
    if (!chunk) chunk = std::make_unique<LevelChunk>(world_);
    return chunk.get();
}

void LevelMesh::Remove(PhysicsVolume& volume) {
    auto it = chunkOf_.find(&volume);
    if (it == chunkOf_.end()) return;
    chunks_.at(it->second)->Remove(volume);
    changed_.push_back(it->second);
    chunkOf_.erase(it);
}

// Only the meshes that changed, in the order of the map: the same order every run.
void LevelMesh::Update() {
    if (changed_.empty()) return;
    std::sort(changed_.begin(), changed_.end());
    changed_.erase(std::unique(changed_.begin(), changed_.end()), changed_.end());
    for (const ChunkKey& key : changed_) chunks_.at(key)->Update();
    changed_.clear();
}

}  // namespace engine
