#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/services/FilesHeadless.h"

namespace test {

/// Real files, plus a settable free space, writes that can be made to fail, and a record
/// of the atomic writes asked for.
class FilesFake : public engine::FilesHeadless {
public:
    using FilesHeadless::FilesHeadless;

    std::optional<std::uint64_t> freeBytes;  // empty: ask the file system
    bool failWrites = false;
    std::string failWritesTo;  // a path whose atomic writes fail, as if the process died first
    std::vector<std::string> writes;  // paths, in call order

    bool WriteAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr,
                     unsigned mode = 0644) override {
        writes.push_back(path);
        if (failWrites || (!failWritesTo.empty() && path == failWritesTo)) {
            if (error) *error = "disk full (fake)";
            return false;
        }
        return FilesHeadless::WriteAtomic(path, bytes, error, mode);
    }
    std::optional<std::uint64_t> FreeBytes(const std::string& path) const override {
        return freeBytes ? freeBytes : FilesHeadless::FreeBytes(path);
    }
};

} // namespace test
