#include "engine/threading/MainThreadQueue.h"

#include <exception>
#include <string>

#include "engine/services/EngineLog.h"
#include "foundation/log/LogSink.h"

namespace engine {

namespace {
void RunLogged(const MainThreadQueue::Action& action) {
    try {
        action();
    } catch (const std::exception& e) {
        EngineLog::Error(std::string("[Engine] main-thread action threw: ") + e.what());
    } catch (...) {
        EngineLog::Error("[Engine] main-thread action threw");
    }
}
} // namespace

void MainThreadQueue::Execute(Action action) {
    if (!action) return;
    if (IsMainThread()) {
        RunLogged(action);
        return;
    }
    Post(std::move(action));
}

void MainThreadQueue::Post(Action action) {
    if (!action) return;
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(action));
}

std::size_t MainThreadQueue::Drain() {
    // A drain started from inside an action would run later actions before earlier
    // ones finish; it only takes what is queued now, into a local batch.
    std::vector<Action> batch;
    {
        std::lock_guard lock(_mutex);
        if (_queue.empty()) return 0;
        batch.swap(_running);
        batch.swap(_queue);
    }
    for (auto& action : batch) RunLogged(action);
    const std::size_t count = batch.size();
    batch.clear();
    {
        std::lock_guard lock(_mutex);
        if (_running.capacity() < batch.capacity()) _running.swap(batch);
    }
    return count;
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(_mutex);
    return _queue.size();
}

} // namespace engine
