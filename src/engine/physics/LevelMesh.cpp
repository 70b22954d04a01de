#include "engine/physics/LevelMesh.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>

namespace engine {

LevelMesh::LevelMesh(btCollisionWorld& world, btCollisionConfiguration& configuration)
    : world_(world),
      dispatcher_(std::make_unique<btCollisionDispatcher>(&configuration)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      boxes_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), &configuration)) {}

LevelMesh::~LevelMesh() { Clear(); }

void LevelMesh::Add(PhysicsVolume& volume, TriangleMesh triangles, int layer) {
    members_.push_back({&volume, std::move(triangles), layer});
    dirty_ = true;
}

void LevelMesh::Remove(PhysicsVolume& volume) {
    auto it = std::find_if(members_.begin(), members_.end(), [&](const Member& m) { return m.volume == &volume; });
    if (it == members_.end()) return;
    // Its triangles stay in the shape until the next build, but answer nothing.
    size_t count = it->triangles.indices.size() / 3;
    if (it->firstTriangle + count <= owners_.size() && count > 0 && owners_[it->firstTriangle] == &volume)
        std::fill_n(owners_.begin() + ptrdiff_t(it->firstTriangle), count, nullptr);
    members_.erase(it);
    dirty_ = true;
}

void LevelMesh::Clear() {
    if (object_ && object_->getBroadphaseHandle()) world_.removeCollisionObject(object_.get());
    object_.reset();
    shape_.reset();
    arrays_.reset();
}

void LevelMesh::Rebuild() {
    if (!dirty_) return;
    dirty_ = false;
    Clear();
    vertices_.clear();
    indices_.clear();
    owners_.clear();
    int layers = 0;
    for (Member& m : members_) {
        m.firstTriangle = owners_.size();
        int base = int(vertices_.size());
        vertices_.insert(vertices_.end(), m.triangles.vertices.begin(), m.triangles.vertices.end());
        for (int i : m.triangles.indices) indices_.push_back(base + i);
        owners_.insert(owners_.end(), m.triangles.indices.size() / 3, m.volume);
        layers |= m.layer;
    }
    if (owners_.empty()) return;
    arrays_ = std::make_unique<btTriangleIndexVertexArray>(int(owners_.size()), indices_.data(), int(3 * sizeof(int)),
                                                           int(vertices_.size()), &vertices_[0].x,
                                                           int(sizeof(glm::vec3)));
    shape_ = std::make_unique<btBvhTriangleMeshShape>(arrays_.get(), true);
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(shape_.get());
    object_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    object_->setActivationState(ISLAND_SLEEPING);
    object_->setUserIndex(kTag);
    object_->setUserPointer(this);
    world_.addCollisionObject(object_.get(), layers, -1);
}

PhysicsVolume* LevelMesh::VolumeAt(int triangle) const {
    return triangle >= 0 && size_t(triangle) < owners_.size() ? owners_[size_t(triangle)] : nullptr;
}

LevelMesh* LevelMesh::Of(const btCollisionObject* object) {
    return object->getUserIndex() == kTag ? static_cast<LevelMesh*>(object->getUserPointer()) : nullptr;
}

}  // namespace engine
