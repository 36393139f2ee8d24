/*
 * Maps relative paths onto a resources directory and a data directory and does the file work there
 * with the standard library. The public calls that take a path first pass it through one
 * containment check, then join it to its root. Failures come back as return values, with error
 * text where the signature has room for it, and the file system calls use error codes in place of
 * exceptions. Writes go through a temporary file and a rename, so the target name is not touched
 * until the new bytes have been written.
 */
#include "game/data/static/StaticFileSourceDirectory.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace game {

namespace fs = std::filesystem;

namespace {

// Has three outcomes: the text, nullopt with `error` untouched when there is no regular file, and
// nullopt with `error` set when the file exists but cannot be read. Callers tell absence from
// failure by that text.
std::optional<std::string> ReadWhole(const fs::path& file, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The input stream is tested, not `text`: inserting an empty buffer sets the fail bit on
    // `text`, yet an empty file is a valid result, the empty string.
    if (in.bad()) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    return std::move(text).str();
}

} // namespace

// Purely a check of the path's text; the disk is not consulted. An empty path means the root
// directory itself. "a/../b" is refused although it would resolve inside, while "a..b" passes
// because only a whole ".." part counts.
bool StaticFileSourceDirectory::IsContained(const std::string& path) {
    if (path.empty()) return true;
    fs::path p(path);
    // A root name is tested separately because a Windows path such as "C:x" has a drive but is not
    // absolute.
    if (p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

StaticFileSourceDirectory::StaticFileSourceDirectory(fs::path resourcesDir, fs::path dataDir)
    : _resourcesDir(std::move(resourcesDir)), _dataDir(std::move(dataDir)) {}

fs::path StaticFileSourceDirectory::Data(const std::string& path) const {
    // Joining an empty path would add a trailing separator, so the directory is returned as it is.
    return path.empty() ? _dataDir : _dataDir / path;
}

std::optional<std::string> StaticFileSourceDirectory::ReadResource(const std::string& path) {
    if (!IsContained(path)) return std::nullopt;
    std::string error;
    // The error text is dropped, so an unreadable resource looks the same to the caller as an
    // absent one.
    return ReadWhole(_resourcesDir / (path + ".json"), error);
}

std::optional<std::string> StaticFileSourceDirectory::ReadFile(const std::string& path, std::string& error) {
    if (!IsContained(path)) {
        error = "path outside the data directory: " + path;
        return std::nullopt;
    }
    return ReadWhole(Data(path), error);
}

bool StaticFileSourceDirectory::WriteFile(const std::string& path, std::string_view bytes, std::string& error) {
    // An empty path passes the containment check but names the data directory itself, so it is
    // refused separately here and in the removals.
    if (!IsContained(path) || path.empty()) {
        error = "path outside the data directory: " + path;
        return false;
    }
    const fs::path target = Data(path);
    fs::path temp = target;
    // Appends to the file name: "a/b" becomes "a/b.tmp", in the same directory, so the rename does
    // not cross file systems. The parent directory must already exist, as opening the stream does
    // not create it.
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot create " + temp.string();
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing first makes a failure of buffered output show in the stream state tested next.
        out.flush();
        if (!out) {
            error = "cannot write " + temp.string();
            // Closed before removal because Windows may refuse to delete an open file.
            out.close();
            std::error_code ignored;
            fs::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        error = ec.message();
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return true;
}

bool StaticFileSourceDirectory::RemoveFile(const std::string& path, std::string& error) {
    if (!IsContained(path) || path.empty()) {
        error = "path outside the data directory: " + path;
        return false;
    }
    std::error_code ec;
    if (!fs::remove(Data(path), ec)) {
        // `remove` returns false both for an error and for a missing file; only the error code
        // tells them apart.
        error = ec ? ec.message() : "no such file";
        return false;
    }
    return true;
}

bool StaticFileSourceDirectory::FileExists(const std::string& path) {
    std::error_code ec;
    return IsContained(path) && fs::is_regular_file(Data(path), ec);
}

std::int64_t StaticFileSourceDirectory::FileSize(const std::string& path) {
    if (!IsContained(path)) return -1;
    std::error_code ec;
    auto size = fs::file_size(Data(path), ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

bool StaticFileSourceDirectory::CreateDirectory(const std::string& path) {
    if (!IsContained(path)) return false;
    std::error_code ec;
    fs::create_directories(Data(path), ec);
    // `create_directories` returns false when the directory already exists, so success is judged
    // by the error code and the final state.
    return !ec && fs::is_directory(Data(path), ec);
}

std::vector<std::string> StaticFileSourceDirectory::ListDirectories(const std::string& path) {
    std::vector<std::string> names;
    if (!IsContained(path)) return names;
    std::error_code ec;
    // Only direct children are visited, in no set order; a directory that cannot be opened gives
    // an empty list.
    for (fs::directory_iterator it(Data(path), ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) names.push_back(it->path().filename().string());
    return names;
}

bool StaticFileSourceDirectory::RemoveDirectory(const std::string& path, std::string& error) {
    if (!IsContained(path) || path.empty()) {
        error = "path outside the data directory: " + path;
        return false;
    }
    std::error_code ec;
    // Removing a missing directory is no error here and returns true, unlike removing a missing
    // file.
    fs::remove_all(Data(path), ec);
    if (ec) error = ec.message();
    return !ec;
}

std::int64_t StaticFileSourceDirectory::DirectorySize(const std::string& path, bool recursive) {
    if (!IsContained(path)) return -1;
    std::error_code ec;
    const fs::path dir = Data(path);
    if (!fs::is_directory(dir, ec)) return -1;
    std::int64_t total = 0;
    auto add = [&](const fs::directory_entry& e) {
        // Each entry has its own error code, so a file that cannot be sized is left out of the sum
        // without ending the walk.
        std::error_code fe;
        if (e.is_regular_file(fe)) {
            auto size = e.file_size(fe);
            if (!fe) total += static_cast<std::int64_t>(size);
        }
    };
    if (recursive) {
        for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) add(*it);
    } else {
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) add(*it);
    }
    // A failed walk discards the partial sum; an empty directory gives 0, not -1.
    return ec ? -1 : total;
}

bool StaticFileSourceDirectory::HasFreeSpace(std::uint64_t bytes) {
    std::error_code ec;
    // The data directory may not exist yet, so the query climbs to the nearest existing parent:
    // for "/d/x/y" with only "/d" present it asks about "/d". A relative path that runs out falls
    // back to ".".
    fs::path probe = _dataDir;
    while (!probe.empty() && !fs::exists(probe, ec)) probe = probe.parent_path();
    auto info = fs::space(probe.empty() ? fs::path(".") : probe, ec);
    // An unknown free space does not block a write; the write itself reports a full disk.
    return ec || info.available >= bytes;
}

} // namespace game
