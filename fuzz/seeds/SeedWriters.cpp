/*
 * Turns pictures, clips and text into the bytes of seed files and puts them on disk. The encoders
 * return a whole file in memory, which callers pass to writeFile or pack as entries of writeZip.
 * soundFile goes through a scratch file that it deletes again, while writeZip creates its archive
 * straight on disk and needs the folder to exist already.
 */
#include "fuzz/seeds/SeedWriters.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <jpeglib.h>
#include <sndfile.h>
#include <zip.h>

namespace fuzz::seeds {

void writeFile(const std::filesystem::path& file, const Bytes& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A stream that failed to open is false here too, so one check covers a bad path and a failed
    // write.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes jpeg(const engine::Picture& picture, bool progressive) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows this buffer itself; pointer and size are final only after
    // jpeg_finish_compress, and freeing it is left to the caller.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(picture.width);
    info.image_height = JDIMENSION(picture.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the progressive scan script
    // builds on them and comes after.
    jpeg_set_defaults(&info);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    Bytes row(size_t(picture.width) * 3);
    while (info.next_scanline < info.image_height) {
        const uint8_t* rgba = picture.rgba.data() + size_t(info.next_scanline) * size_t(picture.width) * 4;
        // Drops alpha: for x = 1, bytes 4 to 6 of the RGBA line become bytes 3 to 5 of the row.
        for (size_t x = 0; x < size_t(picture.width); ++x)
            for (size_t c = 0; c < 3; ++c) row[x * 3 + c] = rgba[x * 4 + c];
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

Bytes soundFile(const engine::AudioClip& clip, int format, const std::filesystem::path& scratch) {
    SF_INFO info{};
    info.samplerate = clip.sampleRate();
    info.channels = clip.channels();
    info.format = format;
    SNDFILE* file = sf_open(scratch.c_str(), SFM_WRITE, &info);
    if (!file) throw std::runtime_error("libsndfile: " + std::string(sf_strerror(nullptr)));
    // Counts frames, not samples: 2048 stereo frames take 4096 shorts.
    sf_writef_short(file, clip.samples().data(), sf_count_t(clip.frames()));
    // Closing flushes the encoder and completes the header, so the file is read back only
    // afterwards.
    sf_close(file);
    std::ifstream in(scratch, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(scratch);
    return bytes;
}

void writeZip(const std::filesystem::path& file, const std::vector<std::pair<std::string, Bytes>>& entries) {
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("libzip cannot create " + file.string());
    for (const auto& [name, bytes] : entries) {
        if (!name.empty() && name.back() == '/') {
            zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // libzip reads the buffer at zip_close, so it must outlive the loop: `entries` does.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        // Once added, the source belongs to the archive; after a failure it must still be freed
        // here, and zip_discard drops the archive unwritten.
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("libzip cannot add " + name);
        }
    }
    if (zip_close(archive) != 0) throw std::runtime_error("libzip cannot write " + file.string());
}

}  // namespace fuzz::seeds
