#include "engine/image/Picture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/common/TestWorld.h"
#include "tests/engine/image/JpegFixture.h"

using namespace engine;
using testing_support::makeJpeg;

namespace {
std::vector<uint8_t> checkerPng() {
    // 3 x 2: red, green, blue / white, black, half-transparent grey.
    const std::vector<uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                     255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 128};
    return encodePng(px.data(), 3, 2);
}
}  // namespace

TEST(Picture, PngRoundTripKeepsEveryPixelAndRowOrder) {
    auto png = checkerPng();
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(detectPictureFormat(png.data(), png.size()), PictureFormat::Png);
    Picture p = decodePicture(png);
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.width, 3);
    EXPECT_EQ(p.height, 2);
    const std::vector<uint8_t> expected = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                           255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 128};
    EXPECT_EQ(p.rgba, expected);
}

TEST(Picture, JpegNamedPngIsDecodedByItsContent) {
    testing_support::TempDir dir;
    auto path = dir / "Preview.png";
    {
        auto jpeg = makeJpeg(16, 8, 200, 40, 10);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(detectPictureFormat(bytes.data(), bytes.size()), PictureFormat::Jpeg);
    Picture p = decodePicture(bytes);
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.width, 16);
    ASSERT_EQ(p.height, 8);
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
    const std::vector<Case> cases = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"png cut in half", std::vector<uint8_t>(png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2))},
        {"jpeg markers only", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 3)},
        {"jpeg cut in half", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(jpeg.size() / 2))},
    };
    for (const auto& c : cases) {
        Picture p = decodePicture(c.bytes);
        EXPECT_FALSE(p.ok()) << c.what;
        EXPECT_TRUE(p.rgba.empty()) << c.what;
    }
}

TEST(Picture, OversizedHeaderIsRefusedBeforeDecoding) {
    auto png = checkerPng();
    testing_support::setPngHeaderSize(png, 100000, 100000);
    Picture p = decodePicture(png);
    EXPECT_FALSE(p.ok());
    EXPECT_NE(p.error.find("too large"), std::string::npos) << p.error;

    auto jpeg = makeJpeg(8, 8, 0, 0, 0);
    testing_support::setJpegHeaderSize(jpeg, 60000, 60000);
    p = decodePicture(jpeg);
    EXPECT_FALSE(p.ok());
    EXPECT_NE(p.error.find("too large"), std::string::npos) << p.error;

    // The byte cap holds even when each side is within its own limit.
    PictureLimits small;
    small.maxPixelBytes = 3 * 2 * 4 - 1;
    EXPECT_FALSE(decodePicture(checkerPng(), small).ok());
    small.maxPixelBytes = 3 * 2 * 4;
    EXPECT_TRUE(decodePicture(checkerPng(), small).ok());
}
