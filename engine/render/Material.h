#pragma once
// A material: a shader (which may be missing), a colour, a main texture and named float and colour properties.
// Materials are shared between renderers through std::shared_ptr; a renderer's own copy is made on first write
// (see Renderer::material).
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Shader.h"

namespace engine {

class Texture;

class Material {
public:
    Material() = default;
    explicit Material(std::shared_ptr<const Shader> shader_, std::string name_ = {})
        : name(std::move(name_)), shader(std::move(shader_)) {}
    // A copy keeps the name, shader, colour, texture and every property.
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;
    std::shared_ptr<const Shader> shader;
    Color color = Color::white();
    std::shared_ptr<Texture> mainTexture;
    Vec2 mainTextureScale{1, 1};
    Vec2 mainTextureOffset{0, 0};

    // Alpha blending: from the shader, or forced on for a material whose texture or colour needs it.
    bool transparent() const { return forceTransparent || (shader && shader->transparent()); }
    bool forceTransparent = false;

    // "_Smoothness" and "_Glossiness" are one value under two names: setting either sets both.
    bool hasFloat(const std::string& key) const { return floats_.count(key) != 0; }
    // 0 for a property never set.
    float getFloat(const std::string& key) const;
    void setFloat(const std::string& key, float value);
    // "_Color" is the main colour (`color`); other names are free properties.
    bool hasColor(const std::string& key) const { return key == "_Color" || colors_.count(key) != 0; }
    Color getColor(const std::string& key) const;
    void setColor(const std::string& key, Color value);
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Color>& colors() const { return colors_; }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
};

}  // namespace engine
