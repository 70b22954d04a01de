/*
 * Holds six fixed corners in a GL buffer and draws them as two triangles.
 */
#include "engine/render/UnitSquare.h"

#include <epoxy/gl.h>

namespace engine {

UnitSquare::UnitSquare() {
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this call, so Bind needs to restore only the
    // vertex array.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
}

UnitSquare::~UnitSquare() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UnitSquare::Bind() const { glBindVertexArray(vao_); }

void UnitSquare::Draw() const { glDrawArrays(GL_TRIANGLES, 0, 6); }

}  // namespace engine
