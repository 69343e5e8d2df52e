// fbxgen: writes the stock fixture models.
//   fbxgen truck|tractor6|cargotruck|trailer|shorttrailer|bdouble|map|tractor8|vehicleground|figure|driver <file.fbx>
//   fbxgen all <folder>        (truck.fbx, trailer.fbx, map.fbx)
//   fbxgen workshop <folder>   (the workshop's rims and accessories, <name>.fbx each)
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/fbxgen/ModelWriter.h"
#include "tools/fbxgen/StockModels.h"
#include "tools/fbxgen/WorkshopModels.h"

namespace {
// Written beside the target and renamed over it, so a stopped build never leaves half a model behind.
bool write(const fbxgen::ModelDesc& params, const std::filesystem::path& file) {
    std::string error;
    std::error_code ec;
    // A bare name such as "truck.fbx" has an empty parent path, which names no folder to create.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // += appends to the name without a separator: "truck.fbx" becomes "truck.fbx.partial". Staying
    // in the target's folder keeps both on one file system, which the rename needs.
    auto partial = file;
    partial += ".partial";
    if (!fbxgen::writeModel(params, partial, &error)) {
        std::fprintf(stderr, "fbxgen: cannot write %s: %s\n", file.string().c_str(), error.c_str());
        return false;
    }
    // An existing target is replaced only here, after the whole model was written. The call also
    // resets ec, so the test below sees the result of the rename alone.
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        std::fprintf(stderr, "fbxgen: cannot write %s: %s\n", file.string().c_str(), ec.message().c_str());
        return false;
    }
    // Printed only after the rename, so standard output lists finished files while errors go to
    // stderr.
    std::printf("%s\n", file.string().c_str());
    return true;
}
}  // namespace

// Exit codes: 0 when everything asked for was written, 1 when a write failed, 2 for a wrong
// argument count or an unknown model name.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: fbxgen truck|tractor6|cargotruck|trailer|shorttrailer|bdouble|map|tractor8|vehicleground|figure|driver|"
                     "workshop|all <file or folder>\n");
        return 2;
    }
    std::string what = argv[1];
    // A file for the single models, but a folder for "workshop" and "all", which append their own
    // file names.
    std::filesystem::path out = argv[2];
    if (what == "truck") return write(fbxgen::truckModel(), out) ? 0 : 1;
    if (what == "trailer") return write(fbxgen::trailerModel(), out) ? 0 : 1;
    if (what == "shorttrailer") return write(fbxgen::shortTrailerModel(), out) ? 0 : 1;
    if (what == "bdouble") return write(fbxgen::bDoubleModel(), out) ? 0 : 1;
    if (what == "map") return write(fbxgen::mapModel(), out) ? 0 : 1;
    if (what == "tractor6") return write(fbxgen::sixWheelTractorModel(), out) ? 0 : 1;
    if (what == "cargotruck") return write(fbxgen::cargoTruckModel(), out) ? 0 : 1;
    if (what == "tractor8") return write(fbxgen::eightWheelTractorModel(), out) ? 0 : 1;
    if (what == "vehicleground") return write(fbxgen::vehicleGroundModel(), out) ? 0 : 1;
    if (what == "figure") return write(fbxgen::figureModel(), out) ? 0 : 1;
    if (what == "workshop") {
        // Both lists are built before the first write. The first failure ends the run, and files
        // already renamed into place stay there.
        for (auto list : {fbxgen::workshopRims(), fbxgen::workshopAccessories()})
            for (const auto& [name, model] : list)
                if (!write(model, out / (name + ".fbx"))) return 1;
        return 0;
    }
    if (what == "driver") return write(fbxgen::driverModel(), out) ? 0 : 1;
    if (what == "all") {
        // && stops at the first failure: if the trailer cannot be written, the map is not
        // attempted.
        bool ok = write(fbxgen::truckModel(), out / "truck.fbx") && write(fbxgen::trailerModel(), out / "trailer.fbx") &&
                  write(fbxgen::mapModel(), out / "map.fbx");
        return ok ? 0 : 1;
    }
    // Reached only when no name matched, since each branch above returns.
    std::fprintf(stderr, "fbxgen: unknown model '%s'\n", what.c_str());
    return 2;
}
