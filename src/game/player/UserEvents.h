#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/reactive/Observable.h"
#include "foundation/reactive/Subject.h"
#include "game/net/records/ServerEventRecords.h"

namespace engine {
class Files;
}

namespace game {

/// The player's timed-event data: the schedules, places and ratings the server announced,
/// kept in the device file "events_data" so the schedule is known at the next start
/// before the server answers. Main thread only.
class UserEvents {
public:
    static constexpr const char* LOCAL_EVENTS_DATA_FILE = "events_data";

    /// Loads the file; a missing or broken one gives no data. `files` null: the engine's.
    explicit UserEvents(engine::Files* files = nullptr);

    /// Merges a response's "global" block, raises `OnUpdated` and saves.
    void Update(const ServerGlobal* serverGlobal);

    std::optional<EventsData> LocalEventsData;
    /// Null without data.
    const std::vector<EventSchedule>* EventSchedules() const;
    bool HasData() const { return LocalEventsData.has_value(); }
    std::int32_t GetPlace(std::int32_t id) const { return HasData() ? LocalEventsData->GetPlace(id) : -1; }
    float GetLastPlayerScore(std::int32_t id, std::int32_t lastPlaceInStage) const {
        return HasData() ? LocalEventsData->GetLastPlayerScore(id, lastPlaceInStage) : -1;
    }

    foundation::Observable<foundation::Unit> OnUpdated() const { return _updated.AsObservable(); }

private:
    engine::Files* Files() const;
    std::string FilePath() const;
    void Load();
    void Save();

    engine::Files* _files;
    foundation::Subject<foundation::Unit> _updated;
};

} // namespace game
