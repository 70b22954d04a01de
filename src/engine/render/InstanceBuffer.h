#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class GpuMesh;

// What the scene's vertex shader reads per drawn object (attributes 3 to 9):
// the world matrix and the material's colours and tiling (linear colours).
struct InstanceData {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec3 emissive;
    glm::vec2 tiling;
};

// The frame's objects as one vertex buffer of instances, so a run of objects
// with the same mesh, picture and lamps is a single instanced draw: the
// driver's cost per draw (state checks, uniform uploads) is paid per run, not
// per object. Filled on the CPU each frame and uploaded once.
class InstanceBuffer {
public:
    InstanceBuffer() = default;
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;
    ~InstanceBuffer();

    // Makes `mesh`'s vertex array read the instance attributes (once per mesh).
    void Attach(const GpuMesh& mesh);
    void Clear() { data_.clear(); }
    // The index of the added instance.
    size_t Add(const InstanceData& instance);
    void Upload();
    // Points the bound vertex array's instance attributes at instance `first` onwards.
    void Point(size_t first) const;

private:
    void Make();
    unsigned buffer_ = 0;
    std::vector<InstanceData> data_;
};

}  // namespace engine
