/*
 * Unpacks an archive in stages: it reads the name and size of each entry, works out where each one
 * lands, and only then writes folders and files in archive order. The helpers answer with a text
 * that is empty on success, and extract turns the first non-empty one into its failure. Declared
 * sizes are summed up front, and the bytes really unpacked are counted against the same limit
 * while writing.
 */
#include "engine/platform/ZipArchive.h"

#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <memory>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace engine {
namespace {

struct ZipClose {
    // Discarding closes the archive without writing anything back, which fits one opened
    // read-only.
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileClose {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipClose>;

// What the first pass keeps of an entry. `size` is the unpacked size the archive declares, and
// `folder` is set when the name ends in '/'.
struct Entry {
    zip_uint64_t index;
    std::string name;
    zip_uint64_t size;
    bool folder;
};


// Why an entry name may not be extracted, or empty when it may.
std::string badName(std::string_view name) {
    if (name.empty()) return "an entry has an empty name";
    if (name.find('\\') != std::string_view::npos) return "entry \"" + std::string(name) + "\" uses a backslash";
    if (name.front() == '/' || (name.size() >= 2 && name[1] == ':'))
        return "entry \"" + std::string(name) + "\" has an absolute path";
    size_t start = 0;
    // Compares whole parts between slashes: "a/../b" is refused at its second part, while "a..b"
    // passes. A final part without a slash after it is checked too, so "a/.." is refused.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return "entry \"" + std::string(name) + "\" leaves the folder";
        start = end + 1;
    }
    return {};
}

bool isSymlink(zip_t* z, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(z, index, 0, &opsys, &attributes) != 0) return false;
    // For Unix entries the file mode sits in the upper 16 bits of the attributes, and its type
    // bits mark a link.
    return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// The entry's place under `root`, checked to stay inside it and to pass through no symbolic link already
// on the disk (a link would carry the write elsewhere).
std::string placeFor(const fs::path& root, const std::string& name, fs::path& out) {
    // With root "/data/mods", the name "a/./b.txt" becomes "/data/mods/a/b.txt" and `rel` is
    // "a/b.txt".
    fs::path place = (root / name).lexically_normal();
    auto rel = place.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") return "entry \"" + name + "\" lands outside the folder";
    fs::path walk = root;
    for (const auto& part : rel) {
        if (part.empty() || part == ".") continue;
        walk /= part;
        std::error_code ec;
        // A link at the file's own place is let through, because extractFile removes it before
        // writing. For a folder entry "a/" the place ends in a slash and `walk` does not, so a
        // link there is refused.
        if (fs::is_symlink(fs::symlink_status(walk, ec)) && walk != place)
            return "entry \"" + name + "\" passes through a link";
    }
    out = place;
    return {};
}

// Writes one file in blocks of 65536 bytes, so memory use does not grow with the entry. `budget`
// is what is left for all files of the archive together and shrinks with each block. A failure
// leaves what was written so far.
std::string extractFile(zip_t* z, const Entry& e, const fs::path& place, uint64_t& budget) {
    std::error_code ec;
    fs::create_directories(place.parent_path(), ec);
    if (ec) return "cannot create " + place.parent_path().string() + ": " + ec.message();
    if (fs::is_symlink(fs::symlink_status(place, ec))) fs::remove(place, ec);  // replace a link, never follow it
    // The entry is opened before the output, so one that can't be opened does not truncate an
    // ordinary file already there.
    std::unique_ptr<zip_file_t, ZipFileClose> in(zip_fopen_index(z, e.index, 0));
    if (!in) return "cannot read entry \"" + e.name + "\": " + zip_strerror(z);
    std::ofstream out(place, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + place.string();
    std::vector<char> buffer(1 << 16);
    uint64_t total = 0;
    for (;;) {
        zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
        if (n < 0) return "cannot read entry \"" + e.name + "\": " + zip_file_strerror(in.get());
        if (n == 0) break;
        // Counted before the block is written: an entry that declares 100 bytes but yields 150 in
        // its first block fails with none of them written. The budget test also keeps the
        // subtraction below from wrapping.
        total += uint64_t(n);
        // The sizes in the directory were checked against the cap; data longer than its entry says is refused.
        if (total > e.size || uint64_t(n) > budget) return "entry \"" + e.name + "\" is larger than it claims";
        budget -= uint64_t(n);
        out.write(buffer.data(), std::streamsize(n));
        if (!out) return "cannot write " + place.string();
    }
    // Closing flushes the last buffered bytes, so a full disk may show only here.
    out.close();
    if (!out) return "cannot write " + place.string();
    return {};
}

}  // namespace

Result<uint64_t> ZipArchive::extract(const fs::path& archive, const fs::path& target, const ZipLimits& limits) {
    int code = 0;
    ZipPtr z(zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!z) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        std::string text = "cannot open " + archive.filename().string() + " as a zip archive: " +
                           zip_error_strerror(&error);
        zip_error_fini(&error);
        return fail(text);
    }
    zip_int64_t count = zip_get_num_entries(z.get(), 0);
    if (count < 0) return fail("cannot read the archive's entries");
    if (uint64_t(count) > limits.maxEntries)
        return fail("the archive has " + std::to_string(count) + " entries, more than " +
                    std::to_string(limits.maxEntries));

    std::vector<Entry> entries;
    uint64_t total = 0;
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        const char* rawName = zip_get_name(z.get(), i, ZIP_FL_ENC_GUESS);
        if (!rawName || zip_stat_index(z.get(), i, 0, &st) != 0) return fail("cannot read entry " + std::to_string(i));
        std::string name = rawName;
        if (auto why = badName(name); !why.empty()) return fail(why);
        if (isSymlink(z.get(), i)) return fail("entry \"" + name + "\" is a symbolic link");
        // An entry without a recorded size counts as 0, and extractFile then refuses it as soon as
        // it yields data.
        zip_uint64_t size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        total += size;
        // The second test catches a wrapped sum: adding 10 to the largest 64-bit value gives 9,
        // which is under the cap but less than 10.
        if (total > limits.maxTotalBytes || total < size)
            return fail("the archive unpacks to more than " + std::to_string(limits.maxTotalBytes) + " bytes");
        entries.push_back({i, name, size, name.back() == '/'});
    }

    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec) return fail("cannot create " + target.string() + ": " + ec.message());
    fs::path root = target.lexically_normal();
    // All places are settled before the first write, so a bad last entry stops the work while only
    // the target folder may have been created.
    std::vector<fs::path> places(entries.size());
    for (size_t k = 0; k < entries.size(); ++k)
        if (auto why = placeFor(root, entries[k].name, places[k]); !why.empty()) return fail(why);

    uint64_t written = 0;
    uint64_t budget = limits.maxTotalBytes;
    for (size_t k = 0; k < entries.size(); ++k) {
        if (entries[k].folder) {
            fs::create_directories(places[k], ec);
            if (ec) return fail("cannot create " + places[k].string() + ": " + ec.message());
            continue;
        }
        if (auto why = extractFile(z.get(), entries[k], places[k], budget); !why.empty())
            return fail(why);
        ++written;
    }
    return written;
}

}  // namespace engine
