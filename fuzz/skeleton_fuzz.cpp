// Skeleton files: a file that reads must write and read back the same, and its
// animations, looped and not, must play a few frames in bounded work.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/animation/SkeletonDataAsset.h"
#include "engine/animation/SkeletonModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::QuietLogs(), true);
    (void)quiet;
    std::string error;
    auto asset = engine::SkeletonDataAsset::Parse(fuzz::Text(data, size), "Fuzz", &error);
    if (!asset) return 0;
    const std::string written = asset->ToJson();
    auto back = engine::SkeletonDataAsset::Parse(written, "Back", &error);
    if (!back || back->ToJson() != written) fuzz::Fault();
    engine::SkeletonModel model(asset->skeletonData);
    int completions = 0;
    int track = 0;
    for (const auto& animation : asset->skeletonData->Animations()) {
        if (track >= 4) break;
        const bool loop = track % 2 == 0;
        auto entry = model.SetAnimation(track++, animation.name, loop);
        if (entry) entry->AddCompleteHandler([&](engine::TrackEntry&) { ++completions; });
    }
    for (int frame = 0; frame < 3; ++frame) model.Update(1.f / 60);
    // Each track announces a bounded number of completions per update.
    if (completions > 3 * 4 * 8) fuzz::Fault();
    return 0;
}
