#pragma once
// Pictures made in the test run: JPEG bytes from libjpeg and a few byte-level edits of picture headers.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace testing_support {

// A width x height JPEG of one colour (quality 95), baseline or progressive.
std::vector<uint8_t> makeJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b, bool progressive = false);
// Stops the image data `keep` bytes into scan number `scan` (from 0) and ends the file there with the end
// marker: a file cut short that still ends as a JPEG should.
void cutJpegScan(std::vector<uint8_t>& jpeg, size_t scan, size_t keep);
// Rewrites the size in a PNG's header chunk (and its checksum), leaving the rest as it is.
void setPngHeaderSize(std::vector<uint8_t>& png, uint32_t width, uint32_t height);
// Rewrites the size in a JPEG's frame header.
void setJpegHeaderSize(std::vector<uint8_t>& jpeg, uint16_t width, uint16_t height);

}  // namespace testing_support
