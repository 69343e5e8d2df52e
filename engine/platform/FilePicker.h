#pragma once
// Picking one file on the device. The answer - a path, or nothing when the player cancels - arrives through
// the engine's main-thread queue in a later frame, never inside pickFile. A callback that touches scene
// objects should hold them by Ref, since they may be gone by then.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

namespace engine {

class FilePicker : public Service {
public:
    using Callback = std::function<void(const std::optional<std::string>& path)>;
    static constexpr const char* anyKind = "";
    static constexpr const char* imageKind = "image/*";
    static constexpr const char* archiveKind = "application/zip";
    static constexpr const char* audioKind = "audio/*";

    // `kind` "" (or "*/*") for any file, "image/*" for .png, .jpg and .jpeg, "application/zip" for .zip,
    // "audio/*" for .mp3, .ogg and .wav (extensions in any letter case). A new pick while one is open cancels
    // the open one, which is answered with nothing.
    virtual void pickFile(const std::string& kind, Callback done) = 0;

    static bool matchesKind(std::string_view kind, const std::filesystem::path& path);
};

}  // namespace engine
