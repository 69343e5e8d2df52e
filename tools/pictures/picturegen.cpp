// Writes the menu pictures as PNG files into a folder: the game's content folder at build time.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/image/Picture.h"
#include "tools/pictures/PictureKit.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: picturegen OUTPUT_FOLDER\n");
        return 2;
    }
    std::filesystem::path out(argv[1]);
    std::filesystem::create_directories(out);
    for (auto& p : tools::pictures::menuPictures()) {
        auto bytes = engine::encodePng(p.picture.rgba.data(), p.picture.width, p.picture.height);
        if (!bytes) {
            std::fprintf(stderr, "could not encode %s: %s\n", p.name.c_str(), bytes.error().c_str());
            return 1;
        }
        // Written beside the target and renamed over it, so a stopped build never leaves half a picture behind.
        const auto file = out / (p.name + ".png");
        auto partial = file;
        partial += ".partial";
        std::ofstream f(partial, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
        f.close();
        const bool written = static_cast<bool>(f);
        std::error_code ec;
        if (written) std::filesystem::rename(partial, file, ec);
        if (!written || ec) {
            std::fprintf(stderr, "could not write %s\n", p.name.c_str());
            return 1;
        }
    }
    return 0;
}
