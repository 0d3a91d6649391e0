#include "engine/io/AtomicFile.h"

#include <filesystem>
#include <system_error>

namespace engine::io {

namespace fs = std::filesystem;

namespace {

void SetError(std::string* error, const std::string& what) {
    if (error != nullptr) *error = what;
}

std::string FolderOf(const std::string& path) {
    fs::path dir = fs::path(path).parent_path();
    return dir.empty() ? std::string(".") : dir.string();
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view text, std::string* error, bool keepBackup,
                     FileLayer& files) {
    const std::string tmp = path + ".tmp";
    if (!files.WriteFile(tmp, text, error) || !files.FlushFile(tmp, error)) {
        files.RemoveFile(tmp);
        return false;
    }
    if (keepBackup && FileExists(path)) {
        // A second name keeps the old content as the backup while the file itself is replaced,
        // so there is no moment without a readable save. Without a backup the save goes on.
        const std::string bak = path + ".bak";
        const std::string bakTmp = bak + ".tmp";
        files.RemoveFile(bakTmp);
        if (files.LinkFile(path, bakTmp, nullptr)) files.RenameFile(bakTmp, bak, nullptr);
    }
    if (!files.RenameFile(tmp, path, error)) {
        files.RemoveFile(tmp);
        return false;
    }
    // The new content is in place; a folder that cannot be flushed (some file systems refuse)
    // only leaves the rename's survival of a power cut to the file system.
    files.FlushFolder(FolderOf(path), nullptr);
    return true;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool PathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool CreateDirectories(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) {
        SetError(error, "cannot create folder " + path + ": " + ec.message());
        return false;
    }
    return true;
}

std::string JoinPath(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

}  // namespace engine::io
