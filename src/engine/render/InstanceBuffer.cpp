/*
 * Gathers per-object data in a vector and lets mesh vertex arrays read it one entry per instance.
 * Attach prepares a mesh once; a frame then runs Clear, Add and Upload, and before each run's draw
 * binds the mesh and calls Point with the run's first index.
 */
#include "engine/render/InstanceBuffer.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "engine/render/GpuMesh.h"

namespace engine {

namespace {

constexpr GLuint kModel = 3, kColor = 7, kEmissive = 8, kTiling = 9;  // the scene vertex shader's locations

}  // namespace

InstanceBuffer::~InstanceBuffer() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

void InstanceBuffer::Make() {
    // Made on first need, so constructing the object takes no GL context, and Attach may come
    // before Upload.
    if (!buffer_) glGenBuffers(1, &buffer_);
}

void InstanceBuffer::Attach(const GpuMesh& mesh) {
    Make();
    mesh.Bind();
    for (GLuint location = kModel; location <= kTiling; ++location) {
        glEnableVertexAttribArray(location);
        // Advances once per instance, not per vertex. The loop covers 3 to 9, as the matrix takes
        // four locations, 3 to 6.
        glVertexAttribDivisor(location, 1);
    }
    Point(0);
    glBindVertexArray(0);
}

size_t InstanceBuffer::Add(const InstanceData& instance) {
    data_.push_back(instance);
    return data_.size() - 1;
}

void InstanceBuffer::Upload() {
    Make();
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // New storage every time: a GPU may still be reading the last frame's.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data_.size() * sizeof(InstanceData)), data_.data(), GL_STREAM_DRAW);
}

void InstanceBuffer::Point(size_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = GLsizei(sizeof(InstanceData));
    // The start of a run is built into the offsets: for `first` 2, matrix column 1 begins 2
    // strides and 16 bytes past the matrix's own offset.
    auto at = [&](size_t member) { return reinterpret_cast<void*>(first * sizeof(InstanceData) + member); };
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(InstanceData, model) + column * sizeof(glm::vec4)));
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, color)));
    glVertexAttribPointer(kEmissive, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, emissive)));
    glVertexAttribPointer(kTiling, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, tiling)));
}

}  // namespace engine
