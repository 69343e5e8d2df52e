#pragma once
// A part of a texture shown by interface images, with the point it turns about.
#include <memory>
#include <string>

#include "engine/image/Rect.h"
#include "engine/image/Texture.h"

namespace engine {

class Sprite {
public:
    // `rect` in texture pixels, y from the top of the picture (as the texture's rows); `pivot` in 0..1 of it.
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f});

    // The whole picture, pivot at the centre; nullptr for no texture.
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture);
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f});

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vec2 pivot_;
    std::string name_;
};

}  // namespace engine
