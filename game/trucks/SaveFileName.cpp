/*
 * Builds the path by comparing text forms only, so the folder need not exist and the disk is not
 * touched.
 */
#include "game/trucks/SaveFileName.h"

namespace game {

namespace {

bool unsafeByte(char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass as control
    // characters; the cast keeps accented names intact.
    const auto u = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || u < 0x20 || u == 0x7f;
}

}  // namespace

std::string SaveFileName::component(std::string_view objectName) {
    std::string out(objectName);
    for (char& c : out)
        if (unsafeByte(c)) c = '_';
    if (out == "." || out == "..") out.assign(out.size(), '_');
    return out;
}

std::optional<std::filesystem::path> SaveFileName::in(const std::filesystem::path& folder,
                                                       std::string_view objectName) {
    const std::filesystem::path name = component(objectName) + std::string(suffix);
    // The folder without a trailing separator, so that its form matches the joined path's parent.
    const std::filesystem::path base = (folder / "").lexically_normal().parent_path();
    const std::filesystem::path joined = (base / name).lexically_normal();
    // On Windows a name like "C:x" leaves component unchanged, but its drive prefix fails this
    // comparison and yields no path.
    if (joined.parent_path() != base || joined.filename() != name) return std::nullopt;
    return joined;
}

}  // namespace game
