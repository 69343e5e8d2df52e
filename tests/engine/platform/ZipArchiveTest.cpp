/*
 * Builds small zip archives with libzip, unpacks them with ZipArchive::extract into temporary
 * folders, and checks both the result and what is left on the disk. Well-formed archives must keep
 * their folder structure; archives with bad names, links, sizes or entry counts must fail with a
 * telling message. The helpers write entry names unaltered and can falsify the stored size, which
 * yields archives that ordinary tools would not make.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zip.h>

#include "engine/platform/Files.h"
#include "engine/platform/ZipArchive.h"
#include "tests/common/TestWorld.h"

using namespace engine;
namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

// A name ending in a slash makes a folder entry and its data is ignored. For a symlink, data holds
// the path the link points to.
struct FixtureEntry {
    std::string name;
    std::string data;
    bool symlink = false;
};

// Writes a zip archive with libzip, entry names taken as they are (hostile ones included).
void writeZip(const fs::path& path, const std::vector<FixtureEntry>& entries) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const auto& e : entries) {
        if (e.name.back() == '/') {
            ASSERT_GE(zip_dir_add(z, e.name.c_str(), ZIP_FL_ENC_RAW), 0);
            continue;
        }
        // The final 0 leaves the buffer with the caller: libzip does not copy it and reads it as
        // late as zip_close, so entries must stay alive and unchanged until then.
        zip_source_t* src = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
        zip_int64_t index = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE);
        ASSERT_GE(index, 0) << e.name;
        // The Unix file mode sits in the upper 16 bits of the external attributes, hence the
        // shift; S_IFLNK there is what marks the entry as a link.
        if (e.symlink)
            zip_file_set_external_attributes(z, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// Rewrites the uncompressed size that the local header and the central directory give for the archive's one
// entry, the way a crafted bomb understates what it unpacks to.
void understateSize(const fs::path& zip, uint32_t size) {
    std::string bytes = *Files::readAllText(zip);
    // Finds the first match of the signature, so it suits an archive with a single entry. The size
    // is written low byte first: 1000 is 0x3E8 and becomes E8 03 00 00.
    auto patch = [&](const char* signature, size_t offset) {
        size_t at = bytes.find(std::string(signature, 4));
        ASSERT_NE(at, std::string::npos);
        for (size_t i = 0; i < 4; ++i) bytes[at + offset + i] = char((size >> (8 * i)) & 0xFF);
    };
    // The uncompressed size is 22 bytes into a local header and 24 into a central directory
    // record. Both are changed so that the two agree.
    patch("PK\x03\x04", 22);
    patch("PK\x01\x02", 24);
    ASSERT_TRUE(Files::writeAllText(zip, bytes));
}

size_t countFiles(const fs::path& root) {
    size_t n = 0;
    for (auto& e : fs::recursive_directory_iterator(root)) n += e.is_regular_file() ? 1 : 0;
    return n;
}

}  // namespace

TEST(ZipArchive, ExtractsKeepingFolderStructure) {
    TempDir dir;
    auto zip = dir / "truck1.zip";
    std::string big(200000, 'z');
    writeZip(zip, {{"truck1/", ""},
                   {"truck1/model.fbx", big},
                   {"truck1/dadosCaminhao.txt", "Volvo\n15000\n"},
                   {"truck1/sub/deep/Preview.png", "png"},
                   {"./top.txt", "top"}});
    auto target = dir / "Mods" / "truck1";
    auto r = ZipArchive::extract(zip, target);
    ASSERT_TRUE(r) << r.error();
    // Five entries but four files: the folder entry truck1/ is not counted.
    EXPECT_EQ(*r, 4u);
    EXPECT_EQ(*Files::readAllText(target / "truck1" / "model.fbx"), big);
    EXPECT_EQ(*Files::readAllText(target / "truck1" / "sub" / "deep" / "Preview.png"), "png");
    EXPECT_EQ(*Files::readAllText(target / "top.txt"), "top");
}

TEST(ZipArchive, RefusesHostileArchivesAndWritesNothingOutside) {
    struct Case {
        const char* what;
        std::vector<FixtureEntry> entries;
        const char* error;
    } cases[] = {
        {"dot-dot", {{"ok.txt", "a"}, {"../evil.txt", "x"}}, "leaves the folder"},
        {"inner dot-dot", {{"a/../../evil.txt", "x"}}, "leaves the folder"},
        {"absolute", {{"/tmp/evil.txt", "x"}}, "absolute"},
        {"drive", {{"C:/evil.txt", "x"}}, "absolute"},
        {"backslash", {{"..\\evil.txt", "x"}}, "backslash"},
        {"symlink", {{"link", "/etc", true}}, "symbolic link"},
        {"bomb", {{"zeros.bin", std::string(3u << 20, '\0')}}, "more than"},
        {"entry count", {{"1", ""}, {"2", ""}, {"3", ""}, {"4", ""}, {"5", ""}}, "entries"},
    };
    // Low limits keep the cases small: 3 MiB of zeros against 1 MiB in total, and five entries
    // against four.
    ZipLimits limits;
    limits.maxTotalBytes = 1u << 20;
    limits.maxEntries = 4;
    for (const auto& c : cases) {
        TempDir dir;
        auto zip = dir / "pack.zip";
        writeZip(zip, c.entries);
        // Lies three folders deep, so that an entry climbing out by one or two levels still lands
        // inside dir, where countFiles sees it. In the dot-dot case a good entry comes before the
        // bad one, and even that one must not remain.
        auto target = dir / "a" / "b" / "target";
        auto r = ZipArchive::extract(zip, target, limits);
        EXPECT_FALSE(r) << c.what;
        EXPECT_NE(r.error().find(c.error), std::string::npos) << c.what << ": " << r.error();
        EXPECT_EQ(countFiles(dir.path()), 1u) << c.what << ": only the archive itself is on the disk";
    }
}

TEST(ZipArchive, StopsAnEntryThatUnpacksToMoreThanItClaims) {
    TempDir dir;
    auto zip = dir / "bomb.zip";
    writeZip(zip, {{"zeros.bin", std::string(3u << 20, '\0')}});
    // The data still unpacks to 3 MiB while both headers say 1000 bytes, so the excess can be
    // noticed only while unpacking.
    understateSize(zip, 1000);
    auto r = ZipArchive::extract(zip, dir / "out");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error().find("larger than it claims"), std::string::npos) << r.error();
    std::error_code ec;
    // For a missing file file_size returns the largest value instead of throwing, so the check
    // also expects the partly written file to be there.
    EXPECT_LE(fs::file_size(dir / "out" / "zeros.bin", ec), 1000u) << "no more than the claimed size on the disk";
}

TEST(ZipArchive, RefusesNonZipAndEntriesThroughLinks) {
    TempDir dir;
    ASSERT_TRUE(Files::writeAllText(dir / "fake.zip", "this is not a zip archive"));
    auto r = ZipArchive::extract(dir / "fake.zip", dir / "out");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error().find("zip"), std::string::npos) << r.error();
    EXPECT_FALSE(ZipArchive::extract(dir / "missing.zip", dir / "out"));

    // A link already inside the target must not carry an entry elsewhere.
    fs::create_directories(dir / "outside");
    fs::create_directories(dir / "target");
    fs::create_directory_symlink(dir / "outside", dir / "target" / "sub");
    // The entry's name is harmless in itself; the link on the disk is what would lead it out of
    // the target.
    writeZip(dir / "p.zip", {{"sub/evil.txt", "x"}});
    r = ZipArchive::extract(dir / "p.zip", dir / "target");
    EXPECT_FALSE(r);
    EXPECT_FALSE(Files::exists(dir / "outside" / "evil.txt"));
}
