#include "sdk/messaging/ScriptedTask.h"

#include <thread>

#include "foundation/reactive/FramePump.h"

namespace sdk {

const char* NameOf(TaskStatus status) {
    switch (status) {
        case TaskStatus::Completed: return "RanToCompletion";
        case TaskStatus::Canceled: return "Canceled";
        case TaskStatus::Faulted: return "Faulted";
    }
    return "Faulted";
}

namespace {

void PostAfter(int frames, std::function<void()> action) {
    if (frames <= 1) {
        foundation::FramePump::Default().Post(std::move(action));
        return;
    }
    foundation::FramePump::Default().Post([frames, action = std::move(action)]() mutable { PostAfter(frames - 1, std::move(action)); });
}

} // namespace

ScriptedDelivery::ScriptedDelivery() : _alive(std::make_shared<bool>(true)) {}
ScriptedDelivery::~ScriptedDelivery() { *_alive = false; }

void ScriptedDelivery::Run(bool onWorker, std::function<void()> answer) {
    std::weak_ptr<bool> alive = _alive;
    auto guarded = [alive, onWorker, answer = std::move(answer)] {
        auto a = alive.lock();
        if (!a || !*a) return;
        if (!onWorker) {
            answer();
            return;
        }
        std::thread worker(answer);
        worker.join();
    };
    return guarded();
}

void ScriptedDelivery::Deliver(const ScriptedCall& call, std::function<void()> answer) {
    if (call.never) return;
    if (call.late) {
        _held.emplace_back(call.onWorker, std::move(answer));
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    PostAfter(call.delayFrames, [this, alive, onWorker = call.onWorker, answer = std::move(answer)]() mutable {
        auto a = alive.lock();
        if (a && *a) Run(onWorker, std::move(answer));
    });
}

void ScriptedDelivery::DeliverLate() {
    auto held = std::move(_held);
    _held.clear();
    std::weak_ptr<bool> alive = _alive;
    for (auto& [onWorker, answer] : held)
        foundation::FramePump::Default().Post([this, alive, onWorker = onWorker, answer = std::move(answer)]() mutable {
            auto a = alive.lock();
            if (a && *a) Run(onWorker, std::move(answer));
        });
}

} // namespace sdk
