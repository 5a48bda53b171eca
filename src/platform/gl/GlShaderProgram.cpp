/*
 * Compiles and links a shader pair on first need. Use, UniformLocation, valid and id go through
 * Build, which does its work once and leaves _program at 0 on failure. The sources are held only
 * until then.
 */
#include "platform/gl/GlShaderProgram.h"

#include <vector>

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace {

// The length GL reports includes the closing null, so 1 or less means there is no message.
// Trailing newlines are trimmed to keep the log entry compact.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    if (length <= 1) return "(no message)";
    std::vector<char> text(static_cast<size_t>(length));
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    std::string result(text.data());
    while (!result.empty() && (result.back() == '\n' || result.back() == '\0')) result.pop_back();
    return result;
}

}  // namespace

// GLSL wants the version directive ahead of any other code, so Compile puts this first and a
// source may open with its own #define lines. GLES has no default float precision in fragment
// shaders, hence the precision lines.
const char* GlShaderProgram::versionPrefix() {
#ifdef MOLAR_GLES
    return "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
#else
    return "#version 330 core\n";
#endif
}

GlShaderProgram::GlShaderProgram(std::string name, std::string_view vertexSource,
                                 std::string_view fragmentSource)
    : _name(std::move(name)), _vertexSource(vertexSource), _fragmentSource(fragmentSource) {}

void GlShaderProgram::Build() const {
    if (_built) return;
    // Set before compiling, so a failed program is not compiled and logged again on each use.
    _built = true;
    GLuint vertex = Compile(GL_VERTEX_SHADER, _vertexSource);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, _fragmentSource);
    // Swapping with an empty string gives the memory back, which clear() need not do.
    std::string().swap(_vertexSource);
    std::string().swap(_fragmentSource);
    // Both stages have been compiled by now, so errors in either are logged. Deleting shader 0
    // does nothing.
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        Log::Error(fmt::format("Shader '{}' failed to link: {}", _name, InfoLog(program, true)));
        glDeleteProgram(program);
        return;
    }
    _program = program;
}

GlShaderProgram::~GlShaderProgram() {
    if (_program != 0) glDeleteProgram(_program);
}

// Returns 0 after logging a failure. GL copies the text in glShaderSource, so the local string may
// go afterwards.
GLuint GlShaderProgram::Compile(GLenum stage, const std::string& source) const {
    std::string full = versionPrefix();
    full += source;
    const char* text = full.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        Log::Error(fmt::format("Shader '{}' {} stage failed to compile: {}", _name,
                               stage == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(shader, false)));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Asks the driver on each call, so callers that need a location often should keep it.
GLint GlShaderProgram::UniformLocation(const char* uniform) const {
    Build();
    return _program != 0 ? glGetUniformLocation(_program, uniform) : -1;
}

// After a failed build this makes program 0 current, replacing the one used before.
void GlShaderProgram::Use() const {
    Build();
    glUseProgram(_program);
}
