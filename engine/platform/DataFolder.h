#pragma once
// The persistent data folder: where the settings store, saves and content folders live. Registered as a
// service so every part of the game asks the same place.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Result.h"

namespace engine {

class DataFolder : public Service {
public:
    static constexpr std::string_view gameFolderName = "truckgame";

    explicit DataFolder(std::filesystem::path root);

    // $XDG_DATA_HOME/truckgame, else ~/.local/share/truckgame (a relative XDG_DATA_HOME is ignored, as the
    // XDG rules say).
    static std::filesystem::path defaultRoot();
    // The one reading of the data folder option, "--data-dir <path>" or "--data-dir=<path>", at args[at].
    struct Argument {
        size_t taken = 0;  // arguments used: 0 when args[at] is not the option, else 1 or 2
        std::string folder;
        std::string error;  // the option without a folder
    };
    static constexpr std::string_view option = "--data-dir";
    static Argument readArgument(std::span<const std::string_view> args, size_t at);
    // The folder given on a command line, else the default.
    static std::filesystem::path fromArguments(int argc, const char* const* argv);

    const std::filesystem::path& root() const { return root_; }
    std::string path() const { return root_.string(); }
    std::string file(std::string_view name) const { return (root_ / std::string(name)).string(); }
    // Creates the folder if it is missing.
    Result<void> ensureExists() const;

private:
    std::filesystem::path root_;
};

}  // namespace engine
