#pragma once

// Owners of OpenGL objects. For the render module only; they need a current context all their life.

#include <string_view>

#include <GLES3/gl3.h>

#include "engine/render/bitmap.h"

namespace pertasa::gl {

/// One OpenGL name, made and deleted by a pair of functions such as glGenBuffers and glDeleteBuffers.
template <void (*Generate)(GLsizei, GLuint*), void (*Delete)(GLsizei, const GLuint*)>
class Name {
public:
    Name() { Generate(1, &id_); }
    ~Name() { Delete(1, &id_); }
    Name(const Name&) = delete;
    Name& operator=(const Name&) = delete;

    operator GLuint() const { return id_; }

private:
    GLuint id_ = 0;
};

using Buffer = Name<glGenBuffers, glDeleteBuffers>;
using VertexArray = Name<glGenVertexArrays, glDeleteVertexArrays>;

class Texture {
public:
    enum class Use { Sprites, Surface };

    /// A surface texture repeats and has mipmaps.
    Texture(const Bitmap& bitmap, Use use);
    /// Of undefined content, to be filled by `write`.
    explicit Texture(int side);

    void write(int x, int y, const Bitmap& bitmap) const;
    void bind() const { glBindTexture(GL_TEXTURE_2D, name_); }

private:
    void allocate(int width, int height, const void* pixels, Use use) const;

    Name<glGenTextures, glDeleteTextures> name_;
};

class Program {
public:
    /// The sources come without their version line. Throws when they do not compile.
    Program(std::string_view vertexSource, std::string_view fragmentSource);
    ~Program() { glDeleteProgram(id_); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void use() const { glUseProgram(id_); }
    void set(const char* name, const Mat4* matrices, int count = 1) const;
    void set(const char* name, Vec4 value) const;

private:
    GLuint id_;
};

/// Multiplies a picture by a colour. It takes the attributes position, uv and colour, and the matrix "toClip".
Program tintedPictureProgram();

/// Describes one attribute of the bound vertex buffer.
void attribute(GLuint index, int count, GLenum type, bool normalised, std::size_t stride, std::size_t offset);

}  // namespace pertasa::gl
