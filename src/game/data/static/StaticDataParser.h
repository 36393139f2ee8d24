#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/promise/Promise.h"
#include "game/data/static/StaticDataResponse.h"

namespace game {

class FileResourcesLoader;

/// Reads every file of one group into typed records, one file after another, yielding a
/// frame whenever a stretch of reading passed `NEX_TICK_DELTA_TIME` of real time.
class StaticDataParser {
public:
    static constexpr double NEX_TICK_DELTA_TIME = 0.2;  // seconds

    using Progress = std::function<void(float fraction)>;
    using Clock = std::function<double()>;  // real seconds since start-up
    using NextFrame = std::function<foundation::Promise<void>()>;
    /// Asked after each frame yield; true stops the parse, its promise then stays pending.
    using Superseded = std::function<bool()>;

    /// An empty clock or frame source never yields. The loader outlives the parse.
    StaticDataParser(FileResourcesLoader& files, std::vector<std::string> fileNames, std::int64_t group,
                     Clock clock = {}, NextFrame nextFrame = {});

    foundation::Promise<std::shared_ptr<StaticDataResponse>> Parse(Progress progress = {}, Superseded superseded = {});

    /// Reads one file into its member (with the fall-back to group 1).
    void LoadNextFile(const std::string& name, StaticDataFiles& files);

private:
    struct Run;

    FileResourcesLoader& _files;
    std::vector<std::string> _fileNames;
    std::int64_t _group;
    Clock _clock;
    NextFrame _nextFrame;
};

} // namespace game
