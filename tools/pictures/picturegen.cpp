// Writes the menu pictures as PNG files into a folder, so a person can look at them.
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
        std::ofstream f(out / (p.name + ".png"), std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!f) {
            std::fprintf(stderr, "could not write %s\n", p.name.c_str());
            return 1;
        }
    }
    return 0;
}
