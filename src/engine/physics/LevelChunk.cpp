#include "engine/physics/LevelChunk.h"

#include <algorithm>
#include <cstring>
#include <btBulletCollisionCommon.h>
#include <cmath>

namespace engine {

namespace {

// Room for `count` elements at once, doubling, so that a growing chunk seldom needs more.
template <class T>
void MakeRoom(std::vector<T>& v, size_t count) {
    if (v.capacity() < count) v.reserve(std::max(count, 2 * v.capacity()));
}

}  // namespace

// The triangle mesh as contacts and triggers see it: without the triangles of
// members that left. (Rays check the owner themselves.)
class LevelChunk::Shape : public btBvhTriangleMeshShape {
public:
    Shape(btStridingMeshInterface* mesh, const std::vector<PhysicsVolume*>& owners)
        : btBvhTriangleMeshShape(mesh, true), owners_(owners) {}
    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override {
        struct Present : btTriangleCallback {
            btTriangleCallback* inner;
            const std::vector<PhysicsVolume*>* owners;
            void processTriangle(btVector3* triangle, int part, int index) override {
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

LevelChunk::Made::Made() = default;
LevelChunk::Made::Made(Made&&) noexcept = default;
LevelChunk::Made& LevelChunk::Made::operator=(Made&&) noexcept = default;
LevelChunk::Made::~Made() = default;

// Bit for bit, so that the tree taken is the tree a build would make.
bool LevelChunk::Made::Same(const std::vector<glm::vec3>& otherVertices, const std::vector<int>& otherIndices) const {
    return vertices.size() == otherVertices.size() && indices == otherIndices &&
           std::memcmp(vertices.data(), otherVertices.data(), vertices.size() * sizeof(glm::vec3)) == 0;
}

LevelChunk::LevelChunk(btCollisionWorld& world, std::vector<TriangleMesh>& spare) : world_(world), spare_(spare) {}

LevelChunk::~LevelChunk() { Clear(); }

void LevelChunk::Add(PhysicsVolume& volume, const TriangleMesh& triangles, int layer) {
    Member member{&volume, {}, layer};
    if (!spare_.empty()) {
        member.triangles = std::move(spare_.back());
        spare_.pop_back();
    }
    member.triangles = triangles;
    members_.push_back(std::move(member));
    joined_ = true;
}

void LevelChunk::Remove(PhysicsVolume& volume) {
    auto it = std::find_if(members_.begin(), members_.end(), [&](const Member& m) { return m.volume == &volume; });
    if (it == members_.end()) return;
    if (it->built)
        std::fill_n(owners_.begin() + ptrdiff_t(it->firstTriangle), it->triangles.indices.size() / 3, nullptr);
    spare_.push_back(std::move(it->triangles));
    members_.erase(it);
    left_ = true;
}

void LevelChunk::Clear() {
    if (object_ && object_->getBroadphaseHandle()) world_.removeCollisionObject(object_.get());
    object_.reset();
}

void LevelChunk::Update() {
    if (joined_ || (left_ && members_.empty())) Build();
    joined_ = left_ = false;
}

void LevelChunk::Build() {
    Clear();
    vertices_.clear();
    indices_.clear();
    owners_.clear();
    size_t vertices = 0, indices = 0;
    for (const Member& m : members_) {
        vertices += m.triangles.vertices.size();
        indices += m.triangles.indices.size();
    }
    MakeRoom(vertices_, vertices);
    MakeRoom(indices_, indices);
    MakeRoom(owners_, indices / 3);
    int layers = 0;
    for (Member& m : members_) {
        m.firstTriangle = owners_.size();
        m.built = true;
        int base = int(vertices_.size());
        vertices_.insert(vertices_.end(), m.triangles.vertices.begin(), m.triangles.vertices.end());
        for (int i : m.triangles.indices) indices_.push_back(base + i);
        owners_.insert(owners_.end(), m.triangles.indices.size() / 3, m.volume);
        layers |= m.layer;
    }
    if (built_.shape) {
        if (kept_.size() == kKeptBuilds) {
            // The oldest gives way; its triangles' room serves the next build.
            room_ = std::move(kept_.front());
            room_.shape.reset();
            room_.arrays.reset();
            kept_.erase(kept_.begin());
        }
        kept_.push_back(std::move(built_));
        built_ = Made{};
    }
    if (owners_.empty()) return;
    built_ = Take();
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(built_.shape.get());
    object_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    object_->setActivationState(ISLAND_SLEEPING);
    object_->setUserIndex(kTag);
    object_->setUserPointer(this);
    world_.addCollisionObject(object_.get(), layers, -1);
}

LevelChunk::Made LevelChunk::Take() {
    auto found = std::find_if(kept_.begin(), kept_.end(), [&](const Made& b) { return b.Same(vertices_, indices_); });
    if (found != kept_.end()) {
        Made taken = std::move(*found);
        kept_.erase(found);
        return taken;
    }
    Made made = std::move(room_);
    room_ = Made{};
    made.vertices.assign(vertices_.begin(), vertices_.end());
    made.indices.assign(indices_.begin(), indices_.end());
    made.arrays = std::make_unique<btTriangleIndexVertexArray>(int(made.indices.size() / 3), made.indices.data(),
                                                               int(3 * sizeof(int)), int(made.vertices.size()),
                                                               &made.vertices[0].x, int(sizeof(glm::vec3)));
    // The bounds Bullet would find by asking every triangle for its farthest corner six times over.
    glm::vec3 low(INFINITY), high(-INFINITY);
    for (int i : made.indices) {
        low = glm::min(low, made.vertices[size_t(i)]);
        high = glm::max(high, made.vertices[size_t(i)]);
    }
    high += 0.0f;  // as Bullet adds the mesh's margin of 0 to it: -0 becomes 0
    made.arrays->setPremadeAabb(btVector3(low.x, low.y, low.z), btVector3(high.x, high.y, high.z));
    made.shape = std::make_unique<Shape>(made.arrays.get(), owners_);
    return made;
}

PhysicsVolume* LevelChunk::VolumeAt(int triangle) const {
    return triangle >= 0 && size_t(triangle) < owners_.size() ? owners_[size_t(triangle)] : nullptr;
}

LevelChunk* LevelChunk::Of(const btCollisionObject* object) {
    return object->getUserIndex() == kTag ? static_cast<LevelChunk*>(object->getUserPointer()) : nullptr;
}

}  // namespace engine
