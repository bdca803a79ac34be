/*
 * Uploads bitmaps as OpenGL textures, builds shader programs from source and describes vertex
 * attributes. Both texture constructors meet in one allocation step, and later writes replace
 * rectangles inside that storage. All of it works on the current context and changes its bindings,
 * so a texture stays bound after it is made or written.
 */
#include "engine/render/gl.h"

#include <array>
#include <stdexcept>

namespace pertasa::gl {

namespace {

// The locations 0, 1 and 2 are the indexes that callers must pass to `attribute`.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 toClip;
out vec2 atUv;
out vec4 tint;
void main() {
    gl_Position = toClip * vec4(position, 1);
    atUv = uv;
    tint = color;
})";

constexpr std::string_view kFragmentShader = R"(
uniform sampler2D image;
in vec2 atUv;
in vec4 tint;
out vec4 result;
void main() { result = texture(image, atUv) * tint; })";

void attachShader(GLuint program, GLenum stage, std::string_view source) {
    // The version has to be the very first line, and the raw strings above begin with a line
    // break.
    const std::string text = "#version 300 es\nprecision highp float;\n" + std::string(source);
    const char* start = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &start, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    std::array<char, 1024> problem{};
    glGetShaderInfoLog(shader, problem.size(), nullptr, problem.data());
    glAttachShader(program, shader);
    // This only marks the shader. It lives on while the program has it attached, and it is
    // released even if the throw below happens.
    glDeleteShader(shader);
    if (!compiled) throw std::runtime_error(std::string("a shader does not compile: ") + problem.data());
}

}  // namespace

Texture::Texture(const Bitmap& bitmap, Use use) {
    allocate(bitmap.width, bitmap.height, bitmap.pixels.data(), use);
}

Texture::Texture(int side) {
    // No mipmaps here: `write` fills only the full-size level, and smaller ones would go stale.
    allocate(side, side, nullptr, Use::Sprites);
}

void Texture::allocate(int width, int height, const void* pixels, Use use) const {
    const bool surface = use == Use::Surface;
    bind();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (surface) glGenerateMipmap(GL_TEXTURE_2D);
    // The default filter expects mipmaps, and a texture without them would sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, surface ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, surface ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, surface ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

void Texture::write(int x, int y, const Bitmap& bitmap) const {
    // The rectangle must lie wholly inside the texture, or OpenGL refuses the write.
    bind();
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    bitmap.pixels.data());
}

Program::Program(std::string_view vertexSource, std::string_view fragmentSource) : id_(glCreateProgram()) {
    attachShader(id_, GL_VERTEX_SHADER, vertexSource);
    attachShader(id_, GL_FRAGMENT_SHADER, fragmentSource);
    glLinkProgram(id_);
    GLint linked = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &linked);
    if (!linked) throw std::runtime_error("a shader program does not link");
}

void Program::set(const char* name, const Mat4* matrices, int count) const {
    // Uniforms go to the program in use, so call `use` first. A name that the program lacks is
    // ignored.
    glUniformMatrix4fv(glGetUniformLocation(id_, name), count, GL_FALSE, &(*matrices)[0][0]);
}

void Program::set(const char* name, Vec4 value) const {
    glUniform4fv(glGetUniformLocation(id_, name), 1, &value.x);
}

Program tintedPictureProgram() {
    return {kVertexShader, kFragmentShader};
}

void attribute(GLuint index, int count, GLenum type, bool normalised, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    // With a buffer bound, OpenGL takes the offset into it in the place of a pointer.
    glVertexAttribPointer(index, count, type, normalised, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace pertasa::gl
