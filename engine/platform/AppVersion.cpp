#include "engine/platform/AppVersion.h"

namespace engine {

// APP_VERSION is given to this file alone by engine/platform/CMakeLists.txt.
std::string appVersion() { return APP_VERSION; }

}  // namespace engine
