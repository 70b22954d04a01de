#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/physics/LevelCell.h"
#include "engine/physics/LevelChunk.h"

class btCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btOverlappingPairCache;

namespace engine {

// The static solid volumes of the level (boxes and meshes whose objects never
// moved) merged into triangle meshes, one per square cell of the ground plan,
// each one object of the physics world: rays meet a few triangles instead of
// casting against every box on their way, and the world's passes over its
// objects skip hundreds. A volume joining a cell already built goes to the
// cell's second mesh, of the volumes that came later (pickups created during
// play): only that small mesh is built again, not the level's walls.
// The members' own volumes sit in a world of their own, the box world, where
// the character's capsule sweeps against them (a box is one cheap test, its
// twelve triangles are not). Sweeps and contact tests ask its broadphase tree
// only: it keeps no pairs, and a member joining looks for none.
class LevelMesh {
public:
    static constexpr float kCell = 32.0f;  // side of a cell, world units

    LevelMesh(btCollisionWorld& world, btCollisionConfiguration& configuration);
    ~LevelMesh();

    // Adds a volume with its surface in world space, on the given layer bit,
    // to the cell of its centre. Its own object goes into Boxes() (the caller
    // adds and removes it there).
    // The volume keeps its mesh in `levelCell` until Remove, which takes only a volume added.
    void Add(PhysicsVolume& volume, const TriangleMesh& triangles, int layer);
    void Remove(PhysicsVolume& volume);
    btCollisionWorld& Boxes() const { return *boxes_; }
    // How many times members joined or left: the same count, the same boxes and meshes.
    uint64_t Changes() const { return changes_; }
    // Builds again the cells that members joined (before the next step or query).
    void Update();

private:
    using ChunkKey = LevelCell;

    LevelChunk* Chunk(const ChunkKey& key);
    void ReserveLate(const ChunkKey& key);

    btCollisionWorld& world_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btOverlappingPairCache> noPairs_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btCollisionWorld> boxes_;
    std::vector<TriangleMesh> spareSurfaces_;  // the room of members that left a chunk, for those that join one
    std::map<ChunkKey, std::unique_ptr<LevelChunk>> chunks_;  // ordered: built in the same order every run
    size_t members_ = 0;  // volumes in the meshes
    std::vector<ChunkKey> changed_;  // meshes members joined or left since the last Update
    uint64_t changes_ = 0;

};

}  // namespace engine
