#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/PrimitiveMesh.h"

class btBvhTriangleMeshShape;
class btCollisionObject;
class btCollisionWorld;
class btTriangleIndexVertexArray;

namespace engine {

struct PhysicsVolume;

// The static solid volumes of the level merged into one triangle mesh with
// its own bounding volume tree, for rays: a ray meets a few triangles of one
// object instead of casting against every box along its way. Sweeps, contacts
// and triggers keep using the members' own volumes. Each triangle remembers
// its volume. Members join and leave at once (a member that left never
// answers a ray); the shape is rebuilt by Rebuild, before the next step or query.
class LevelMesh {
public:
    static constexpr int kTag = 3;  // user index of its collision object

    explicit LevelMesh(btCollisionWorld& world);
    ~LevelMesh();

    // Adds a volume with its surface in world space, on the given layer bit.
    void Add(PhysicsVolume& volume, TriangleMesh triangles, int layer);
    void Remove(PhysicsVolume& volume);
    // Builds the shape again if members joined or left since the last build.
    void Rebuild();

    // The member a triangle belongs to; null when it left since the last build.
    PhysicsVolume* VolumeAt(int triangle) const;
    static LevelMesh* Of(const btCollisionObject* object);

private:
    struct Member {
        PhysicsVolume* volume;
        TriangleMesh triangles;
        int layer;
        size_t firstTriangle = 0;
    };
    void Clear();

    btCollisionWorld& world_;
    std::vector<Member> members_;  // in order of joining
    std::vector<glm::vec3> vertices_;
    std::vector<int> indices_;
    std::vector<PhysicsVolume*> owners_;  // per triangle
    std::unique_ptr<btTriangleIndexVertexArray> arrays_;
    std::unique_ptr<btBvhTriangleMeshShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    bool dirty_ = false;
};

}  // namespace engine
