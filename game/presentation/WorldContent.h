#pragma once
// The layouts of the built-in maps and of their shared district, read from the content folder with the map
// models and kept for every scene build and reload.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/presentation/WorldLayout.h"

namespace game {

class WorldContent : public engine::Service {
public:
    struct Report {
        std::string file;  // relative to the content folder
        bool ok = false;
        std::string error;
    };

    static constexpr const char* kMap1 = "Mapa1";
    static constexpr const char* kMap2 = "Mapa2";
    static constexpr const char* kDistrict = "Distrito";
    // The traffic cars' models, in template order.
    static std::vector<std::string> trafficCarNames();
    // Every model the world part builds from.
    static std::vector<std::string> modelNames();
    static std::string layoutFile(const std::string& name) { return "models/" + name + ".json"; }

    // Reads the layouts of both maps and the district; one report per file.
    std::vector<Report> load(const std::filesystem::path& contentRoot);

    const MapLayout* map(const std::string& name) const;
    const DistrictLayout* district() const { return district_ ? &*district_ : nullptr; }

private:
    std::map<std::string, MapLayout> maps_;
    std::optional<DistrictLayout> district_;
};

}  // namespace game
