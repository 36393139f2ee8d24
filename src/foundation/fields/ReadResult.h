#pragma once

#include <string>
#include <utility>

namespace foundation::fields {

/// Outcome of reading a record: success, or the path of the offending member and why
/// ("player.hp: expected number, got string"). A failed read never changes its target.
class ReadResult {
public:
    ReadResult() = default;
    static ReadResult Failure(std::string error) {
        ReadResult r;
        r._ok = false;
        r._error = std::move(error);
        return r;
    }

    bool Ok() const { return _ok; }
    explicit operator bool() const { return _ok; }
    const std::string& Error() const { return _error; }

private:
    bool _ok = true;
    std::string _error;
};

} // namespace foundation::fields
