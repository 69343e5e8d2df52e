#pragma once

namespace game {

enum class CameraMode { Normal = 0, Hood = 1, Fixed = 2 };

}  // namespace game
