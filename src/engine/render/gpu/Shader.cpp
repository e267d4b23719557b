/*
 * Builds a program from a vertex and a fragment source and sets its uniforms by name. Both stages
 * go through Attach, which throws if one does not compile; the constructor then links them and
 * throws if that fails. The setters look a uniform up in this program but write to the one in use,
 * so Use has to come first.
 */
#include "engine/render/gpu/Shader.h"

#include <stdexcept>

#include <GLES3/gl3.h>

#include "engine/base/Strings.h"

namespace tolvane::engine {

namespace {

// The version line must open a GLSL ES source, so this goes ahead even of the prelude. The
// language gives these two sampler types no default precision, nor floats in a fragment shader.
constexpr std::string_view kHeader = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
precision mediump sampler2DArray;
)";

using DriverLog = std::array<char, 2048>;

void Attach(GLuint program, GLenum stage, std::string_view prelude, std::string_view source) {
    // Dropped when Attach ends. GL keeps a deleted shader alive while it is attached, so the
    // program still has it; one that fails to compile goes at once.
    const GlName shader(glCreateShader(stage), [](int, const unsigned* name) { glDeleteShader(*name); });
    const std::string text = Concat(kHeader, prelude, "\n", source);
    const char* start = text.c_str();
    // Null lengths tell GL that the text ends at its zero byte. GL copies it, so `text` need not
    // outlive the call.
    glShaderSource(*shader, 1, &start, nullptr);
    glCompileShader(*shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(*shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // Zeroed, so it reads as an empty string if the driver writes nothing. A longer log is cut
        // to 2047 characters.
        DriverLog log{};
        glGetShaderInfoLog(*shader, log.size(), nullptr, log.data());
        throw std::runtime_error(Concat("a shader does not compile: ", log.data()));
    }
    glAttachShader(program, *shader);
}

}  // namespace

// The program is owned before anything can fail, so a throw from Attach or from the link check
// deletes it.
Shader::Shader(std::string_view vertexSource, std::string_view fragmentSource, std::string_view prelude)
    : program(glCreateProgram(), [](int, const unsigned* name) { glDeleteProgram(*name); }) {
    Attach(*program, GL_VERTEX_SHADER, prelude, vertexSource);
    Attach(*program, GL_FRAGMENT_SHADER, prelude, fragmentSource);
    glLinkProgram(*program);
    GLint linked = GL_FALSE;
    glGetProgramiv(*program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        DriverLog log{};
        glGetProgramInfoLog(*program, log.size(), nullptr, log.data());
        throw std::runtime_error(Concat("a shader does not link: ", log.data()));
    }
}

void Shader::Use() const {
    glUseProgram(*program);
}

void Shader::Set(const char* uniform, int value) const {
    glUniform1i(Locate(uniform), value);
}

void Shader::Set(const char* uniform, float value) const {
    glUniform1f(Locate(uniform), value);
}

void Shader::Set(const char* uniform, Vec2 value) const {
    glUniform2f(Locate(uniform), value.x, value.y);
}

void Shader::Set(const char* uniform, Vec3 value) const {
    glUniform3f(Locate(uniform), value.x, value.y, value.z);
}

void Shader::Set(const char* uniform, Color value) const {
    glUniform4f(Locate(uniform), value.r, value.g, value.b, value.a);
}

// The values run down the columns: element 4 is the top of the second column.
void Shader::Set(const char* uniform, const std::array<float, 16>& columns) const {
    glUniformMatrix4fv(Locate(uniform), 1, GL_FALSE, columns.data());
}

// Asks the driver on each call. The answer is -1 for a uniform that is missing or was dropped as
// unused, and GL ignores a value set at -1.
int Shader::Locate(const char* uniform) const {
    return glGetUniformLocation(*program, uniform);
}

}  // namespace tolvane::engine
