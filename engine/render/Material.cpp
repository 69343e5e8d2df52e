/*
 * Reads and writes a material's named properties in two maps, except that the two smoothness names
 * are written together and "_Color" goes to the color field.
 */
#include "engine/render/Material.h"

namespace engine {
namespace {

const char* smoothnessAlias(const std::string& key) {
    if (key == "_Smoothness") return "_Glossiness";
    if (key == "_Glossiness") return "_Smoothness";
    return nullptr;
}

}  // namespace

void Material::setFloat(const std::string& key, float value) {
    floats_[key] = value;
    if (const char* alias = smoothnessAlias(key)) floats_[alias] = value;
}

float Material::getFloat(const std::string& key) const {
    // Looked up with find because operator[] would insert the missing key and make hasFloat true
    // after a mere read.
    auto it = floats_.find(key);
    return it == floats_.end() ? 0.0f : it->second;
}

Color Material::getColor(const std::string& key) const {
    if (key == "_Color") return color;
    auto it = colors_.find(key);
    return it == colors_.end() ? Color::black() : it->second;
}

void Material::setColor(const std::string& key, Color value) {
    if (key == "_Color")
        color = value;
    else
        colors_[key] = value;
}

}  // namespace engine
