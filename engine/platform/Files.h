#pragma once
// File operations of the game. Every write goes through writeAllBytes: a temporary file beside the target,
// flushed to disk and renamed over it, so a failed or interrupted write leaves the old file as it was.
// Nothing here throws or logs; failures come back as a Result with the reason.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/platform/Bytes.h"

namespace engine {

class Files {
public:
    using Path = std::filesystem::path;

    static bool exists(const Path& path);
    static bool isFile(const Path& path);
    static bool isFolder(const Path& path);

    static Result<Bytes> readAllBytes(const Path& path);
    // The file's bytes as they are (no decoding); see LineReader for text read by lines.
    static Result<std::string> readAllText(const Path& path);
    static Result<void> writeAllBytes(const Path& path, const Bytes& bytes);
    static Result<void> writeAllText(const Path& path, std::string_view text);
    // Deletes one file (not a folder); a missing file is not a failure.
    static Result<void> deleteFile(const Path& path);
    // Whether `name` is the name of a temporary file the writes above leave while they run.
    static bool isTemporaryName(std::string_view name);
    // Deletes the temporary files a write killed part-way left directly in `folder`: regular files with the
    // temporary name only (links are never followed nor removed). Returns how many were removed.
    static size_t removeStaleTemporaries(const Path& folder);

    static Result<void> createFolders(const Path& path);
    // Immediate sub-folders, sorted by name. Links to folders are not followed.
    static std::vector<Path> subFolders(const Path& folder);
    // Deletes a folder and everything in it. A symbolic link inside is removed itself, never followed.
    static Result<void> deleteRecursive(const Path& folder);

    // Files below `root` at any depth whose file name matches `pattern` ('*' and '?', case-sensitive), sorted
    // by path. Linked folders are not entered, so link cycles cannot trap the search.
    static std::vector<Path> findFiles(const Path& root, std::string_view pattern);
    // Folders below `root` at any depth named exactly `name`, sorted by path; a match is not searched inside.
    static std::vector<Path> findFolders(const Path& root, std::string_view name);
    // Regular files directly in `folder` whose name matches `pattern`, sorted as text.
    static std::vector<Path> listFiles(const Path& folder, std::string_view pattern);
    static bool matchesWildcard(std::string_view name, std::string_view pattern);

    static std::string folderOf(const Path& path);
    static std::string fileName(const Path& path);
    static std::string stem(const Path& path);
    // With its dot (".png"), as the name has it; empty when there is none.
    static std::string extension(const Path& path);
    static std::string join(const Path& a, const Path& b);
    static std::string toLower(std::string_view text);
};

}  // namespace engine
