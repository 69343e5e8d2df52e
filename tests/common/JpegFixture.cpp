/*
 * Makes one-colour JPEGs in memory and edits picture bytes in place, so tests can have files that
 * are cut short or whose header gives another size than their data. The edits work on raw offsets
 * and markers without decoding, and leave the picture data itself unconverted. The JPEG edits do
 * nothing when the scan or frame header they look for is not found; the PNG edit expects a
 * complete header chunk at the start.
 */
#include "tests/common/JpegFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <zlib.h>

namespace testing_support {

std::vector<uint8_t> makeJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b, bool progressive) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the output itself. The pointer and size are final only
    // after jpeg_finish_compress, and the caller frees the buffer, since jpeg_destroy_compress
    // does not.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(size_t(width) * 3);
    for (int x = 0; x < width; ++x) row[size_t(x) * 3] = r, row[size_t(x) * 3 + 1] = g, row[size_t(x) * 3 + 2] = b;
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

void cutJpegScan(std::vector<uint8_t>& jpeg, size_t scan, size_t keep) {
    // Marker segments carry a big-endian length; a scan's coded data runs on until a marker that is neither
    // a stuffed zero byte nor a restart marker.
    size_t at = 2, scansSeen = 0;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        const uint8_t marker = jpeg[at + 1];
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // ends at 2 + 2 + 16 = 20. For a scan header, that is where the coded data begins.
        const size_t data = at + 2 + (size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]);
        if (marker != 0xDA) {
            at = data;
            continue;
        }
        if (scansSeen++ == scan) {
            // The min keeps a large keep from growing the file. With data at 600 and keep 10, the
            // result is 610 bytes plus the two of the end marker.
            jpeg.resize(std::min(data + keep, jpeg.size()));
            jpeg.push_back(0xFF);
            jpeg.push_back(0xD9);
            return;
        }
        at = data;
        while (at + 1 < jpeg.size() &&
               !(jpeg[at] == 0xFF && jpeg[at + 1] != 0 && (jpeg[at + 1] < 0xD0 || jpeg[at + 1] > 0xD7)))
            ++at;
    }
}

namespace {
void putBigEndian32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v);
}
}  // namespace

void setPngHeaderSize(std::vector<uint8_t>& png, uint32_t width, uint32_t height) {
    // Signature (8), chunk length (4), "IHDR" (4), then width and height; the checksum covers type and data.
    putBigEndian32(&png[16], width);
    putBigEndian32(&png[20], height);
    // Computed after both sizes are written, over 4 type bytes and 13 data bytes from offset 12;
    // the checksum follows at 12 + 17 = 29. The vector must hold at least 33 bytes.
    putBigEndian32(&png[29], uint32_t(crc32(0, &png[12], 17)));
}

void setJpegHeaderSize(std::vector<uint8_t>& jpeg, uint16_t width, uint16_t height) {
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xff && (jpeg[i + 1] == 0xc0 || jpeg[i + 1] == 0xc2)) {
            // After the marker come two length bytes and one precision byte, then height before
            // width, high byte first: a height of 300 is stored as 0x01 0x2C.
            jpeg[i + 5] = uint8_t(height >> 8), jpeg[i + 6] = uint8_t(height);
            jpeg[i + 7] = uint8_t(width >> 8), jpeg[i + 8] = uint8_t(width);
            return;
        }
    }
}

}  // namespace testing_support
