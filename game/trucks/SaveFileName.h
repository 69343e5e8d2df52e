#pragma once
// Where a scene object's save file goes: "<object name>_save.txt" in the data folder. Object names come from
// imported models (outside input), so a name that is a plain file name is used unchanged (existing files keep
// matching), and any other is made one safe name component: separators and control characters become '_', and a
// name "." or ".." becomes underscores. The joined path is then checked to lie directly in the folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class SaveFileName {
public:
    static constexpr std::string_view suffix = "_save.txt";

    // The name as one safe file-name component (see above).
    static std::string component(std::string_view objectName);
    // The save file of `objectName` in `folder`; none when the result would not lie directly in it.
    static std::optional<std::filesystem::path> in(const std::filesystem::path& folder, std::string_view objectName);
};

}  // namespace game
