// Damaged or hostile gzip data, under a small size cap; and any bytes must come back
// unchanged through Compress and Decompress.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "foundation/compress/Gzip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Text(data, size);
    std::string out, error;
    if (foundation::Gzip::Decompress(bytes, out, error, 1u << 20) && out.size() > (1u << 20)) fuzz::Fault();

    std::string packed, unpacked;
    if (!foundation::Gzip::Compress(bytes, packed)) return 0;
    if (!foundation::Gzip::Decompress(packed, unpacked, error) || unpacked != bytes) fuzz::Fault();
    return 0;
}
