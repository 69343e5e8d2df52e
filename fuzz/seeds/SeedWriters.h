#pragma once
// Encoders the seed corpora need beyond the project's generators: JPEG of a drawn picture, libsndfile formats of
// a synthesised clip, zip archives of named files.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/image/Picture.h"

namespace fuzz::seeds {

using Bytes = std::vector<uint8_t>;

void writeFile(const std::filesystem::path& file, const Bytes& bytes);
Bytes bytesOf(const std::string& text);
Bytes jpeg(const engine::Picture& picture, bool progressive);
// `format` a libsndfile major and sub format (SF_FORMAT_OGG | SF_FORMAT_VORBIS...); `scratch` a file it may use.
Bytes soundFile(const engine::AudioClip& clip, int format, const std::filesystem::path& scratch);
// Entries by name; a name ending in '/' is a folder entry.
void writeZip(const std::filesystem::path& file, const std::vector<std::pair<std::string, Bytes>>& entries);

}  // namespace fuzz::seeds
