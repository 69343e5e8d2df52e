/*
 * Names a loaded model's root after its file: "models/Truck.fbx" gives "Truck".
 */
#include "engine/assets/ModelLoader.h"

#include <filesystem>

namespace engine {

std::string ModelLoader::rootName(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

}  // namespace engine
