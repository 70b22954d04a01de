#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/geometry/PrimitiveMesh.h"

class btCollisionObject;
class btCollisionWorld;
class btTriangleIndexVertexArray;

namespace engine {

struct PhysicsVolume;

// Static solid volumes of one part of the level merged into one triangle
// mesh with its own bounding volume tree, as one object of the physics world.
// Each triangle remembers its volume. Members join and leave at once. Update
// builds the mesh again when members joined; the triangles of members that
// left stay in it until then, and are passed over by rays (which ask
// VolumeAt), contacts and triggers alike. The last few builds are kept: a
// section shown again brings back the very triangles of an earlier build,
// whose tree is taken instead of built anew.
class LevelChunk {
public:
    static constexpr int kTag = 3;  // user index of its collision object

    // `spare` holds the room of members that left, shared by the level's chunks:
    // a volume leaving one chunk gives its room to one joining another.
    LevelChunk(btCollisionWorld& world, std::vector<TriangleMesh>& spare);
    ~LevelChunk();

    // Adds a volume with its surface in world space, on the given layer bit.
    void Add(PhysicsVolume& volume, const TriangleMesh& triangles, int layer);
    void Remove(PhysicsVolume& volume);
    bool Empty() const { return members_.empty(); }
    // Its mesh is in the world (built with members that have not all left since).
    bool Built() const { return object_ != nullptr; }
    // Builds the shape again when members joined since the last build.
    void Update();
    // How many members, triangles and vertices builds have room for.
    struct Room {
        size_t members = 0, triangles = 0, vertices = 0;
    };
    // Makes room for builds of that size (at least kLeastRoom, doubling what it
    // had when it grows): kept builds' worth of arrays and Bullet objects, so that
    // such builds take nothing from the heap. A build larger than the room makes
    // it grow, in that build's frame.
    void Reserve(const Room& wanted);
    const Room& Reserved() const { return reserved_; }
    size_t Triangles() const { return owners_.size(); }
    size_t Vertices() const { return vertices_.size(); }
    size_t Members() const { return members_.size(); }

    // The member a triangle belongs to; null when it left since the last build.
    PhysicsVolume* VolumeAt(int triangle) const;
    static LevelChunk* Of(const btCollisionObject* object);

private:
    struct Member {
        PhysicsVolume* volume;
        TriangleMesh triangles;
        int layer;
        size_t firstTriangle = 0;
        bool built = false;  // its triangles are in the shape
    };
    class Shape;
    struct Made;  // one build, kept whole with its Bullet objects (LevelChunk.cpp)
    static constexpr size_t kKeptBuilds = 3;
    static constexpr Room kLeastRoom{16, 192, 384};  // sixteen boxes
    void Clear();
    void Build();
    // The kept build of exactly the merged triangles, or a new one made of them.
    std::unique_ptr<Made> Take();
    // Room for the triangles, from the spare surfaces when one is large enough.
    TriangleMesh SpareCopy(const TriangleMesh& triangles);

    btCollisionWorld& world_;
    std::vector<Member> members_;  // in order of joining
    std::vector<TriangleMesh>& spare_;
    std::vector<glm::vec3> vertices_;  // the members' triangles merged, kept for their room
    std::vector<int> indices_;
    std::vector<PhysicsVolume*> owners_;  // per triangle
    std::unique_ptr<Made> built_;               // the shape in the world; none while the chunk is empty
    std::vector<std::unique_ptr<Made>> kept_;   // earlier builds, oldest first
    std::vector<std::unique_ptr<Made>> room_;   // builds dropped or made ahead, for the next new ones
    std::unique_ptr<btCollisionObject> object_;
    bool joined_ = false;  // members joined since the last build
    bool left_ = false;    // members left since the last build
    Room reserved_;
};

}  // namespace engine
