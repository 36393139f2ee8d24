#include "engine/services/FilesHeadless.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "BuildConfig.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}
} // namespace

FilesHeadless::FilesHeadless(FilesDef def) : _def(std::move(def)) {
    if (_def.persistentDataPath.empty()) {
        std::error_code ec;
        fs::path tmp = fs::temp_directory_path(ec);
        if (ec) tmp = "/tmp";
        _def.persistentDataPath = (tmp / ("game-client-" + std::to_string(::getpid()))).string();
    }
    if (_def.temporaryPath.empty()) _def.temporaryPath = _def.persistentDataPath + "/tmp";
    if (_def.resourcesPath.empty()) _def.resourcesPath = GAME_SOURCE_ASSETS_DIR;
}

std::string FilesHeadless::PersistentDataPath() const {
    std::error_code ec;
    fs::create_directories(_def.persistentDataPath, ec);
    return _def.persistentDataPath;
}

std::string FilesHeadless::TemporaryPath() const {
    std::error_code ec;
    fs::create_directories(_def.temporaryPath, ec);
    return _def.temporaryPath;
}

bool FilesHeadless::WriteAtomic(const std::string& path, std::string_view bytes, std::string* error, unsigned mode) {
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    const fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) return fail("cannot create " + target.parent_path().string() + ": " + ec.message());
    }
    // Beside the target, so the rename stays on one file system and is atomic.
    static unsigned counter = 0;
    const std::string temp = path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) return fail(SystemError("cannot create " + temp));
    // The file starts with `mode` (less the umask): a secret is never readable by others,
    // not even for a moment.
    bool ok = WriteAll(fd, bytes);
    std::string reason = ok ? std::string() : SystemError("cannot write " + temp);
    // The data must be on the disk before the name points at it.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        reason = SystemError("cannot flush " + temp);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = SystemError("cannot close " + temp);
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        reason = SystemError("cannot rename " + temp + " to " + path);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return fail(reason);
    }
    return true;
}

std::optional<std::string> FilesHeadless::Read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

bool FilesHeadless::Exists(const std::string& path) const {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FilesHeadless::Remove(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

std::optional<std::uint64_t> FilesHeadless::FreeBytes(const std::string& path) const {
    // A file that does not exist yet is asked about through its nearest existing folder.
    fs::path p(path.empty() ? "." : path);
    std::error_code ec;
    while (!p.empty() && !fs::exists(p, ec)) p = p.parent_path();
    if (p.empty()) p = ".";
    struct statvfs st {};
    if (::statvfs(p.c_str(), &st) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(st.f_bavail) * static_cast<std::uint64_t>(st.f_frsize);
}

} // namespace engine
