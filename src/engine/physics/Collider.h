#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/geometry/PrimitiveMesh.h"
#include "engine/physics/VolumeId.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A collision volume on its object, solid or a trigger, on the object's layer.
// It takes part while it is enabled and its object is active; a volume that
// is switched off neither collides nor gives trigger events. It belongs to
// the nearest enabled Rigidbody on its object or above it; without one it is
// static and follows its object wherever the object is moved.
class Collider : public Component {
public:
    bool isTrigger = false;

    void OnEnable() override;
    void OnDisable() override;

    // The Bullet shape at the given world scale, centred on the collider's own origin.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
    // Offset of the shape from the object's origin, in the object's local frame (unscaled).
    virtual glm::vec3 Center() const { return glm::vec3(0.0f); }
    // The surface in the collider's frame (around its centre, before scale), for the navigation mesh.
    TriangleMesh Surface() const;
    // Writes Surface() into `mesh`, in the room it already has.
    virtual void WriteSurface(TriangleMesh& mesh) const = 0;
    // Appends Surface() taken through `transform` to `mesh`.
    virtual void AppendSurface(TriangleMesh& mesh, const glm::mat4& transform) const { mesh.Append(Surface(), transform); }
    // Whether Surface() is the shape itself (not an approximation), so that a
    // static volume can join the merged level mesh.
    virtual bool SurfaceIsExact() const { return false; }
    // False (a content fault written once) when the volume cannot take part;
    // asked when it joins the world, after fields set right after adding it.
    virtual bool Usable() const { return true; }
    // Whether a Rigidbody on the object or above it carries the volume; if not, it stays static.
    virtual bool RidesWithBody() const { return true; }
    // The Rigidbody this volume moves with, or null while static.
    Rigidbody* AttachedRigidbody() const;

private:
    friend class PhysicsWorld;
    VolumeId volume_;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
