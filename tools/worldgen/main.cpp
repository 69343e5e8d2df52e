// worldgen: writes the built-in maps into the content folder's models/ folder: "Mapa1.fbx" and "Mapa2.fbx" with
// their layouts "Mapa1.json" and "Mapa2.json", the shared district's "Distrito.json", the traffic cars and the
// textures the maps name.
//   worldgen <content folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/image/Picture.h"
#include "tools/fbxgen/ModelWriter.h"
#include "tools/pictures/WorldPictures.h"
#include "tools/worldgen/LayoutJson.h"
#include "tools/worldgen/MapPlan.h"
#include "tools/worldgen/TrafficCars.h"
#include "tools/worldgen/WorldModel.h"

namespace fs = std::filesystem;

namespace {

// Every file is written beside its target and renamed over it, so a stopped build never leaves half a file.
bool replace(const fs::path& partial, const fs::path& file) {
    // The error_code overload reports failure through ec instead of throwing, so callers get a
    // plain false and can stop the run.
    std::error_code ec;
    fs::rename(partial, file, ec);
    if (ec) std::fprintf(stderr, "worldgen: cannot write %s: %s\n", file.string().c_str(), ec.message().c_str());
    return !ec;
}

// Stream errors stick, so one check after the last step covers a failed open, write or close. On
// failure the target keeps its earlier content.
bool writeBytes(const fs::path& file, const void* data, size_t size) {
    fs::path partial = file;
    // += appends to the file name without a separator: "Mapa1.json" becomes "Mapa1.json.partial"
    // in the same folder, which keeps the rename within one directory.
    partial += ".partial";
    std::ofstream out(partial, std::ios::binary);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    // Closing flushes buffered bytes, so a full disk can show up only here; it must come before
    // both the check and the rename.
    out.close();
    if (!out) {
        std::fprintf(stderr, "worldgen: cannot write %s\n", file.string().c_str());
        return false;
    }
    return replace(partial, file);
}

bool writeModelFile(const fbxgen::ModelDesc& model, const fs::path& file) {
    fs::path partial = file;
    partial += ".partial";
    std::string error;
    if (!fbxgen::writeModel(model, partial, &error)) {
        std::fprintf(stderr, "worldgen: cannot write %s: %s\n", file.string().c_str(), error.c_str());
        return false;
    }
    return replace(partial, file);
}

// Takes the plan by non-const reference because it fills in deliveryDistance, which has to be set
// before the layout is turned into JSON.
bool writeMap(worldgen::MapPlan& plan, const worldgen::DistrictLayout& district, const fs::path& models) {
    // The district's spawn is the first source, so sources holds at least one position even when a
    // map has no job zones; points stays empty if there are no delivery points.
    std::vector<engine::Vec3> sources{district.worldSpawn.position}, points;
    for (const auto& z : plan.layout.jobZones) sources.push_back(z.zone.pose.position);
    for (const auto& d : plan.layout.deliveryPoints) points.push_back(d.pose.position);
    plan.layout.deliveryDistance = worldgen::deliveryDistance(sources, points);
    auto model = worldgen::worldModel(plan);
    std::printf("worldgen: %s, %zu triangles\n", plan.layout.name.c_str(), worldgen::triangleCount(model));
    std::string json = worldgen::mapLayoutJson(plan.layout);
    // The model goes first, and && skips the layout if that fails.
    return writeModelFile(model, models / (plan.layout.name + ".fbx")) &&
           writeBytes(models / (plan.layout.name + ".json"), json.data(), json.size());
}

}  // namespace

int main(int argc, char** argv) {
    // argc counts the program name, so 2 means exactly one argument. Exit code 2 marks wrong
    // usage, 1 a failed step.
    if (argc != 2) {
        std::fprintf(stderr, "usage: worldgen <content folder>\n");
        return 2;
    }
    const fs::path models = fs::path(argv[1]) / "models";
    std::error_code ec;
    // A folder that already exists is not an error. If creation fails, the first write into it
    // fails and ends the run.
    fs::create_directories(models, ec);
    for (const auto& p : tools::pictures::worldPictures()) {
        auto png = engine::encodePng(p.picture.rgba.data(), p.picture.width, p.picture.height);
        if (!png || !writeBytes(models / (p.name + ".png"), png->data(), png->size())) return 1;
    }
    // Planned once and passed to both writeMap calls, so both maps measure from the same spawn.
    const worldgen::DistrictLayout district = worldgen::planDistrict();
    std::string json = worldgen::districtJson(district);
    if (!writeBytes(models / "Distrito.json", json.data(), json.size())) return 1;
    worldgen::MapPlan map1 = worldgen::planMap1(), map2 = worldgen::planMap2();
    // Stops at the first failure; files already renamed into place remain.
    if (!writeMap(map1, district, models) || !writeMap(map2, district, models)) return 1;
    for (const auto& car : worldgen::trafficCars())
        if (!writeModelFile(car.model, models / (car.name + ".fbx"))) return 1;
    return 0;
}
