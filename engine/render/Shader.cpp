/*
 * Builds the fixed shader list on first use and answers name lookups by walking it, so repeated
 * finds of one name share one object.
 */
#include "engine/render/Shader.h"

namespace engine {

const std::vector<std::shared_ptr<const Shader>>& Shader::builtIns() {
    // Immutable after first use, so sharing them across scenes and threads is safe.
    static const std::vector<std::shared_ptr<const Shader>> shaders = {
        std::make_shared<const Shader>(kStandard, Kind::Lit),
        std::make_shared<const Shader>(kStandardAlpha, Kind::LitAlpha),
        std::make_shared<const Shader>(kUnlit, Kind::Unlit),
        std::make_shared<const Shader>(kUnlitColor, Kind::Unlit),
        std::make_shared<const Shader>(kParticle, Kind::Particle),
        std::make_shared<const Shader>(kError, Kind::Error),
    };
    return shaders;
}

std::shared_ptr<const Shader> Shader::find(std::string_view name) {
    for (const auto& s : builtIns())
        if (s->name() == name) return s;
    // Names that differ only in case also end here, since the comparison is exact.
    return nullptr;
}

}  // namespace engine
