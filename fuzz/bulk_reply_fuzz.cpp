// A Redis reply stream cut into reads: the first byte sets the read size, so the same
// stream is also fed across read boundaries.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "game/net/push/RespBulkParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t step = std::size_t{data[0]} % 16 + 1;
    std::string_view stream = fuzz::Text(data + 1, size - 1);

    game::RespBulkParser parser;
    std::size_t payloads = 0;
    parser.OnPayload = [&](const std::string& payload) {
        if (static_cast<long long>(payload.size()) > game::RespBulkParser::MAX_PAYLOAD) fuzz::Fault();
        ++payloads;
    };
    for (std::size_t at = 0; at < stream.size(); at += step) {
        if (!parser.Feed(stream.substr(at, std::min(step, stream.size() - at)))) parser.Reset();
    }
    (void)payloads;
    return 0;
}
