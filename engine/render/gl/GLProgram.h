#pragma once
// Compiling and linking the back end's GLSL: each source gets the version line of the context (desktop 3.3 core
// or ES 3.0). Failures are logged and give 0.
#include <epoxy/gl.h>

#include <string>

namespace engine {

GLuint linkProgram(const std::string& vertexSource, const std::string& fragmentSource);

}  // namespace engine
