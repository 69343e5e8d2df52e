#include "engine/image/JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jerror.h>
#include <jpeglib.h>

#include "engine/image/PictureSize.h"

namespace engine::detail {
namespace {

// libjpeg reports fatal errors through error_exit, which must not return: we jump back to the decoding
// function. Everything that changes after setjmp lives in this heap record, so nothing is left indeterminate.
struct JpegDecoder {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf jump{};
    bool created = false;
    bool truncated = false;
    std::string error;
    std::vector<uint8_t> row;
    std::vector<uint8_t> pixels;

    ~JpegDecoder() {
        if (created) jpeg_destroy_decompress(&info);
    }
};

JpegDecoder& decoderOf(j_common_ptr info) { return *static_cast<JpegDecoder*>(info->client_data); }

void onFatal(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    decoderOf(info).error = std::string("broken JPEG: ") + text;
    std::longjmp(decoderOf(info).jump, 1);
}

// Warnings stay quiet, except those of missing data: the file ends early ("premature end of JPEG file") or
// its image data stops at a marker, the end marker among them ("premature end of data segment"). libjpeg
// would pad the rest with grey and call it done.
void onMessage(j_common_ptr info, int level) {
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) decoderOf(info).truncated = true;
}

// A progressive file that stops between its scans gives no warning: the coefficients its missing scans
// would have refined are still marked unknown (-1) or short of full precision.
bool missingScans(const jpeg_decompress_struct& info) {
    if (!info.progressive_mode || !info.coef_bits) return false;
    for (int c = 0; c < info.num_components; ++c)
        for (int k = 0; k < DCTSIZE2; ++k)
            if (info.coef_bits[c][k] != 0) return true;
    return false;
}

void cmykRowToRgba(const uint8_t* in, uint8_t* out, unsigned width, bool inverted) {
    for (unsigned x = 0; x < width; ++x, in += 4, out += 4) {
        unsigned c = in[0], m = in[1], y = in[2], k = in[3];
        if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        out[0] = uint8_t(c * k / 255);
        out[1] = uint8_t(m * k / 255);
        out[2] = uint8_t(y * k / 255);
        out[3] = 255;
    }
}

}  // namespace

Result<Picture> decodeJpeg(const uint8_t* data, size_t size, const PictureLimits& limits) {
    const auto d = std::make_unique<JpegDecoder>();
    d->info.err = jpeg_std_error(&d->errors);
    d->errors.error_exit = onFatal;
    d->errors.emit_message = onMessage;
    d->info.client_data = d.get();
    if (setjmp(d->jump)) return fail(d->error);
    jpeg_create_decompress(&d->info);
    d->created = true;
    jpeg_mem_src(&d->info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&d->info, TRUE);
    if (std::string tooLarge = checkPictureSize(d->info.image_width, d->info.image_height, limits); !tooLarge.empty())
        return fail(tooLarge);

    const bool cmyk = d->info.jpeg_color_space == JCS_CMYK || d->info.jpeg_color_space == JCS_YCCK;
    d->info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&d->info);
    const unsigned width = d->info.output_width;
    d->pixels.resize(size_t(width) * d->info.output_height * 4);
    d->row.resize(size_t(width) * 4);
    while (d->info.output_scanline < d->info.output_height) {
        uint8_t* target = d->pixels.data() + size_t(d->info.output_scanline) * width * 4;
        JSAMPROW rows[1] = {cmyk ? d->row.data() : target};
        if (jpeg_read_scanlines(&d->info, rows, 1) != 1) break;
        if (cmyk) cmykRowToRgba(d->row.data(), target, width, d->info.saw_Adobe_marker);
        if (d->truncated) break;
    }
    if (d->truncated || d->info.output_scanline < d->info.output_height || missingScans(d->info))
        return fail("broken JPEG: the file ends early");
    jpeg_finish_decompress(&d->info);
    if (d->truncated) return fail("broken JPEG: the file ends early");
    Picture out;
    out.width = int(width);
    out.height = int(d->info.output_height);
    out.rgba = std::move(d->pixels);
    return out;
}

}  // namespace engine::detail
