/*
 * Decides whether a file name may be joined to a root folder. The name's text is checked first,
 * without touching the disk; then root and joined path are resolved through links and compared
 * part by part. Both steps must pass, since a plain name can still be a link that leads elsewhere.
 */
#include "game/core/util/SafePath.h"

#include <filesystem>
#include <system_error>

#include "foundation/log/LogSink.h"

namespace game::SafePath {

namespace {

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
}

// Outside text goes into the log line with its control characters made visible.
std::string Printable(std::string_view name) {
    std::string out;
    for (char c : name.substr(0, 200)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) out += "?";
        else out.push_back(c);
    }
    return out;
}

// Compares whole path parts, not characters: "/data/app2/x" is not under "/data/app", though the
// text begins the same.
bool IsUnder(const std::filesystem::path& root, const std::filesystem::path& path) {
    auto r = root.begin();
    auto p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        if (r->empty()) continue; // a trailing separator of the root
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

} // namespace

bool IsSafeRelativeName(std::string_view name) {
    if (name.empty()) return false;
    size_t start = 0;
    for (;;) {
        const size_t slash = name.find('/', start);
        const auto segment = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // An empty segment covers a leading, doubled or trailing slash, which is how absolute
        // names are refused.
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (char c : segment) {
            if (!IsNameChar(c)) return false;
        }
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

std::optional<std::string> Resolve(std::string_view root, std::string_view name) {
    if (!IsSafeRelativeName(name)) {
        foundation::LogSink::Error("[Files] Refused file name \"" + Printable(name) + "\"");
        return std::nullopt;
    }
    std::string full = std::string(root) + "/" + std::string(name);
    std::error_code ec;
    // weakly_canonical also accepts a path whose last parts do not exist yet, so names of files
    // still to be written resolve. An error in either call refuses the name.
    const auto canonicalRoot = std::filesystem::weakly_canonical(std::filesystem::path(root), ec);
    const auto canonicalPath = ec ? std::filesystem::path() : std::filesystem::weakly_canonical(full, ec);
    if (ec || !IsUnder(canonicalRoot, canonicalPath)) {
        foundation::LogSink::Error("[Files] Refused file name \"" + Printable(name) + "\": it leaves its folder");
        return std::nullopt;
    }
    return full;
}

} // namespace game::SafePath
