/*
 * Implements the file services on POSIX calls and std::filesystem. Both kinds of write first make
 * sure the parent directory exists, then share one write, flush and close helper; a replacing
 * write adds a temporary file and a rename. The temporary's name carries the process id, which the
 * cleanup later parses to tell abandoned files from those of a running process. Failures come back
 * as return values, with a reason text for writes.
 */
#include "engine/services/FilesHeadless.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "BuildConfig.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Reads errno when called, so it must directly follow the failed call, before another one can
// overwrite the value.
std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// A single write may take fewer bytes than offered: if 4 of 10 are accepted, the loop goes on with
// the remaining 6. An interrupted call is repeated; on any other error errno is left for the
// caller's message.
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

/// Creates the directory `target` lies in; the reason when that fails, else empty.
std::string MakeParentOf(const fs::path& target) {
    std::error_code ec;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) return "cannot create " + target.parent_path().string() + ": " + ec.message();
    }
    return {};
}

/// Writes all of `bytes`, puts them on the disk (`dataOnly`: the data, not the times) and
/// closes `fd` whatever happens; the first failure's reason, else empty.
std::string WriteSyncClose(int fd, std::string_view bytes, const std::string& name, bool dataOnly) {
    std::string reason = WriteAll(fd, bytes) ? std::string() : SystemError("cannot write " + name);
    // Skipped after a failed write, so the first reason survives. fdatasync still flushes the file
    // size, which appended data needs to be read back.
    if (reason.empty() && (dataOnly ? ::fdatasync(fd) : ::fsync(fd)) != 0) reason = SystemError("cannot flush " + name);
    if (::close(fd) != 0 && reason.empty()) reason = SystemError("cannot close " + name);
    return reason;
}
} // namespace

FilesHeadless::FilesHeadless(FilesDef def) : _def(std::move(def)) {
    if (_def.persistentDataPath.empty()) {
        std::error_code ec;
        fs::path tmp = fs::temp_directory_path(ec);
        if (ec) tmp = "/tmp";
        _def.persistentDataPath = (tmp / ("game-client-" + std::to_string(::getpid()))).string();
    }
    // Must follow the block above, since it builds on the final persistent path.
    if (_def.temporaryPath.empty()) _def.temporaryPath = _def.persistentDataPath + "/tmp";
    if (_def.resourcesPath.empty()) _def.resourcesPath = GAME_SOURCE_ASSETS_DIR;
}

std::string FilesHeadless::PersistentDataPath() const {
    std::error_code ec;
    // A failure is not reported here; the path is returned regardless, and a later write into it
    // gives the reason.
    fs::create_directories(_def.persistentDataPath, ec);
    return _def.persistentDataPath;
}

void FilesHeadless::AppendPersistentPath(std::string_view name, std::string& out) const {
    struct stat st {};
    // One stat replaces the directory creation and the string copy in the usual case. The call is
    // made only for its side effect of creating the directory, and its result is dropped.
    if (::stat(_def.persistentDataPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) PersistentDataPath();
    out += _def.persistentDataPath;
    out += '/';
    out += name;
}

std::string FilesHeadless::MakeParent(const std::string& path) {
    // Most writes go to a directory that is there: asked without building paths.
    const std::size_t slash = path.rfind('/');
    // A bare name or a file directly under the root has no directory text to test here and goes to
    // the general helper.
    if (slash != std::string::npos && slash != 0) {
        _parent.assign(path, 0, slash);
        struct stat st {};
        if (::stat(_parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return {};
    }
    return MakeParentOf(fs::path(path));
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
    if (std::string reason = MakeParent(path); !reason.empty()) return fail(reason);
    // Beside the target, so the rename stays on one file system and is atomic.
    static unsigned counter = 0;
    // Holds the digits of either number; to_chars adds no terminator, so its end pointer bounds
    // the append. The first write of "save.json" by process 4242 goes to "save.json.tmp4242_1".
    // The counter is shared by all instances, so two of them do not pick the same name.
    char number[16];
    std::string& temp = _temp;
    temp.assign(path);
    temp += ".tmp";
    temp.append(number, std::to_chars(number, number + sizeof number, ::getpid()).ptr);
    temp += '_';
    temp.append(number, std::to_chars(number, number + sizeof number, ++counter).ptr);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) return fail(SystemError("cannot create " + temp));
    // The file starts with `mode` (less the umask): a secret is never readable by others,
    // not even for a moment. The data must be on the disk before the name points at it.
    std::string reason = WriteSyncClose(fd, bytes, temp, false);
    if (reason.empty() && ::rename(temp.c_str(), path.c_str()) != 0)
        reason = SystemError("cannot rename " + temp + " to " + path);
    // The reason text is already built, so unlink may change errno freely. The target keeps its
    // old content.
    if (!reason.empty()) {
        ::unlink(temp.c_str());
        return fail(reason);
    }
    return true;
}

bool FilesHeadless::Append(const std::string& path, std::string_view bytes, std::string* error) {
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    if (std::string reason = MakeParent(path); !reason.empty()) return fail(reason);
    // O_APPEND puts the bytes at the current end without rewriting what is there. The permission
    // bits count only when the file is created.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return fail(SystemError("cannot open " + path));
    std::string reason = WriteSyncClose(fd, bytes, path, true);
    return reason.empty() ? true : fail(reason);
}

int FilesHeadless::RemoveStaleTemporaries() {
    std::error_code ec;
    // A missing directory has nothing to clean and is not created for it.
    if (!fs::is_directory(_def.persistentDataPath, ec)) return 0;
    int removed = 0;
    std::vector<fs::path> stale;
    // An error while advancing ends the walk early; what was found up to then is still removed.
    for (fs::recursive_directory_iterator it(_def.persistentDataPath, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // "<name>.tmp<pid>_<n>", as WriteAtomic names them.
        const std::string name = it->path().filename().string();
        // The last ".tmp" counts, as the target's own name may contain one. For
        // "save.json.tmp4242_7" the mark is 9 and the underscore 17, giving "4242" and "7".
        const std::size_t mark = name.rfind(".tmp");
        if (mark == std::string::npos || mark == 0) continue;
        const std::size_t underscore = name.find('_', mark + 4);
        if (underscore == std::string::npos || underscore == mark + 4 || underscore + 1 == name.size()) continue;
        const std::string pidText = name.substr(mark + 4, underscore - mark - 4);
        const std::string counterText = name.substr(underscore + 1);
        auto digits = [](const std::string& t) { return t.find_first_not_of("0123456789") == std::string::npos; };
        // Digits only, and at most nine of them, so the conversion cannot throw and the value fits
        // a 32-bit process id.
        if (!digits(pidText) || !digits(counterText) || pidText.size() > 9) continue;
        // Signal 0 delivers nothing and only tests for existence; EPERM means the process exists
        // but belongs to someone else. Files with this process's own id count as stale:
        // WriteAtomic finishes with its temporary before returning, so one still there is a
        // leftover.
        const long pid = std::stol(pidText);
        // A running process may be writing it now (a second copy of the game).
        if (pid > 0 && pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) continue;
        stale.push_back(it->path());
    }
    // Deleted only after the walk, so the iterator never runs over a directory being changed.
    // Files that could not be removed are not counted.
    for (const fs::path& path : stale) removed += fs::remove(path, ec) ? 1 : 0;
    return removed;
}

std::optional<std::string> FilesHeadless::Read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // An empty file yields an empty string, not nothing: inserting no characters marks only `out`
    // as failed, and that state is not checked.
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

bool FilesHeadless::Exists(const std::string& path) const {
    std::error_code ec;
    // A path that cannot be examined counts as absent.
    return fs::exists(path, ec);
}

bool FilesHeadless::Remove(const std::string& path) {
    std::error_code ec;
    // False also when there was nothing to remove.
    return fs::remove(path, ec);
}

std::optional<std::uint64_t> FilesHeadless::FreeBytes(const std::string& path) const {
    // A file that does not exist yet is asked about through its nearest existing folder.
    fs::path p(path.empty() ? "." : path);
    std::error_code ec;
    while (!p.empty() && !fs::exists(p, ec)) p = p.parent_path();
    // A relative path can run out of parents: "a/b.bin" without a folder "a" ends up empty, so the
    // working directory is asked instead.
    if (p.empty()) p = ".";
    struct statvfs st {};
    if (::statvfs(p.c_str(), &st) != 0) return std::nullopt;
    // Counts the blocks open to unprivileged users, in units of f_frsize; both are widened first
    // so the product is formed in 64 bits.
    return static_cast<std::uint64_t>(st.f_bavail) * static_cast<std::uint64_t>(st.f_frsize);
}

} // namespace engine
