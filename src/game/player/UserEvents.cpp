/*
 * Merges the event data announced by the server into a copy held in memory and mirrors that copy
 * to a JSON file. The constructor fills the copy from disk through Load; Update later folds a
 * response in, tells subscribers, then writes the whole copy back. Without a file service both
 * disk steps are skipped and the data lives in memory only.
 */
#include "game/player/UserEvents.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/services/Files.h"
#include "foundation/fields/Json.h"
#include "game/core/logging/GameLogger.h"

namespace game {

UserEvents::UserEvents(engine::Files* files) : _files(files) { Load(); }

// The handle given to the constructor wins; otherwise the engine is looked up on each call, giving
// null while none exists.
engine::Files* UserEvents::Files() const {
    if (_files) return _files;
    engine::Engine* e = engine::Engine::Current();
    return e ? &e->GetFiles() : nullptr;
}

std::string UserEvents::FilePath() const {
    engine::Files* files = Files();
    return files ? files->PersistentDataPath() + "/" + LOCAL_EVENTS_DATA_FILE + ".json" : std::string();
}

void UserEvents::Load() {
    engine::Files* files = Files();
    if (!files) return;
    std::optional<std::string> text = files->Read(FilePath());
    if (!text) return;
    // Parsed into a local first, so a broken file leaves LocalEventsData empty instead of half
    // filled.
    EventsData data;
    if (!foundation::fields::Read(*text, data)) return;
    LocalEventsData = std::move(data);
}

void UserEvents::Save() {
    engine::Files* files = Files();
    if (!files || !LocalEventsData) return;
    std::string error;
    if (!files->WriteAtomic(FilePath(), foundation::fields::Dump(*LocalEventsData), &error))
        GameLogger::warning("[UserEvents] events_data not saved: " + error);
}

const std::vector<EventSchedule>* UserEvents::EventSchedules() const {
    if (!LocalEventsData || !LocalEventsData->EventSchedules) return nullptr;
    return &*LocalEventsData->EventSchedules;
}

void UserEvents::Update(const ServerGlobal* serverGlobal) {
    if (!serverGlobal) return;
    // From here on HasData is true, even when the block carries no events.
    if (!LocalEventsData) LocalEventsData.emplace();
    if (serverGlobal->Events) {
        const EventsData& received = *serverGlobal->Events;
        if (received.EventSchedules) {
            if (!LocalEventsData->EventSchedules) LocalEventsData->EventSchedules.emplace();
            std::vector<EventSchedule>& local = *LocalEventsData->EventSchedules;
            for (const EventSchedule& schedule : *received.EventSchedules) {
                // A known schedule takes the newer times: the server may move an event.
                auto known = std::find_if(local.begin(), local.end(),
                                          [&](const EventSchedule& s) { return s.Id == schedule.Id; });
                if (known != local.end()) *known = schedule;
                else local.push_back(schedule);
            }
        }
        // Places and Rating are replaced whole when present, not merged by entry like the
        // schedules; an absent one keeps the held value.
        if (received.Places) LocalEventsData->Places = received.Places;
        if (received.Rating) LocalEventsData->Rating = received.Rating;
    }
    _updated.OnNext({});
    Save();
}

} // namespace game
