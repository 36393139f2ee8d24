/*
 * Runs coroutines across frames: Start takes over the coroutine frame and runs it to its first
 * wait, Tick resumes those whose wait is over, and Finish destroys the frame and ends the handle's
 * life. Resume reports whether the routine goes on, and its callers call Finish when it returns
 * false. Ended entries stay in the list marked done until Compact erases them, which Start and
 * Stop leave to Tick while it walks the list.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/frame/Time.h"
#include "engine/scene/Component.h"
#include "engine/services/EngineLog.h"
#include "foundation/log/LogSink.h"

namespace engine {

// Hosts still attached must be alive here, as Detach writes to their routine count.
RoutineScheduler::~RoutineScheduler() {
    for (auto& e : _entries) {
        if (!e->done) Finish(*e);
    }
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    if (routine.IsEmpty()) return {};
    auto entry = std::make_unique<Entry>();
    // The entry lives on the heap, so this reference holds when the routine starts others and the
    // list grows.
    Entry& e = *entry;
    e.id = _nextId++;
    e.host = &host;
    e.coroutine = routine.Release();
    // Taken before the first run, so a routine that ends at once still yields a handle, one no
    // longer running.
    RoutineHandle handle(e.id, e.life.Handle());
    _entries.push_back(std::move(entry));
    ++host._routineCount;
    // The first run happens inside the call, like any function call would.
    if (!Resume(e)) Finish(e);
    if (_ticking == 0) Compact();
    return handle;
}

bool RoutineScheduler::Resume(Entry& e) {
    e.running = true;
    e.coroutine.resume();
    e.running = false;
    auto& promise = e.coroutine.promise();
    if (promise.error) {
        std::string what = "unknown exception";
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {
        }
        std::string where = e.host ? std::string(e.host->TypeName()) + " on '" + e.host->GetGameObject().Path() + "'"
                                   : std::string("a destroyed host");
        EngineLog::Error("[Engine] routine of " + where + " threw: " + what, "  at routine of " + where);
        return false;
    }
    if (e.stopRequested || e.coroutine.done()) return false;
    // A wait of 0 seconds begun in frame 10 has its deadline met at once, yet this holds it until
    // frame 11.
    e.readyFrame = _time.FrameCount() + 1;
    switch (promise.wait) {
    case Routine::WaitKind::ScaledSeconds: e.deadline = _time.Seconds() + promise.seconds; break;
    case Routine::WaitKind::UnscaledSeconds: e.deadline = _time.UnscaledSeconds() + promise.seconds; break;
    default: break;
    }
    return true;
}

void RoutineScheduler::Finish(Entry& e) {
    if (e.done) return;
    e.done = true;
    if (e.coroutine) e.coroutine.destroy();
    e.coroutine = {};
    Detach(e);
    e.life.End();
}

// Clearing the host keeps its count right: a routine stopped while running is detached at once,
// and the second Detach, from Finish, does nothing.
void RoutineScheduler::Detach(Entry& e) {
    if (e.host) --e.host->_routineCount;
    e.host = nullptr;
}

void RoutineScheduler::Stop(std::uint64_t routineId) {
    for (auto& e : _entries) {
        if (e->id != routineId || e->done) continue;
        // Destroying a coroutine that is not suspended is undefined, so a routine stopping itself
        // is flagged and Resume then returns false.
        if (e->running) {
            e->stopRequested = true;  // its frame is destroyed when it next suspends
            Detach(*e);
        } else {
            Finish(*e);
        }
    }
    if (_ticking == 0) Compact();
}

void RoutineScheduler::StopAll(const Component& host) {
    if (host._routineCount == 0) return;
    for (auto& e : _entries) {
        if (e->done || e->host != &host) continue;
        if (e->running) {
            e->stopRequested = true;
            Detach(*e);  // the host may be freed before the routine suspends
        } else {
            Finish(*e);
        }
    }
    if (_ticking == 0) Compact();
}

void RoutineScheduler::Tick() {
    ++_ticking;
    const std::int64_t frame = _time.FrameCount();
    // Routines started during this tick land past count; they already ran to their first wait
    // inside Start.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *_entries[i];
        if (e.done || e.readyFrame > frame) continue;
        auto& promise = e.coroutine.promise();
        bool ready = true;
        switch (promise.wait) {
        case Routine::WaitKind::ScaledSeconds: ready = _time.Seconds() >= e.deadline; break;
        case Routine::WaitKind::UnscaledSeconds: ready = _time.UnscaledSeconds() >= e.deadline; break;
        case Routine::WaitKind::Predicate:
            try {
                // An empty predicate counts as fulfilled.
                ready = !promise.predicate || promise.predicate();
            } catch (...) {
                EngineLog::Error("[Engine] routine wait predicate threw; the routine stops");
                Finish(e);
                continue;
            }
            break;
        default: break;
        }
        if (e.done || !ready) continue;  // the predicate may have stopped it
        promise.wait = Routine::WaitKind::None;
        if (!Resume(e)) Finish(e);
    }
    --_ticking;
    Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->done; });
}

} // namespace engine
