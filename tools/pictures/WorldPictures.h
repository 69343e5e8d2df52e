#pragma once
// Textures of the built-in maps (tiling grass, asphalt with lane marks, concrete) and the minimap job icon, drawn
// from value noise and shapes of our own.
#include <vector>

#include "tools/pictures/PictureKit.h"

namespace tools::pictures {

enum class Surface { Grass, Asphalt, Concrete };
// Tiles seamlessly: the noise wraps at the picture's edges.
engine::Picture surface(Surface which, int size);
// A round icon with a box (a load) on it.
engine::Picture jobIcon(int size);
// The world textures by file name, as the world generator writes them beside the map models.
std::vector<NamedPicture> worldPictures();

}  // namespace tools::pictures
