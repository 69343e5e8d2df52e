#pragma once
// The persistent data folder: where the settings store, saves and content folders live. Registered as a
// service so every part of the game asks the same place.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

namespace engine {

class DataFolder : public Service {
public:
    static constexpr std::string_view gameFolderName = "truckgame";

    explicit DataFolder(std::filesystem::path root);

    // $XDG_DATA_HOME/truckgame, else ~/.local/share/truckgame (a relative XDG_DATA_HOME is ignored, as the
    // XDG rules say).
    static std::filesystem::path defaultRoot();
    // The folder given by "--data-dir <path>" or "--data-dir=<path>", else the default.
    static std::filesystem::path fromArguments(int argc, const char* const* argv);

    const std::filesystem::path& root() const { return root_; }
    std::string path() const { return root_.string(); }
    std::string file(std::string_view name) const { return (root_ / std::string(name)).string(); }
    // Creates the folder if it is missing; false (and a logged error) when that fails.
    bool ensureExists() const;

private:
    std::filesystem::path root_;
};

}  // namespace engine
