/*
 * Reads the two map layouts and the district layout and keeps those that parse. load() reports on
 * the files in that order, and a failure in one does not stop the next. map() lends a pointer into
 * the stored layouts, or null for a name not loaded.
 */
#include "game/presentation/WorldContent.h"

#include <fstream>
#include <iterator>

namespace game {

namespace {

// Any failure to open the file gives the same "no such file" message.
std::optional<std::string> readText(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "no such file";
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text;
}

}  // namespace

std::vector<std::string> WorldContent::trafficCarNames() {
    return {"CarroTrafegoSedan", "CarroTrafegoCompacto", "CarroTrafegoPerua", "CarroTrafegoPicape"};
}

std::vector<std::string> WorldContent::modelNames() {
    std::vector<std::string> names{kMap1, kMap2};
    for (auto& car : trafficCarNames()) names.push_back(car);
    return names;
}

std::vector<WorldContent::Report> WorldContent::load(const std::filesystem::path& root) {
    std::vector<Report> reports;
    // Only these fixed names are read, below the content folder.
    for (const char* name : {kMap1, kMap2, kDistrict}) {
        Report r{layoutFile(name), false, {}};
        if (auto text = readText(root / r.file, r.error)) {
            // Compared as a string, since == on two char pointers would compare addresses.
            if (std::string(name) == kDistrict) {
                if (auto d = parseDistrictLayout(*text, &r.error)) district_ = std::move(*d), r.ok = true;
            } else if (auto m = parseMapLayout(*text, &r.error)) {
                // Stored only after a successful parse, so a failed reload leaves the earlier
                // layout in place.
                maps_[name] = std::move(*m);
                r.ok = true;
            }
        }
        reports.push_back(std::move(r));
    }
    return reports;
}

const MapLayout* WorldContent::map(const std::string& name) const {
    auto it = maps_.find(name);
    return it == maps_.end() ? nullptr : &it->second;
}

}  // namespace game
