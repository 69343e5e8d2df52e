#pragma once
// Our own simple drawn pictures for the menus: slideshow scenes, flags, avatars, company logos, truck
// silhouettes, the prize wheel, round dots and a padlock. Every picture is drawn here from shapes; nothing is
// copied.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/image/Picture.h"

namespace tools::pictures {

struct Rgba {
    uint8_t r, g, b, a = 255;
};

// A road at a time of day (0 morning, 1 noon, 2 sunset, 3 dusk, 4 night) with a truck of the given colour.
engine::Picture roadScene(int width, int height, int timeOfDay, Rgba truckColour);
enum class Flag { Portugues, English, Spanish };
engine::Picture flag(Flag which, int width, int height);
// A round avatar: a head and shoulders in the given colours.
engine::Picture avatar(int size, Rgba background, Rgba shirt);
// A company logo: a ring with `points` spikes.
engine::Picture logo(int size, Rgba background, Rgba mark, int points);
engine::Picture truck(int width, int height, Rgba cab, Rgba background);
// A trailer's card picture: `bodies` boxes in a row (2 for a B-double), side view.
engine::Picture trailer(int width, int height, Rgba box, int bodies);
// A wheel of `slots` equal slices, slice 0 centred at the top (pointing up), alternating colours.
engine::Picture wheel(int size, int slots);
engine::Picture dot(int size);
// A closed padlock on a transparent ground: the dealership's mark of a locked truck.
engine::Picture padlock(int size);
// The handbrake indicator, a "P" in a ring, red when applied; the ignition indicator, a power sign, green when on.
engine::Picture handbrake(int size, bool applied);
engine::Picture ignition(int size, bool on);
// A triangle pointing down, the wheel's pointer.
engine::Picture pointer(int size);
// A round face: 0 smiling, 1 sad, 2 laughing, 3 winking, 4 straight, 5 surprised.
engine::Picture smiley(int size, int mood);

// The workshop: the rim card's look (a rim seen from the side) and each accessory's catalogue picture.
engine::Picture rimCard(int size);
enum class Accessory { RoofHorns, SunVisor, BullBar, Beacon, Mirrors };
engine::Picture accessory(Accessory which, int size);

// Every picture the menus use, by file name, as the generator writes them.
struct NamedPicture {
    std::string name;
    engine::Picture picture;
};
std::vector<NamedPicture> menuPictures();

}  // namespace tools::pictures
