/*
 * Decides from the lower-cased extension alone, not the contents, whether a file belongs to a
 * kind.
 */
#include "engine/platform/FilePicker.h"

#include "engine/platform/Files.h"

namespace engine {

bool FilePicker::matchesKind(std::string_view kind, const std::filesystem::path& path) {
    const std::string ext = Files::toLower(Files::extension(path));
    if (kind == imageKind) return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
    if (kind == archiveKind) return ext == ".zip";
    if (kind == audioKind) return ext == ".mp3" || ext == ".ogg" || ext == ".wav";
    // An unlisted kind filters nothing out.
    return true;
}

}  // namespace engine
