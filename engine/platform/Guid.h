#pragma once
#include <string>

namespace engine {

class Guid {
public:
    // A random version-4 identifier in lower-case 8-4-4-4-12 form, from the cryptographic source.
    static std::string newGuid();
};

}  // namespace engine
