/*
 * Pairs a shared texture with a rectangle and pivot; the factories return null instead of a sprite
 * without a texture.
 */
#include "engine/image/Sprite.h"

namespace engine {

// The name is read from the member texture_, since the parameter has already been moved from.
Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), name_(texture_ ? texture_->name() : std::string()) {}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    Rect whole(0, 0, float(texture->width()), float(texture->height()));
    return std::make_shared<Sprite>(std::move(texture), whole);
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot) {
    if (!texture) return nullptr;
    return std::make_shared<Sprite>(std::move(texture), rect, pivot);
}

}  // namespace engine
