#include "engine/physics/LevelMesh.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>

#include "engine/physics/PhysicsVolume.h"
#include "engine/core/VectorRoom.h"

namespace engine {

LevelMesh::LevelMesh(btCollisionWorld& world, btCollisionConfiguration& configuration)
    : world_(world),
      dispatcher_(std::make_unique<btCollisionDispatcher>(&configuration)),
      noPairs_(std::make_unique<btNullPairCache>()),
      broadphase_(std::make_unique<btDbvtBroadphase>(noPairs_.get())),
      boxes_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), &configuration)) {
    broadphase_->m_deferedcollide = true;  // pairs are only looked for by a world's step, which this one never takes
}

LevelMesh::~LevelMesh() = default;

void LevelMesh::Add(PhysicsVolume& volume, const TriangleMesh& triangles, int layer) {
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
    chunk->Add(volume, triangles, layer);
    volume.levelCell = key;
    ++members_;
    // Room for every member to leave without the spare surfaces growing then (a door's first move).
    MakeRoom(spareSurfaces_, spareSurfaces_.size() + members_);
    changed_.push_back(key);
    ++changes_;
}

// The mesh of that key; the first time a cell is asked for, both its meshes are made, empty.
LevelChunk* LevelMesh::Chunk(const ChunkKey& key) {
    auto found = chunks_.find(key);
    if (found != chunks_.end()) return found->second.get();
    for (bool late : {false, true})
        chunks_[{key.x, key.z, late}] = std::make_unique<LevelChunk>(world_, spareSurfaces_);
    return chunks_.at(key).get();
}

void LevelMesh::Remove(PhysicsVolume& volume) {
    chunks_.at(volume.levelCell)->Remove(volume);
    changed_.push_back(volume.levelCell);
    --members_;
    ++changes_;
}

// The cell's later joiners' mesh gets room for as much as its first mesh holds,
// and the spare surfaces grow by as many as that room's members (of its mean size): a
// later joiner's build, even in a frame that makes one for the first time,
// takes nothing from the heap while it fits.
void LevelMesh::ReserveLate(const ChunkKey& key) {
    const LevelChunk& first = *chunks_.at(key);
    LevelChunk& late = *chunks_.at({key.x, key.z, true});
    size_t had = late.Reserved().members;
    late.Reserve({first.Members(), first.Triangles(), first.Vertices()});
    size_t members = late.Reserved().members - had;
    if (members == 0) return;
    const LevelChunk::Room& room = late.Reserved();
    MakeRoom(spareSurfaces_, spareSurfaces_.size() + members + members_);
    for (size_t i = 0; i < members; ++i) {
        TriangleMesh& surface = spareSurfaces_.emplace_back();
        surface.vertices.reserve((room.vertices + room.members - 1) / room.members);
        surface.indices.reserve((3 * room.triangles + room.members - 1) / room.members);
    }
}

// Only the meshes that changed, in the order of the map: the same order every run.
void LevelMesh::Update() {
    if (changed_.empty()) return;
    std::sort(changed_.begin(), changed_.end());
    changed_.erase(std::unique(changed_.begin(), changed_.end()), changed_.end());
    for (const ChunkKey& key : changed_) {
        LevelChunk& chunk = *chunks_.at(key);
        chunk.Update();
        if (!key.late && chunk.Built()) ReserveLate(key);
    }
    changed_.clear();
}

}  // namespace engine
