#pragma once
#include <cstdint>

#include "engine/geometry/MeshData.h"

namespace engine {

// A mesh uploaded to GL: vertex array, vertex and index buffers.
class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Bind() const;
    void Draw(int instances) const;  // after Bind, with the instance attributes pointed (InstanceBuffer)
    float BoundingRadius() const { return radius_; }

private:
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
    int indexCount_ = 0;
    float radius_ = 0.0f;
};

}  // namespace engine
