/*
 * Merges the triangles of many static volumes into one Bullet mesh object, and takes up an earlier
 * build when the merged triangles come out identical. Add and Remove change the member list at
 * once, while the mesh waits for Update. What ties the parts together is the owner table: a
 * triangle's index in the mesh is also its index there, and a null entry hides the triangle from
 * contacts and from VolumeAt. Builds circulate between being in use, being kept and being mere
 * room for the next one.
 */
#include "engine/physics/LevelChunk.h"

#include <algorithm>
#include <cstring>
#include <btBulletCollisionCommon.h>
#include <cmath>
#include <optional>

#include "engine/physics/QuantizedTree.h"


namespace engine {

// The triangle mesh as contacts and triggers see it: without the triangles of
// members that left. (Rays check the owner themselves.) Its tree is the build's own.
class LevelChunk::Shape : public btBvhTriangleMeshShape {
public:
    // The last flag stops Bullet from building a tree here; MakeShape hands one over afterwards.
    // The owners are held by reference, so a kept shape that is taken again reads the chunk's
    // present table, not the one it was first built with.
    Shape(btStridingMeshInterface* mesh, const std::vector<PhysicsVolume*>& owners)
        : btBvhTriangleMeshShape(mesh, true, false), owners_(owners) {}
    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override {
        struct Present : btTriangleCallback {
            btTriangleCallback* inner;
            const std::vector<PhysicsVolume*>* owners;
            void processTriangle(btVector3* triangle, int part, int index) override {
                // The index alone finds the owner because the mesh has a single part.
                if ((*owners)[size_t(index)]) inner->processTriangle(triangle, part, index);
            }
        } present;
        present.inner = callback;
        present.owners = &owners_;
        btBvhTriangleMeshShape::processAllTriangles(&present, aabbMin, aabbMax);
    }

private:
    const std::vector<PhysicsVolume*>& owners_;
};

// One build: the merged triangles, Bullet's view of them (one indexed mesh)
// and the shape with its tree.
struct LevelChunk::Made {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray arrays;
    QuantizedTree tree;  // the very tree Bullet would build, in room kept from earlier builds
    std::optional<Shape> shape;  // none while the build is only room

    Made() { arrays.addIndexedMesh(btIndexedMesh()); }

    // Bit for bit, so that the tree taken is the tree a build would make.
    bool Same(const std::vector<glm::vec3>& otherVertices, const std::vector<int>& otherIndices) const {
        // The sizes are compared first so that memcmp stays inside both arrays. Unlike == on
        // floats, it tells -0 from 0.
        return vertices.size() == otherVertices.size() && indices == otherIndices &&
               std::memcmp(vertices.data(), otherVertices.data(), vertices.size() * sizeof(glm::vec3)) == 0;
    }

    void Reserve(size_t vertexCount, size_t triangleCount) {
        vertices.reserve(vertexCount);
        indices.reserve(3 * triangleCount);
        tree.Reserve(triangleCount);
    }

    // The shape and tree over these triangles, as a btBvhTriangleMeshShape of a
    // btTriangleIndexVertexArray over them would be made.
    void MakeShape(const std::vector<PhysicsVolume*>& owners) {
        // Bullet keeps these pointers instead of copying, so neither vector may be refilled or
        // grow while the shape lives. There must be at least one vertex.
        btIndexedMesh& mesh = arrays.getIndexedMeshArray()[0];
        mesh.m_numTriangles = int(indices.size() / 3);
        mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        mesh.m_triangleIndexStride = int(3 * sizeof(int));
        mesh.m_numVertices = int(vertices.size());
        mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(&vertices[0].x);
        mesh.m_vertexStride = int(sizeof(glm::vec3));
        // The bounds Bullet would find by asking every triangle for its farthest corner six times over.
        glm::vec3 low(INFINITY), high(-INFINITY);
        for (int i : indices) {
            low = glm::min(low, vertices[size_t(i)]);
            high = glm::max(high, vertices[size_t(i)]);
        }
        high += 0.0f;  // as Bullet adds the mesh's margin of 0 to it: -0 becomes 0
        // Set before the shape is made, because its constructor takes its local bounds from here,
        // and the tree is then built within those bounds.
        arrays.setPremadeAabb(btVector3(low.x, low.y, low.z), btVector3(high.x, high.y, high.z));
        shape.emplace(&arrays, owners);
        tree.Build(vertices, indices, shape->getLocalAabbMin(), shape->getLocalAabbMax());
        // The shape only borrows the tree, which is declared before it in Made and is therefore
        // destroyed after it.
        shape->setOptimizedBvh(&tree);
    }
};

LevelChunk::LevelChunk(btCollisionWorld& world, std::vector<TriangleMesh>& spare) : world_(world), spare_(spare) {
    kept_.reserve(kKeptBuilds);
    room_.reserve(kKeptBuilds + 1);
}

LevelChunk::~LevelChunk() { Clear(); }

void LevelChunk::Add(PhysicsVolume& volume, const TriangleMesh& triangles, int layer) {
    members_.push_back(Member{&volume, SpareCopy(triangles), layer});
    joined_ = true;
}

TriangleMesh LevelChunk::SpareCopy(const TriangleMesh& triangles) {
    TriangleMesh copy;
    auto fits = std::find_if(spare_.rbegin(), spare_.rend(), [&](const TriangleMesh& m) {
        return m.vertices.capacity() >= triangles.vertices.size() && m.indices.capacity() >= triangles.indices.size();
    });
    if (fits != spare_.rend()) {
        copy = std::move(*fits);
        // A reverse iterator's base() lies one element past the one it names, hence the step
        // forward: for the last of 5 surfaces, base() is 5 and the erased position is 4.
        spare_.erase(std::next(fits).base());
    }
    copy.vertices.assign(triangles.vertices.begin(), triangles.vertices.end());
    copy.indices.assign(triangles.indices.begin(), triangles.indices.end());
    return copy;
}

void LevelChunk::Remove(PhysicsVolume& volume) {
    auto it = std::find_if(members_.begin(), members_.end(), [&](const Member& m) { return m.volume == &volume; });
    if (it == members_.end()) return;
    // A member that joined after the last build still has firstTriangle 0, so blanking its range
    // would hide another member's triangles. For a built one with 36 indices starting at triangle
    // 24, entries 24 to 35 become null; the table keeps its length, so the other members' ranges
    // stay valid.
    if (it->built)
        std::fill_n(owners_.begin() + ptrdiff_t(it->firstTriangle), it->triangles.indices.size() / 3, nullptr);
    spare_.push_back(std::move(it->triangles));
    members_.erase(it);
    left_ = true;
}

// Only the collision object goes; the build itself stays in built_ so that Build can keep it.
void LevelChunk::Clear() {
    if (object_ && object_->getBroadphaseHandle()) world_.removeCollisionObject(object_.get());
    object_.reset();
}

void LevelChunk::Update() {
    // Departures alone cost no rebuild, as their triangles are already hidden. Once the last
    // member has left, Build runs just to take the object out of the world.
    if (joined_ || (left_ && members_.empty())) Build();
    joined_ = left_ = false;
}

void LevelChunk::Reserve(const Room& wanted) {
    if (wanted.members <= reserved_.members && wanted.triangles <= reserved_.triangles &&
        wanted.vertices <= reserved_.vertices)
        return;
    // With room for 192 triangles, a wish for 200 gives 384, a wish for 150 leaves 192, and a
    // first wish for 12 gives the least room.
    auto grown = [](size_t had, size_t want, size_t least) { return want <= had ? had : std::max({want, 2 * had, least}); };
    reserved_ = {grown(reserved_.members, wanted.members, kLeastRoom.members),
                 grown(reserved_.triangles, wanted.triangles, kLeastRoom.triangles),
                 grown(reserved_.vertices, wanted.vertices, kLeastRoom.vertices)};
    members_.reserve(reserved_.members);
    vertices_.reserve(reserved_.vertices);
    indices_.reserve(3 * reserved_.triangles);
    owners_.reserve(reserved_.triangles);
    // Counts every build wherever it is, up to the kept ones plus the one in use.
    for (size_t made = kept_.size() + room_.size() + (built_ ? 1 : 0); made < kKeptBuilds + 1; ++made)
        room_.push_back(std::make_unique<Made>());
    // Only builds without a shape grow here; the arrays of the others are pointed into by their
    // shapes.
    for (auto& made : room_) made->Reserve(reserved_.vertices, reserved_.triangles);
}

void LevelChunk::Build() {
    // The object leaves the world before the owner table its shape reads is emptied.
    Clear();
    vertices_.clear();
    indices_.clear();
    owners_.clear();
    size_t vertices = 0, indices = 0;
    for (const Member& m : members_) {
        vertices += m.triangles.vertices.size();
        indices += m.triangles.indices.size();
    }
    Reserve({members_.size(), indices / 3, vertices});
    int layers = 0;
    for (Member& m : members_) {
        m.firstTriangle = owners_.size();
        m.built = true;
        int base = int(vertices_.size());
        vertices_.insert(vertices_.end(), m.triangles.vertices.begin(), m.triangles.vertices.end());
        // Each member's indices count from its own first vertex: behind 24 merged vertices, index
        // 5 becomes 29.
        for (int i : m.triangles.indices) indices_.push_back(base + i);
        owners_.insert(owners_.end(), m.triangles.indices.size() / 3, m.volume);
        // The one object stands on the layers of all its members together: bits 1 and 4 give 5.
        layers |= m.layer;
    }
    // The previous build joins the kept ones before Take searches them, so an unchanged merge gets
    // it straight back.
    if (built_) {
        if (kept_.size() == kKeptBuilds) {
            // The oldest gives way; its room serves a later build.
            kept_.front()->shape.reset();
            // Growing may move the arrays, so the shape pointing into them has to be gone by now.
            kept_.front()->Reserve(reserved_.vertices, reserved_.triangles);  // made before the room last grew
            room_.push_back(std::move(kept_.front()));
            kept_.erase(kept_.begin());
        }
        kept_.push_back(std::move(built_));
    }
    // With no triangles there is nothing to make a shape from; built_ and object_ stay null.
    if (owners_.empty()) return;
    built_ = Take();
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(&*built_->shape);
    object_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    object_->setActivationState(ISLAND_SLEEPING);
    object_->setUserIndex(kTag);
    object_->setUserPointer(this);
    world_.addCollisionObject(object_.get(), layers, -1);
}

std::unique_ptr<LevelChunk::Made> LevelChunk::Take() {
    // Owners are not compared: the same triangles may now belong to other volumes, and Build has
    // already refilled the table the shape refers to.
    auto found = std::find_if(kept_.begin(), kept_.end(), [&](const auto& b) { return b->Same(vertices_, indices_); });
    if (found != kept_.end()) {
        std::unique_ptr<Made> taken = std::move(*found);
        kept_.erase(found);
        return taken;
    }
    std::unique_ptr<Made> made;
    if (room_.empty()) {
        made = std::make_unique<Made>();
    } else {
        made = std::move(room_.back());
        room_.pop_back();
    }
    made->vertices.assign(vertices_.begin(), vertices_.end());
    made->indices.assign(indices_.begin(), indices_.end());
    // Comes after both arrays are filled, since the shape takes their addresses and the tree their
    // contents.
    made->MakeShape(owners_);
    return made;
}

PhysicsVolume* LevelChunk::VolumeAt(int triangle) const {
    return triangle >= 0 && size_t(triangle) < owners_.size() ? owners_[size_t(triangle)] : nullptr;
}

LevelChunk* LevelChunk::Of(const btCollisionObject* object) {
    // The tag is checked before the cast because a user pointer carries no type of its own.
    return object->getUserIndex() == kTag ? static_cast<LevelChunk*>(object->getUserPointer()) : nullptr;
}

}  // namespace engine
