/*
 * Builds a GL program from two shader sources, compiling each behind a version header chosen from
 * the current context, so a context must be current.
 */
#include "engine/render/gl/GLProgram.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string header() {
    // GLSL wants the version line first, so the sources must not carry their own. ES has no
    // default precision for floats in fragment shaders or for shadow samplers.
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
}

GLuint compile(GLenum type, const std::string& src) {
    GLuint s = glCreateShader(type);
    std::string full = header() + src;
    const char* p = full.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::error("Shader compile failed: ", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint linkProgram(const std::string& vs, const std::string& fs) {
    GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here and go with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::error("Shader link failed");
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace engine
