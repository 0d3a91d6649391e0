#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine::io {

namespace fs = std::filesystem;

namespace {

void SetError(std::string* error, const std::string& what) {
    if (error != nullptr) *error = what;
}

std::string Errno(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable.
void SyncDirectory(const std::string& path) {
    fs::path dir = fs::path(path).parent_path();
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view text, std::string* error, bool keepBackup) {
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, Errno("cannot create", tmp));
        return false;
    }
    if (!WriteAll(fd, text)) {
        SetError(error, Errno("cannot write", tmp));
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::fsync(fd) != 0) {
        SetError(error, Errno("cannot flush", tmp));
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        SetError(error, Errno("cannot close", tmp));
        ::unlink(tmp.c_str());
        return false;
    }
    if (keepBackup && FileExists(path)) {
        // A hard link keeps the old content under the backup name while the file itself is
        // replaced, so there is no moment without a readable save. A copy serves where links
        // are not possible.
        const std::string bak = path + ".bak";
        const std::string bakTmp = bak + ".tmp";
        std::error_code ec;
        fs::remove(bakTmp, ec);
        fs::create_hard_link(path, bakTmp, ec);
        if (ec) {
            ec.clear();
            fs::copy_file(path, bakTmp, fs::copy_options::overwrite_existing, ec);
        }
        if (!ec) fs::rename(bakTmp, bak, ec);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        SetError(error, Errno("cannot replace", path));
        ::unlink(tmp.c_str());
        return false;
    }
    SyncDirectory(path);
    return true;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool MoveFile(const std::string& from, const std::string& to, std::string* error) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        SetError(error, "cannot move " + from + " to " + to + ": " + ec.message());
        return false;
    }
    return true;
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
