#include "engine/core/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

namespace pertasa {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kOwnerOnly = 0600;

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

/// A rename is durable only once its folder is.
void syncFolder(const Path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

ContentError::ContentError(const Path& file, int line, std::string_view problem)
    : std::runtime_error(fmt::format("{}:{}: {}", file.string(), line, problem)) {}

ContentError::ContentError(const Path& file, std::string_view problem)
    : std::runtime_error(fmt::format("{}: {}", file.string(), problem)) {}

Path contentPath(std::string_view relative) {
    static const Path share = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share";
    return share / relative;
}

std::optional<std::string> readFile(const Path& file) {
    const std::ifstream stream(file, std::ios::binary);
    std::error_code ignored;
    if (!stream || fs::is_directory(file, ignored)) return std::nullopt;
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

Json readJsonFile(const Path& file) {
    const auto text = readFile(file);
    if (!text) throw ContentError(file, "cannot be read");
    std::string problem;
    auto json = Json::tryParse(*text, &problem);
    if (!json) throw ContentError(file, problem);
    return std::move(*json);
}

Json mergeJsonFiles(const Path& folder) {
    Json merged = Json::object();
    for (const Path& file : listFiles(folder, ".json")) {
        const Json part = readJsonFile(file);
        if (!part.isObject()) throw ContentError(file, "must hold one object");
        for (const auto& [key, value] : part.members()) {
            if (merged.has(key)) throw ContentError(file, fmt::format("the key \"{}\" is in another file too", key));
            merged.set(key, value);
        }
    }
    return merged;
}

std::vector<Path> listFiles(const Path& folder, std::string_view extension) {
    std::vector<Path> files;
    std::error_code noSuchFolder;
    for (const auto& entry : fs::recursive_directory_iterator(folder, noSuchFolder)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    }
    std::ranges::sort(files);
    return files;
}

bool writeFileAtomically(const Path& file, std::string_view bytes) {
    const Path draft = file.string() + ".new";
    const int descriptor = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnly);
    if (descriptor < 0) return false;
    const bool written = writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    if (::close(descriptor) != 0 || !written || ::rename(draft.c_str(), file.c_str()) != 0) {
        ::unlink(draft.c_str());
        return false;
    }
    syncFolder(file.parent_path());
    return true;
}

void makePrivateFolder(const Path& folder) {
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all);
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "pertasa-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

FolderLock::FolderLock(const Path& folder)
    : descriptor_(::open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kOwnerOnly)) {
    if (descriptor_ < 0) throw std::system_error(errno, std::generic_category(), folder.string());
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor_);
        throw std::runtime_error(fmt::format("{} is in use by another running program", folder.string()));
    }
}

FolderLock::~FolderLock() {
    ::close(descriptor_);
}

}  // namespace pertasa
