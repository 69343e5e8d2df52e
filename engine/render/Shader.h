#pragma once
// Shaders are looked up by name among the engine's built-in set. A shader says how a material is drawn; the
// back end turns its kind into a GPU program.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Shader {
public:
    enum class Kind {
        Lit,       // forward lighting, opaque
        LitAlpha,  // forward lighting, alpha blended
        Unlit,     // colour times texture, no lighting
        Particle,  // unlit, alpha blended, vertex colours
        Error,     // drawn plain magenta so a broken material shows
    };

    Shader(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    bool transparent() const { return kind_ == Kind::LitAlpha || kind_ == Kind::Particle; }

    // The built-in shader of that exact name, or null.
    static std::shared_ptr<const Shader> find(std::string_view name);
    static const std::vector<std::shared_ptr<const Shader>>& builtIns();

    static constexpr const char* kStandard = "Standard";
    static constexpr const char* kStandardAlpha = "VESK/Custom/StandardAlpha";
    static constexpr const char* kUnlit = "Unlit/Texture";
    static constexpr const char* kUnlitColor = "Unlit/Color";
    static constexpr const char* kParticle = "Particles/Standard Unlit";
    static constexpr const char* kError = "Hidden/InternalErrorShader";

private:
    std::string name_;
    Kind kind_;
};

}  // namespace engine
