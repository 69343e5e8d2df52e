#pragma once
// Named scene layers of the game.
#include <cstdint>

namespace game {

// The minimap: the route lines and the minimap icons. Only the minimap camera draws it. Every world camera
// (the driving, menu and orbit cameras, and every camera added later) leaves it out of its culling mask:
// `camera->cullingMask = kWorldCullingMask` or `&= ~kMinimapLayerBit`.
inline constexpr int kMinimapLayer = 31;
inline constexpr uint32_t kMinimapLayerBit = 1u << kMinimapLayer;
inline constexpr uint32_t kWorldCullingMask = ~kMinimapLayerBit;

}  // namespace game
