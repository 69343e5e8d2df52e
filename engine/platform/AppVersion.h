#pragma once
// The application's version, the VERSION of the top CMakeLists.txt's project (for example "1.0.0").
#include <string>

namespace engine {

std::string appVersion();

}  // namespace engine
