#include "engine/platform/FilePicker.h"

#include "engine/platform/Files.h"

namespace engine {

bool FilePicker::matchesKind(std::string_view kind, const std::filesystem::path& path) {
    if (kind != imageKind) return true;
    std::string ext = Files::toLower(Files::extension(path));
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

}  // namespace engine
