/*
 * Carries out the single steps of a durable write with POSIX calls, and with std::filesystem for
 * links. Each step opens and closes what it needs, so no descriptor stays open between calls and
 * the caller decides the order. A finished write may still sit in the system's cache; the two
 * flush steps, both through Sync, force it out. To replace a file durably, its content has to be
 * flushed before the rename and the folder after it.
 */
#include "engine/io/FileLayer.h"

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

// write may take fewer bytes than asked, so the loop goes on from where it stopped: of 10 bytes
// with 4 taken, 6 remain at p + 4. EINTR means a signal came before anything was written, and the
// same piece is tried again.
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

// fsync on a descriptor opened with the given flags.
bool Sync(const std::string& path, int flags, const char* what, std::string* error) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, Errno(what, path));
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) SetError(error, Errno(what, path));
    ::close(fd);
    return ok;
}

class RealFileLayer final : public FileLayer {
public:
    bool WriteFile(const std::string& path, std::string_view text, std::string* error) override {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            SetError(error, Errno("cannot create", path));
            return false;
        }
        if (!WriteAll(fd, text)) {
            // The message is built before close, which could change errno.
            SetError(error, Errno("cannot write", path));
            ::close(fd);
            return false;
        }
        // close can report a delayed write error, so its result counts as part of the write.
        if (::close(fd) != 0) {
            SetError(error, Errno("cannot close", path));
            return false;
        }
        return true;
    }

    bool FlushFile(const std::string& path, std::string* error) override {
        return Sync(path, O_RDONLY, "cannot flush", error);
    }

    bool LinkFile(const std::string& from, const std::string& to, std::string* error) override {
        std::error_code ec;
        // The link also fails when the target name exists; the copy then overwrites it.
        fs::create_hard_link(from, to, ec);
        if (ec) {
            ec.clear();
            fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
        }
        if (ec) {
            SetError(error, "cannot keep " + from + " as " + to + ": " + ec.message());
            return false;
        }
        return true;
    }

    bool RenameFile(const std::string& from, const std::string& to, std::string* error) override {
        if (::rename(from.c_str(), to.c_str()) != 0) {
            SetError(error, Errno("cannot rename " + from + " to", to));
            return false;
        }
        return true;
    }

    void RemoveFile(const std::string& path) override { ::unlink(path.c_str()); }

    bool FlushFolder(const std::string& folder, std::string* error) override {
        return Sync(folder, O_RDONLY | O_DIRECTORY, "cannot flush the folder", error);
    }
};

}  // namespace

FileLayer& FileLayer::Real() {
    static RealFileLayer layer;
    return layer;
}

}  // namespace engine::io
