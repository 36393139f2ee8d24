/*
 * Gives a test its own directory on disk, tied to the life of one object.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace test {

/// A fresh directory under the system's temporary one, removed with its content.
class TempDir {
public:
    TempDir() {
        static int counter = 0;
        // The process id separates test executables running at once, and the counter separates
        // objects within one: process 42 gets engine-test-42-1, then engine-test-42-2.
        _path = std::filesystem::temp_directory_path() /
                ("engine-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // Process ids are reused, so a leftover directory may already have this name.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string Path() const { return _path.string(); }
    std::string operator/(const std::string& name) const { return (_path / name).string(); }

private:
    std::filesystem::path _path;
};

} // namespace test
