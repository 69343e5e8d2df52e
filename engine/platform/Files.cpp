/*
 * Wraps std::filesystem and POSIX calls so that file errors come back as a failed Result, false or
 * a shorter list. Both write functions meet in writeAtomically, which fills a temporary file
 * beside the target and renames it into place; isTemporaryName knows the name pattern of such
 * files, and removeStaleTemporaries uses it to clear those a killed process left. The recursive
 * searches share walk, which hands each entry to a visitor that decides whether to go deeper.
 * Calls share no state but the per-thread number generator for temporary names.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>


namespace fs = std::filesystem;

namespace engine {
namespace {

// Reads errno, so it must run straight after the failed call, before close or unlink can change
// it.
std::string errnoText(const char* what, const fs::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

constexpr std::string_view temporaryMark = ".tmp-";

// ".<target name>.tmp-<digits>", recognised again by Files::isTemporaryName.
fs::path temporaryBeside(const fs::path& target) {
    static thread_local std::mt19937_64 gen{std::random_device{}()};
    // The remainder has at most 9 digits, within the 10 that isTemporaryName accepts. The two must
    // change together.
    auto name = "." + target.filename().string() + std::string(temporaryMark) + std::to_string(gen() % 1000000000ull);
    // rename works only within one file system, hence the target's own folder.
    return target.parent_path() / name;
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        // write may take fewer bytes than asked; the loop goes on from there, and repeats a call
        // that a signal interrupted.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

Result<void> writeAtomically(const fs::path& target, const uint8_t* data, size_t size) {
    if (target.filename().empty()) return fail("no file name in " + target.string());
    fs::path temp = temporaryBeside(target);
    // O_EXCL makes a name already in use an error, so another write's temporary file is not
    // overwritten.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail(errnoText("cannot create", temp));
    bool ok = writeAll(fd, data, size);
    std::string error = ok ? "" : errnoText("cannot write", temp);
    // The data must be on disk before the rename, or a power cut could leave the target's name on
    // an incomplete file.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = errnoText("cannot flush", temp);
    }
    // close runs after a failure too, so the descriptor is not leaked, but the first error is the
    // one reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errnoText("cannot close", temp);
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errnoText("cannot replace", target);
    }
    if (!ok) ::unlink(temp.c_str());
    if (!ok) return fail(error);
    return {};
}

// Visits a folder before its contents, in name order within each folder. The listing is read in
// full before the recursion, so no directory handle stays open while deeper folders are walked. A
// folder that cannot be opened adds no entries.
template <class Match>
void walk(const fs::path& folder, const Match& visit) {
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    for (const auto& e : entries) {
        std::error_code sec;
        // The status of the link itself, so a linked folder is not a directory here and is not
        // entered.
        auto status = e.symlink_status(sec);
        if (sec) continue;
        bool descend = visit(e.path(), status);
        if (descend && fs::is_directory(status)) walk(e.path(), visit);
    }
}

}  // namespace

bool Files::exists(const Path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::isFile(const Path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::isFolder(const Path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

Result<Bytes> Files::readAllBytes(const Path& path) {
    if (!isFile(path)) return fail(path.string() + (exists(path) ? " is not a file" : " does not exist"));
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(errnoText("cannot open", path));
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return fail(errnoText("cannot read", path));
    return bytes;
}

Result<std::string> Files::readAllText(const Path& path) {
    auto bytes = readAllBytes(path);
    if (!bytes) return fail(bytes.error());
    return toText(*bytes);
}

Result<void> Files::writeAllBytes(const Path& path, const Bytes& bytes) {
    return writeAtomically(path, bytes.data(), bytes.size());
}

Result<void> Files::writeAllText(const Path& path, std::string_view text) {
    return writeAtomically(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool Files::isTemporaryName(std::string_view name) {
    // For ".save.json.tmp-4821" the mark is at 10 and the digits are "4821". The last mark is
    // taken, as the target's own name may contain one. A mark below 2 would leave no target name
    // after the dot.
    size_t mark = name.rfind(temporaryMark);
    if (name.size() < 2 || name.front() != '.' || mark == std::string_view::npos || mark < 2) return false;
    std::string_view digits = name.substr(mark + temporaryMark.size());
    return !digits.empty() && digits.size() <= 10 &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A write still running has the same kind of name, so call this only when none is under way in the
// folder. Paths are gathered first, since it is unspecified whether an iteration sees deletions
// made during it.
size_t Files::removeStaleTemporaries(const Path& folder) {
    std::vector<Path> stale;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sec;
        if (fs::is_regular_file(it->symlink_status(sec)) && !sec && isTemporaryName(it->path().filename().string()))
            stale.push_back(it->path());
    }
    size_t removed = 0;
    for (const auto& path : stale)
        if (fs::remove(path, ec)) ++removed;
    return removed;
}

Result<void> Files::deleteFile(const Path& path) {
    std::error_code ec;
    // Looks at the link itself, so a link to a folder is removed like a file.
    auto status = fs::symlink_status(path, ec);
    if (ec || !fs::exists(status)) return {};
    if (fs::is_directory(status)) return fail(path.string() + " is a folder");
    if (!fs::remove(path, ec)) return fail(ec ? ec.message() : "cannot delete " + path.string());
    return {};
}

Result<void> Files::createFolders(const Path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) return fail("cannot create " + path.string() + ": " + ec.message());
    if (!fs::is_directory(path, ec)) return fail(path.string() + " is not a folder");
    return {};
}

std::vector<Files::Path> Files::subFolders(const Path& folder) {
    std::vector<Path> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sec;
        if (fs::is_directory(it->symlink_status(sec)) && !sec) out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

Result<void> Files::deleteRecursive(const Path& folder) {
    // std::filesystem::remove_all removes a link itself and does not follow it.
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (ec) return fail("cannot delete " + folder.string() + ": " + ec.message());
    return {};
}

std::vector<Files::Path> Files::findFiles(const Path& root, std::string_view pattern) {
    std::vector<Path> out;
    walk(root, [&](const Path& p, const fs::file_status& s) {
        // A link to a file is not regular by this status and is left out, while listFiles follows
        // links.
        if (fs::is_regular_file(s) && matchesWildcard(p.filename().string(), pattern)) out.push_back(p);
        return true;
    });
    return out;
}

std::vector<Files::Path> Files::findFolders(const Path& root, std::string_view name) {
    std::vector<Path> out;
    walk(root, [&](const Path& p, const fs::file_status& s) {
        if (fs::is_directory(s) && p.filename().string() == name) {
            out.push_back(p);
            return false;
        }
        return true;
    });
    return out;
}

std::vector<Files::Path> Files::listFiles(const Path& folder, std::string_view pattern) {
    std::vector<Path> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sec;
        if (it->is_regular_file(sec) && !sec && matchesWildcard(it->path().filename().string(), pattern))
            out.push_back(it->path());
    }
    std::sort(out.begin(), out.end(), [](const Path& a, const Path& b) { return a.string() < b.string(); });
    return out;
}

bool Files::matchesWildcard(std::string_view name, std::string_view pattern) {
    // Greedy match with one back-track point per '*': linear enough for file names.
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    // With pattern "*.png" and name "a.b.png", the star first takes nothing, then "a"; the dot
    // matches but "b" is not "p", so the star is widened until it holds "a.b" and the rest fits.
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::string Files::folderOf(const Path& path) { return path.parent_path().string(); }
std::string Files::fileName(const Path& path) { return path.filename().string(); }
std::string Files::stem(const Path& path) { return path.stem().string(); }
std::string Files::extension(const Path& path) { return path.extension().string(); }
std::string Files::join(const Path& a, const Path& b) { return (a / b).string(); }

// Only ASCII letters change, whatever the locale, so multi-byte UTF-8 characters stay intact.
std::string Files::toLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

}  // namespace engine
