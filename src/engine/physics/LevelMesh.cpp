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
    joined_ = true;
}

void LevelMesh::Remove(PhysicsVolume& volume) {
    auto it = std::find_if(members_.begin(), members_.end(), [&](const Member& m) { return m.volume == &volume; });
    if (it == members_.end()) return;
    if (it->built) Shrink(*it);
    members_.erase(it);
}

// Its triangles stay in the shape until the next build, each shrunk to a
// point of no area inside the old volume, and answer nothing.
void LevelMesh::Shrink(const Member& m) {
    auto first = vertices_.begin() + ptrdiff_t(m.firstVertex);
    auto last = first + ptrdiff_t(m.triangles.vertices.size());
    glm::vec3 low = *first, high = *first;
    for (auto v = first; v != last; ++v) {
        low = glm::min(low, *v);
        high = glm::max(high, *v);
    }
    std::fill(first, last, 0.5f * (low + high));
    std::fill_n(owners_.begin() + ptrdiff_t(m.firstTriangle), m.triangles.indices.size() / 3, nullptr);
    leftMin_ = left_ ? glm::min(leftMin_, low) : low;
    leftMax_ = left_ ? glm::max(leftMax_, high) : high;
    left_ = true;
}

void LevelMesh::Clear() {
    if (object_ && object_->getBroadphaseHandle()) world_.removeCollisionObject(object_.get());
    object_.reset();
    shape_.reset();
    arrays_.reset();
}

void LevelMesh::Update() {
    if (joined_ || (left_ && members_.empty())) {
        Build();
    } else if (left_) {
        shape_->partialRefitTree(btVector3(leftMin_.x, leftMin_.y, leftMin_.z), btVector3(leftMax_.x, leftMax_.y, leftMax_.z));
    }
    joined_ = left_ = false;
}

void LevelMesh::Build() {
    Clear();
    vertices_.clear();
    indices_.clear();
    owners_.clear();
    int layers = 0;
    for (Member& m : members_) {
        m.firstTriangle = owners_.size();
        m.firstVertex = vertices_.size();
        m.built = true;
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
