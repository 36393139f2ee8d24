#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sdk {

/// How an asynchronous SDK task ended.
enum class TaskStatus { Completed, Canceled, Faulted };

const char* NameOf(TaskStatus status);

/// How a stand-in answers one call: its outcome (with the service's error code when it
/// fails), when (after frames, held until `DeliverLate`, or never) and on which thread.
struct ScriptedCall {
    TaskStatus status = TaskStatus::Completed;
    int errorCode = 0;
    std::string message;
    /// Frames before the answer; 1 is the next frame.
    int delayFrames = 1;
    bool late = false;
    bool never = false;
    /// Answered from a worker thread instead of the main thread.
    bool onWorker = false;

    static ScriptedCall Ok() { return {}; }
    static ScriptedCall Fail(int code, std::string text = "scripted failure") {
        ScriptedCall c;
        c.status = TaskStatus::Faulted;
        c.errorCode = code;
        c.message = std::move(text);
        return c;
    }
    static ScriptedCall Cancel() {
        ScriptedCall c;
        c.status = TaskStatus::Canceled;
        return c;
    }
    static ScriptedCall Late() {
        ScriptedCall c;
        c.late = true;
        return c;
    }
    static ScriptedCall Never() {
        ScriptedCall c;
        c.never = true;
        return c;
    }
    ScriptedCall& OnWorker() {
        onWorker = true;
        return *this;
    }
};

/// Delivers a stand-in's answers as their calls ask; answers still pending when it goes
/// are dropped. Main thread only, except that a worker answer runs on its own thread
/// (joined before `Deliver` returns).
class ScriptedDelivery {
public:
    ScriptedDelivery();
    ~ScriptedDelivery();
    ScriptedDelivery(const ScriptedDelivery&) = delete;
    ScriptedDelivery& operator=(const ScriptedDelivery&) = delete;

    void Deliver(const ScriptedCall& call, std::function<void()> answer);
    /// Delivers the held answers on the next frame.
    void DeliverLate();
    std::size_t HeldCount() const { return _held.size(); }

private:
    void Run(bool onWorker, std::function<void()> answer);
    std::vector<std::pair<bool, std::function<void()>>> _held;
    std::shared_ptr<bool> _alive;
};

} // namespace sdk
