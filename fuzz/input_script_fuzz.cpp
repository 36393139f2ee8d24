// The --input script: read, and when it reads, played to its end on a clock of frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/services/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::QuietLogs(), true);
    (void)quiet;
    engine::ScriptedInput input;
    std::string error;
    if (!input.Load(std::string(fuzz::Text(data, size)), &error)) {
        if (!input.Steps().empty()) fuzz::Fault();
        return 0;
    }
    const double end = input.Steps().empty() ? 0 : input.Steps().back().at;
    // Frames of a tenth of the script, then one past its end: every step is played.
    for (int frame = 0; frame <= 11; ++frame) {
        input.Advance(end * frame / 10.0 + (frame == 11 ? 1 : 0));
        (void)input.Stick();
        (void)input.GetPointerButtonDown(0);
    }
    if (!input.Finished()) fuzz::Fault();
    return 0;
}
