#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace foundation {

/// gzip (RFC 1952) through zlib.
class Gzip {
public:
    /// Default cap of Decompress: well above any document the game downloads or stores.
    static constexpr std::size_t DEFAULT_MAX_SIZE = 64u << 20;

    /// The bytes as one gzip member; false only when zlib fails (out of memory).
    static bool Compress(std::string_view bytes, std::string& out);

    /// Inflates one or more gzip members. False, with `error` set and `out` untouched, on
    /// damaged or truncated data, or when the result would pass `maxSize` bytes.
    static bool Decompress(std::string_view data, std::string& out, std::string& error,
                           std::size_t maxSize = DEFAULT_MAX_SIZE);
};

} // namespace foundation
