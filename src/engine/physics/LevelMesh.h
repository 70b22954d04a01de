#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/PrimitiveMesh.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionWorld;
class btTriangleIndexVertexArray;

namespace engine {

struct PhysicsVolume;

// The static solid volumes of the level merged into one triangle mesh with
// its own bounding volume tree, as one object of the physics world: rays meet
// a few of its triangles instead of casting against every box on their way,
// and the world's passes over its objects skip hundreds. Each triangle
// remembers its volume. The members' own volumes sit in a world of their own,
// the box world, where the character's capsule sweeps against them (a box is
// one cheap test, its twelve triangles are not). Members join and leave at
// once. Update, before the next step or query, builds the mesh again when
// members joined; the triangles of members that left stay in it until then,
// and are passed over by rays, contacts and triggers alike.
class LevelMesh {
public:
    static constexpr int kTag = 3;  // user index of its collision object

    LevelMesh(btCollisionWorld& world, btCollisionConfiguration& configuration);
    ~LevelMesh();

    // Adds a volume with its surface in world space, on the given layer bit.
    // Its own object goes into Boxes() (the caller adds and removes it there).
    void Add(PhysicsVolume& volume, TriangleMesh triangles, int layer);
    void Remove(PhysicsVolume& volume);
    btCollisionWorld& Boxes() const { return *boxes_; }
    // Builds the shape again when members joined since the last build.
    void Update();

    // The member a triangle belongs to; null when it left since the last build.
    PhysicsVolume* VolumeAt(int triangle) const;
    static LevelMesh* Of(const btCollisionObject* object);

private:
    struct Member {
        PhysicsVolume* volume;
        TriangleMesh triangles;
        int layer;
        size_t firstTriangle = 0;
        bool built = false;  // its triangles are in the shape
    };
    class Shape;
    void Clear();
    void Build();

    btCollisionWorld& world_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btCollisionWorld> boxes_;
    std::vector<Member> members_;  // in order of joining
    std::vector<glm::vec3> vertices_;
    std::vector<int> indices_;
    std::vector<PhysicsVolume*> owners_;  // per triangle
    std::unique_ptr<btTriangleIndexVertexArray> arrays_;
    std::unique_ptr<Shape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    bool joined_ = false;  // members joined since the last build
    bool left_ = false;    // members left since the last build
};

}  // namespace engine
