/*
 * Packs and unpacks gzip data in memory by driving zlib's streaming calls in a loop, handing input
 * over in bounded pieces and collecting output through a small stack buffer. Both directions build
 * a local result and move it to the caller's string only on success, so the input may even be a
 * view of that same string.
 */
#include "foundation/compress/Gzip.h"

#include <zlib.h>

#include <algorithm>

namespace foundation {

namespace {

// zlib counts in unsigned int; feed larger inputs in pieces.
constexpr std::size_t CHUNK = 1u << 20;
// 15 selects the largest window, 32 KB; adding 16 makes zlib use the gzip header and trailer
// instead of its own.
constexpr int GZIP_WINDOW = 15 + 16;

} // namespace

bool Gzip::Compress(std::string_view bytes, std::string& out) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    std::string result;
    char buffer[16384];
    std::size_t consumed = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        // Refills only once zlib has used up the last piece, since next_in is overwritten here.
        if (z.avail_in == 0 && consumed < bytes.size()) {
            std::size_t piece = std::min(CHUNK, bytes.size() - consumed);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + consumed));
            z.avail_in = static_cast<uInt>(piece);
            consumed += piece;
        }
        // Finishing starts in the round that hands over the last piece and stays on until
        // Z_STREAM_END: 2.5 MiB goes in as 1, 1 and 0.5 MiB, the third with Z_FINISH. Empty input
        // finishes at once and still yields a complete member.
        const int flush = consumed == bytes.size() ? Z_FINISH : Z_NO_FLUSH;
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        status = deflate(&z, flush);
        result.append(buffer, sizeof buffer - z.avail_out);
    }
    deflateEnd(&z);
    if (status != Z_STREAM_END) return false;
    out = std::move(result);
    return true;
}

bool Gzip::Decompress(std::string_view data, std::string& out, std::string& error, std::size_t maxSize) {
    z_stream z{};
    if (inflateInit2(&z, GZIP_WINDOW) != Z_OK) {
        error = "gzip: cannot start inflating";
        return false;
    }
    std::string result;
    char buffer[16384];
    std::size_t consumed = 0;
    bool ended = false;
    error.clear();
    while (error.empty()) {
        if (z.avail_in == 0 && consumed < data.size()) {
            std::size_t piece = std::min(CHUNK, data.size() - consumed);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + consumed));
            z.avail_in = static_cast<uInt>(piece);
            consumed += piece;
        }
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        const int status = inflate(&z, Z_NO_FLUSH);
        const std::size_t produced = sizeof buffer - z.avail_out;
        // Tested before appending, so the result never grows past the cap; exactly maxSize bytes
        // still pass.
        if (result.size() + produced > maxSize) {
            error = "gzip: more than " + std::to_string(maxSize) + " bytes";
            break;
        }
        result.append(buffer, produced);
        if (status == Z_STREAM_END) {
            ended = true;
            // Another member may follow; anything else after the end is damage.
            if (z.avail_in == 0 && consumed == data.size()) break;
            // The reset keeps next_in and avail_in, so the next member is read from right behind
            // the last one. Clearing the flag makes a cut-off second member fail the whole call.
            if (inflateReset(&z) != Z_OK) error = "gzip: cannot restart inflating";
            ended = false;
        } else if (status == Z_BUF_ERROR && z.avail_in == 0 && consumed == data.size()) {
            // Empty input ends here too. The same status with pieces still to come is no failure,
            // as the next round refills.
            error = "gzip: data ends early";
        } else if (status != Z_OK && status != Z_BUF_ERROR) {
            error = std::string("gzip: ") + (z.msg ? z.msg : "damaged data");
        }
    }
    inflateEnd(&z);
    if (!ended && error.empty()) error = "gzip: data ends early";
    if (!error.empty()) return false;
    out = std::move(result);
    return true;
}

} // namespace foundation
