#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"

namespace pertasa {

using Path = std::filesystem::path;

/// A layout, picture, data or settings file that cannot be used. The message names the file and, if known, the line.
class ContentError : public std::runtime_error {
public:
    ContentError(const Path& file, int line, std::string_view problem);
    ContentError(const Path& file, std::string_view problem);
};

/// A file or folder that ships with the programs: "data/...", "assets/..." or "baked/...".
Path contentPath(std::string_view relative);

std::optional<std::string> readFile(const Path& file);
/// Throws ContentError when the file is missing or is not JSON.
Json readJsonFile(const Path& file);
/// The members of every JSON object file below `folder`, as one object. Throws ContentError on a repeated key.
Json mergeJsonFiles(const Path& folder);
/// The files below `folder` with this extension (".xml"), sorted; none if there is no such folder.
std::vector<Path> listFiles(const Path& folder, std::string_view extension);

/// Replaces the file in one step, readable by its owner only and on disk when this returns.
/// On failure it returns false and the old file is whole.
bool writeFileAtomically(const Path& file, std::string_view bytes);
/// Makes the folder and its parents, and closes it to other users. Throws std::filesystem::filesystem_error.
void makePrivateFolder(const Path& folder);

/// A fresh folder that is removed with everything in it at the end of its life.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const Path& path() const { return path_; }

private:
    Path path_;
};

/// Keeps other processes out of a folder while it lives. Throws std::runtime_error when one is already there.
class FolderLock {
public:
    explicit FolderLock(const Path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int descriptor_;
};

}  // namespace pertasa
