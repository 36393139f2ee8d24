// The raw text body of the static-data download.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "game/data/static/UpdateStaticDataOperation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::QuietLogs(), true);
    (void)quiet;
    game::UpdateStaticDataOperation::StaticDataResponse response;
    response.OnParsed(fuzz::Text(data, size));
    // Iteration and lookup must agree: each name listed in Files has to be found again by Find,
    // whatever odd names the body produced.
    for (const auto& [name, file] : response.Files) {
        if (response.Find(name) == nullptr) fuzz::Fault();
        (void)file;
    }
    return 0;
}
