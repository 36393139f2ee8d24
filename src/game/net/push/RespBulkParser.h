#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace game {

/// Picks the bulk strings ("$<n>\r\n<n bytes>") out of a Redis reply stream, byte by
/// byte, across reads; everything between them (array headers, integers, line ends) is
/// skipped. Main thread only.
class RespBulkParser {
public:
    static constexpr std::size_t MAX_LENGTH_LINE = 12;
    static constexpr long long MAX_PAYLOAD = 16LL * 1024 * 1024;

    /// Called with each complete payload.
    std::function<void(const std::string& payload)> OnPayload;

    /// False when a length line is not a decimal count of at most 16 MiB; the parser is
    /// then reset and the stream should be dropped.
    bool Feed(std::string_view bytes);
    void Reset();

private:
    int _st = 0;  // 0 wait for "$", 1 read length, 2 length line ended, 4 read payload
    std::string _buffer;
    long long _packageLength = -1;
};

} // namespace game
