#pragma once

#include <string>
#include <string_view>

#include "platform/gl/GlApi.h"

// A linked vertex + fragment program. Sources are written without a version line: the shared prefix
// picks desktop GL 3.3 core or, built with MOLAR_GLES, GLES 3.0, so shaders stay in their common subset.
// It is compiled when first asked for (a software GL takes about a millisecond a program, and the
// window's first frame needs only a few of them), or when Build is called.
class GlShaderProgram {
public:
    // Keeps the sources; a GL context must be current whenever the program is used.
    GlShaderProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlShaderProgram();
    GlShaderProgram(const GlShaderProgram&) = delete;
    GlShaderProgram& operator=(const GlShaderProgram&) = delete;

    static const char* versionPrefix();

    // Compiles and links, the first time; a failure is logged with the driver's message and leaves the
    // program invalid.
    void Build() const;
    bool built() const { return _built; }

    bool valid() const {
        Build();
        return _program != 0;
    }
    GLuint id() const {
        Build();
        return _program;
    }
    const std::string& name() const { return _name; }
    // -1 for a uniform the program does not use (the driver may drop unused ones); setting -1 is a no-op.
    GLint UniformLocation(const char* uniform) const;
    void Use() const;

private:
    GLuint Compile(GLenum stage, const std::string& source) const;

    std::string _name;
    // Let go of once compiled.
    mutable std::string _vertexSource;
    mutable std::string _fragmentSource;
    mutable bool _built = false;
    mutable GLuint _program = 0;
};
