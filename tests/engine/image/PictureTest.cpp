/*
 * Builds small PNG and JPEG files in memory, decodes them, and compares size and pixels or expects
 * a failure with a text. The broken inputs come from valid files that are shortened, or whose
 * headers are rewritten, so each failure has one known cause. The format is told from the bytes,
 * never from a file name.
 */
#include "engine/image/Picture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/common/TestWorld.h"
#include "tests/common/JpegFixture.h"

using namespace engine;
using testing_support::makeJpeg;

namespace {
// Gives an empty vector if encoding fails, which the round trip test checks before going on.
std::vector<uint8_t> checkerPng() {
    // 3 x 2: red, green, blue / white, black, half-transparent grey.
    const std::vector<uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                     255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 128};
    return encodePng(px.data(), 3, 2).valueOr({});
}
}  // namespace

TEST(Picture, PngRoundTripKeepsEveryPixelAndRowOrder) {
    auto png = checkerPng();
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(detectPictureFormat(png.data(), png.size()), PictureFormat::Png);
    auto decoded = decodePicture(png);
    ASSERT_TRUE(decoded) << decoded.error();
    const Picture& p = *decoded;
    EXPECT_EQ(p.width, 3);
    EXPECT_EQ(p.height, 2);
    // The grey pixel keeps 128 in its colour channels next to an alpha of 128; with premultiplied
    // alpha they would come back near 64.
    const std::vector<uint8_t> expected = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                           255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 128};
    EXPECT_EQ(p.rgba, expected);
}

TEST(Picture, JpegNamedPngIsDecodedByItsContent) {
    testing_support::TempDir dir;
    auto path = dir / "Preview.png";
    {
        auto jpeg = makeJpeg(16, 8, 200, 40, 10);
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the file is read back.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    }
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(detectPictureFormat(bytes.data(), bytes.size()), PictureFormat::Jpeg);
    auto decoded = decodePicture(bytes);
    ASSERT_TRUE(decoded) << decoded.error();
    const Picture& p = *decoded;
    ASSERT_EQ(p.width, 16);
    ASSERT_EQ(p.height, 8);
    // JPEG is lossy, so colours may be off by a few steps. It stores no alpha, so the decoder
    // fills in 255.
    EXPECT_NEAR(p.rgba[0], 200, 6);
    EXPECT_NEAR(p.rgba[1], 40, 6);
    EXPECT_NEAR(p.rgba[2], 10, 6);
    EXPECT_EQ(p.rgba[3], 255);
}

TEST(Picture, BrokenFilesReportAFailure) {
    auto png = checkerPng();
    auto jpeg = makeJpeg(64, 64, 10, 20, 30);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The cuts go from nothing at all to half a file. Eight bytes are exactly the PNG signature,
    // enough to recognise the format but not to decode it.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"png cut in half", std::vector<uint8_t>(png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2))},
        {"jpeg markers only", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 3)},
        {"jpeg cut in half", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(jpeg.size() / 2))},
    };
    for (const auto& c : cases) {
        auto p = decodePicture(c.bytes);
        EXPECT_FALSE(p) << c.what;
        EXPECT_FALSE(p.error().empty()) << c.what;
    }
}

// A file whose image data stops early but that still ends with its end marker: libjpeg would warn and pad
// the rest with grey, which would let a file of a few hundred bytes claim a picture of any size.
TEST(Picture, JpegWithMissingImageDataIsRefused) {
    struct Case {
        const char* what;
        bool progressive;
        // The scan to cut, counted from 0, so 9 is the tenth and last one of the progressive file;
        // keep is how many bytes of its data remain.
        size_t scan;
        size_t keep;
    };
    const Case cases[] = {
        {"baseline, no image data", false, 0, 0},
        {"baseline, a few bytes of image data", false, 0, 4},
        {"progressive, first scan only", true, 1, 0},
        {"progressive, its last scan without data", true, 9, 0},
    };
    for (const auto& c : cases) {
        auto jpeg = makeJpeg(256, 256, 10, 200, 30, c.progressive);
        // The whole file must decode first, so that the later failure can only come from the cut.
        ASSERT_TRUE(decodePicture(jpeg)) << c.what;
        const size_t whole = jpeg.size();
        testing_support::cutJpegScan(jpeg, c.scan, c.keep);
        ASSERT_LT(jpeg.size(), whole) << c.what;
        // FF D9 is the JPEG end marker. Its presence shows that the file is refused for its
        // missing data and not for a missing end.
        ASSERT_EQ(jpeg[jpeg.size() - 2], 0xFF);
        ASSERT_EQ(jpeg.back(), 0xD9);
        auto p = decodePicture(jpeg);
        EXPECT_FALSE(p) << c.what;
        EXPECT_NE(p.error().find("ends early"), std::string::npos) << c.what << ": " << p.error();
    }
}

TEST(Picture, OversizedHeaderIsRefusedBeforeDecoding) {
    auto png = checkerPng();
    // Only the header changes; the data still describes 3 x 2 pixels. At four bytes a pixel the
    // claimed size would need 40 billion bytes, so the check has to come before any buffer is
    // made.
    testing_support::setPngHeaderSize(png, 100000, 100000);
    auto p = decodePicture(png);
    EXPECT_FALSE(p);
    EXPECT_NE(p.error().find("too large"), std::string::npos) << p.error();

    auto jpeg = makeJpeg(8, 8, 0, 0, 0);
    // JPEG stores each side in 16 bits, so 60000 still fits the header while the picture would
    // take 14.4 billion bytes.
    testing_support::setJpegHeaderSize(jpeg, 60000, 60000);
    auto j = decodePicture(jpeg);
    EXPECT_FALSE(j);
    EXPECT_NE(j.error().find("too large"), std::string::npos) << j.error();

    // The byte cap holds even when each side is within its own limit.
    PictureLimits small;
    // The picture needs 3 * 2 * 4 = 24 bytes. A cap of 23 refuses it and a cap of 24 accepts it,
    // so the limit itself is allowed.
    small.maxPixelBytes = 3 * 2 * 4 - 1;
    EXPECT_FALSE(decodePicture(checkerPng(), small));
    small.maxPixelBytes = 3 * 2 * 4;
    EXPECT_TRUE(decodePicture(checkerPng(), small));
}
