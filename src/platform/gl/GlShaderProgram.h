#pragma once

#include <string>
#include <string_view>

#include "platform/gl/GlApi.h"

// A linked vertex + fragment program. Sources are written without a version line: the shared prefix
// picks desktop GL 3.3 core or, built with MOLAR_GLES, GLES 3.0, so shaders stay in their common subset.
class GlShaderProgram {
public:
    // Compiles and links; a failure is logged with the driver's message and leaves the program invalid.
    GlShaderProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlShaderProgram();
    GlShaderProgram(const GlShaderProgram&) = delete;
    GlShaderProgram& operator=(const GlShaderProgram&) = delete;

    static const char* versionPrefix();

    bool valid() const { return _program != 0; }
    GLuint id() const { return _program; }
    const std::string& name() const { return _name; }
    // -1 for a uniform the program does not use (the driver may drop unused ones); setting -1 is a no-op.
    GLint UniformLocation(const char* uniform) const;
    void Use() const;

private:
    GLuint Compile(GLenum stage, std::string_view source);

    std::string _name;
    GLuint _program = 0;
};
