#pragma once

namespace engine {

// The unit square (corners 0 to 1) as two triangles, vertex attribute 0: the
// rectangle the interface and the view's stretch draw, placed by their shaders.
class UnitSquare {
public:
    UnitSquare();  // needs a current GL context
    ~UnitSquare();
    UnitSquare(const UnitSquare&) = delete;
    UnitSquare& operator=(const UnitSquare&) = delete;

    void Bind() const;
    void Draw() const;  // after Bind

private:
    unsigned vao_ = 0, vbo_ = 0;
};

}  // namespace engine
