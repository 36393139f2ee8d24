/*
 * Stores callbacks per phase, runs them in order and lets a token take its callback out again. The
 * token reaches the hooks through a weak pointer that expires with them, so it may outlive them.
 * Removal during a run only blanks the entry, and the outermost run erases the blanks at its end.
 */
#include "engine/frame/FrameHooks.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/frame/FrameProfile.h"
#include "engine/services/EngineLog.h"
#include "foundation/log/LogSink.h"

namespace engine {

FrameHookToken::FrameHookToken(FrameHookToken&& other) noexcept
    : _hooks(std::move(other._hooks)), _id(other._id) {
    other._hooks.reset();
}

FrameHookToken& FrameHookToken::operator=(FrameHookToken&& other) noexcept {
    if (this != &other) {
        // The hook held so far is removed before the new one is taken over; for a self-move this
        // would drop the token's own hook, hence the test above.
        Reset();
        _hooks = std::move(other._hooks);
        _id = other._id;
        other._hooks.reset();
    }
    return *this;
}

void FrameHookToken::Reset() {
    if (auto hooks = _hooks.lock()) (*hooks)->Remove(_id);
    _hooks.reset();
}

FrameHookToken FrameHooks::Add(FramePhase phase, std::string_view name, std::function<void()> hook) {
    const std::uint64_t id = _nextId++;
    _phases[static_cast<int>(phase)].push_back({id, std::string(name), std::move(hook)});
    return FrameHookToken(_self, id);
}

void FrameHooks::Remove(std::uint64_t id) {
    for (auto& list : _phases) {
        for (auto& e : list) {
            if (e.id == id) {
                // Cleared in place while a phase runs, so the running loop's indices hold.
                e.id = 0;
                e.hook = nullptr;
                _removedWhileRunning = _running > 0;
                if (!_removedWhileRunning) std::erase_if(list, [](const Entry& x) { return x.id == 0; });
                return;
            }
        }
    }
}

void FrameHooks::Run(FramePhase phase, FrameProfile* profile) {
    auto& list = _phases[static_cast<int>(phase)];
    // The count is fixed before the first call, so with two hooks listed, a third added by the
    // first waits for the next run.
    const std::size_t count = list.size();
    ++_running;
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        if (list[i].id == 0) continue;
        // A copy: the hook may add hooks, which can move the vector.
        auto hook = list[i].hook;
        const auto start = profile ? FrameProfile::Clock::now() : FrameProfile::Clock::time_point{};
        try {
            hook();
        } catch (const std::exception& e) {
            EngineLog::Error("[Engine] frame hook '" + list[i].name + "' threw: " + e.what());
        } catch (...) {
            EngineLog::Error("[Engine] frame hook '" + list[i].name + "' threw");
        }
        if (profile && i < list.size()) profile->Add(list[i].name, FrameProfile::Clock::now() - start);
    }
    // Hooks may start a nested run, so the erasing waits until the count is back to 0 and no outer
    // loop still holds indices.
    if (--_running == 0 && _removedWhileRunning) {
        _removedWhileRunning = false;
        for (auto& l : _phases) std::erase_if(l, [](const Entry& x) { return x.id == 0; });
    }
}

} // namespace engine
