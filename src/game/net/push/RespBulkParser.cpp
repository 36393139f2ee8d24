/*
 * Runs a state machine whose state, buffer and expected length live in members, so a bulk string
 * may be split between Feed calls at any byte. The buffer holds first the length digits and then
 * the payload. For "$5\r\nhello" the state goes 0, 1, 2, 4 and back to 0 when the fifth payload
 * byte arrives.
 */
#include "game/net/push/RespBulkParser.h"

namespace game {

void RespBulkParser::Reset() {
    _st = 0;
    _buffer.clear();
    _packageLength = -1;
}

bool RespBulkParser::Feed(std::string_view bytes) {
    for (char b : bytes) {
        switch (_st) {
            case 0:
                if (b == '$') _st = 1;
                break;
            case 1:
                if (b == '\r') {
                    _st = 2;
                } else {
                    _buffer.push_back(b);
                    // Twelve characters pass and the thirteenth fails. This also keeps n below
                    // 10^12, so the sum further down cannot overflow.
                    if (_buffer.size() > MAX_LENGTH_LINE) {
                        Reset();
                        return false;
                    }
                }
                break;
            case 2: {
                if (b != '\n') break;
                long long n = 0;
                if (_buffer.empty()) {
                    Reset();
                    return false;
                }
                for (char c : _buffer) {
                    if (c < '0' || c > '9') {
                        Reset();
                        return false;
                    }
                    n = n * 10 + (c - '0');
                }
                _buffer.clear();
                if (n > MAX_PAYLOAD) {
                    Reset();
                    return false;
                }
                // An empty bulk string is skipped without a call to OnPayload.
                if (n == 0) {
                    _packageLength = -1;
                    _st = 0;
                } else {
                    _packageLength = n;
                    _buffer.reserve(static_cast<std::size_t>(n));
                    _st = 4;
                }
                break;
            }
            case 4:
                _buffer.push_back(b);
                if (static_cast<long long>(_buffer.size()) >= _packageLength) {
                    std::string payload;
                    payload.swap(_buffer);
                    // The payload is already swapped out and the state cleared before the
                    // callback, which therefore sees a parser ready for the next bulk string.
                    _st = 0;
                    _packageLength = -1;
                    if (OnPayload) OnPayload(payload);
                }
                break;
            default:
                Reset();
                break;
        }
    }
    return true;
}

} // namespace game
