#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/platform/Window.h"

namespace engine {

// A linked GL program. Sources are written without a #version line: the
// header for the context's dialect (GLSL 3.30 core or GLSL ES 3.00) is put in
// front when compiling, so one source serves desktop and phones.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False with `error` naming the shader and the compiler's log. `defines`
    // (#define lines) go after the header, in front of both stages.
    bool Build(const std::string& name, const char* vertex, const char* fragment, GlDialect dialect,
               std::string& error, const std::string& defines = {});
    void Use() const;
    int Location(const char* uniform) const;
    unsigned Id() const { return program_; }

private:
    unsigned program_ = 0;
};

// The line(s) put in front of every shader source for a dialect.
const char* ShaderHeader(GlDialect dialect);

}  // namespace engine
