/*
 * Compiles a vertex and a fragment source, each behind the dialect's header and the caller's
 * defines, and links them into one program. Build passes through Compile twice and then the link;
 * whichever step fails first supplies the error text, prefixed with the program's name. The object
 * owns the linked program, so it must be destroyed while its GL context is current.
 */
#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing null, and a length of 0 still gets one null byte; returning
    // through c_str() cuts the text there.
    std::string log(size_t(length > 0 ? length : 1), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, log.data());
    else glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.c_str();
}

GLuint Compile(GLenum stage, const char* body, GlDialect dialect, const std::string& defines, std::string& error) {
    GLuint shader = glCreateShader(stage);
    // The header goes first because GLSL wants #version ahead of all other code.
    const char* parts[] = {ShaderHeader(dialect), defines.c_str(), body};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

const char* ShaderHeader(GlDialect dialect) {
    return dialect == GlDialect::Es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                    : "#version 330 core\n";
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const std::string& name, const char* vertex, const char* fragment, GlDialect dialect,
                          std::string& error, const std::string& defines) {
    std::string stageError;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, dialect, defines, stageError);
    // The fragment stage is skipped after a vertex failure, so stageError keeps the vertex log.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, dialect, defines, stageError) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        error = name + ": " + stageError;
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = name + ": link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    // The former program is dropped only once the new one has linked, so a failed rebuild leaves
    // it usable.
    if (program_) glDeleteProgram(program_);
    program_ = program;
    return true;
}

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Location(const char* uniform) const { return glGetUniformLocation(program_, uniform); }

}  // namespace engine
