/*
 * Supplies in-memory replacements for what the query code talks to: the environment, the host with
 * its locker, overlay and windows, and the log callback. Tests set answers and read recorded calls
 * through public fields. NetEnvironmentFake and LogCapture hook into process-wide state when
 * constructed and unhook when destroyed, so their lifetime decides when they take effect.
 * TestOperation wraps a TestApiRequest and takes its failure behaviour from options that Flags can
 * build.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/log/LogSink.h"
#include "game/net/INetEnvironment.h"
#include "game/net/IQueryManagerHost.h"
#include "game/net/Operation.h"

namespace game::test {

/// An environment with settable identity and a fake engine clock; records server logs.
/// Installs itself as the current environment while it lives.
class NetEnvironmentFake : public NetEnvironmentHeadless {
public:
    NetEnvironmentFake() { NetEnvironment::Set(this); }
    // Clears the current environment instead of restoring an earlier one, so the lifetimes of two
    // such objects should not overlap.
    ~NetEnvironmentFake() override { NetEnvironment::Set(nullptr); }

    std::optional<std::string> Uid() const override { return uid; }
    std::optional<std::string> MobileUid() const override { return muid; }
    std::optional<std::string> AuthKey() const override { return authKey; }
    std::optional<std::string> SocialNetwork() const override { return socialNetwork; }
    std::string AppVersion() const override { return version; }
    std::int64_t LoadedGroup() const override { return group; }
    std::int64_t DeviceTime() const override { return deviceTime; }
    float EngineTime() const override { return engineTime; }
    std::string LastWindow() const override { return lastWindow; }
    void SendServerLog(const std::string& event, const nlohmann::ordered_json& data) override {
        serverLogs.emplace_back(event, data);
    }

    std::optional<std::string> uid, muid, authKey, socialNetwork;
    std::string version = "1.2.3";
    std::int64_t group = 0;
    std::int64_t deviceTime = 1700000000;
    float engineTime = 0;
    std::string lastWindow;
    std::vector<std::pair<std::string, nlohmann::ordered_json>> serverLogs;
};

/// A locker keeping holds in order, as the game's does.
class InputLockerFake : public IInputLocker {
public:
    void Lock(const std::string& key) override { keys.push_back(key); }
    void Lock(const std::vector<std::string>& list) override { keys.insert(keys.end(), list.begin(), list.end()); }
    // Removes one hold, the oldest for that key, and ignores a key that is not held. After
    // Lock("a") twice, Holds("a") is 2, and one Unlock leaves 1.
    void Unlock(const std::string& key) override {
        if (auto it = std::find(keys.begin(), keys.end(), key); it != keys.end()) keys.erase(it);
    }
    std::vector<std::string> GetAllLocks() const override { return keys; }
    void ClearAllLocks() override { keys.clear(); }
    int Holds(const std::string& key) const { return static_cast<int>(std::count(keys.begin(), keys.end(), key)); }

    std::vector<std::string> keys;
};

// Tracks whether the overlay is up and keeps the last tap action, which a test can run itself.
// Hide and the plain Show leave onTap as it was.
class LoadingOverlayFake : public ILoadingOverlay {
public:
    void Show() override { shown = true; }
    void Show(std::function<void()> tap) override {
        shown = true;
        onTap = std::move(tap);
    }
    void Hide(bool) override { shown = false; }
    bool shown = false;
    std::function<void()> onTap;
};

/// Records the windows opened; a test closes them by running their actions.
class ErrorWindowsFake : public IErrorWindows {
public:
    struct Opened {
        std::string key;  ///< "no connection" for the plain window
        std::string message;
        std::function<void()> onClose;
        LogParams logParams;
    };

    void HolderSetTopOrder() override { topOrder = true; }
    void HolderSetBaseOrder() override { topOrder = false; }
    void RemoveAllNewWindowsCreationAvailableLocks(const std::string& lockKey) override {
        removedCreationLocks.push_back(lockKey);
    }
    void OpenNoConnection(std::function<void()> onClosed) override {
        // This window comes without log parameters, hence the nullptr.
        opened.push_back({"no connection", "No connection", std::move(onClosed), nullptr});
    }
    void OpenError(const std::string& key, const std::string& message, std::function<void()> onButton,
                   const LogParams& logParams) override {
        opened.push_back({key, message, std::move(onButton), logParams});
    }
    /// Closes the last window opened, as its button (or the back key) would.
    void CloseLast() {
        // The action is moved out and its entry popped before it runs: it may open another window,
        // which would otherwise be the one popped. A window must be open, while an empty action is
        // simply skipped.
        auto onClose = std::move(opened.back().onClose);
        opened.pop_back();
        if (onClose) onClose();
    }

    bool topOrder = false;
    std::vector<std::string> removedCreationLocks;
    std::vector<Opened> opened;
};

// Owns the locker, overlay and windows and hands out pointers to them, so it must outlive the code
// that uses those pointers.
class QueryManagerHostFake : public IQueryManagerHost {
public:
    // Null once hasLocker is cleared, which lets a test run the case of a host without a locker.
    IInputLocker* Locker() override { return hasLocker ? &locker : nullptr; }
    ILoadingOverlay* Loader() override { return &loader; }
    IErrorWindows* Windows() override { return &windows; }
    bool NeedShowLoaderWhenQueryLocksScreen() const override { return showLoader; }
    // Turned into JSON during the call, so a test can still compare the content after the response
    // itself is gone.
    void UpdateServerData(const BaseApiResponse& response) override { updates.push_back(response.ToJson()); }
    std::string DropOwnerUid() const override { return uid; }

    bool hasLocker = true;
    bool showLoader = true;
    InputLockerFake locker;
    LoadingOverlayFake loader;
    ErrorWindowsFake windows;
    std::vector<foundation::fields::Json> updates;
    std::string uid;
};

/// Captures LogSink lines at every level while it lives.
class LogCapture {
public:
    LogCapture() {
        // The old threshold is read before it is lowered to Debug, so that the destructor can put
        // it back.
        _threshold = foundation::LogSink::Threshold();
        foundation::LogSink::SetThreshold(foundation::LogLevel::Debug);
        foundation::LogSink::SetCallback(
            [this](foundation::LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
    }
    ~LogCapture() {
        // The callback captures this, so it has to be removed before lines is destroyed.
        foundation::LogSink::SetCallback({});
        foundation::LogSink::SetThreshold(_threshold);
    }
    // Looks for part as a substring of a captured line; without a level, a line of any level
    // counts.
    bool Contains(std::string_view part, std::optional<foundation::LogLevel> level = std::nullopt) const {
        return std::any_of(lines.begin(), lines.end(), [&](auto& l) {
            return (!level || l.first == *level) && l.second.find(part) != std::string::npos;
        });
    }
    std::vector<std::pair<foundation::LogLevel, std::string>> lines;

private:
    foundation::LogLevel _threshold;
};

/// A request with one member of its own.
struct TestApiRequest : RequestRecord<TestApiRequest, BaseApiRequest> {
    std::int32_t value = 0;
    std::optional<std::string> purchase_token;

    explicit TestApiRequest(std::string action = "test", std::int32_t v = 0) : RequestRecord(std::move(action)), value(v) {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("value", &TestApiRequest::value).OmitDefault();
        d.Field("purchase_token", &TestApiRequest::purchase_token).OmitDefault();
    }
};

/// An API operation whose failure flags are chosen per test.
class TestOperation : public BaseApiOperation<TestApiRequest> {
public:
    explicit TestOperation(std::string action = "test", OperationOptions flags = {}, std::int32_t value = 0)
        : _flags(flags) {
        // The action and value go into the request; the flags stay in the operation, where the
        // overrides below return them.
        SetRequestObject(std::make_shared<TestApiRequest>(std::move(action), value));
    }
    bool NeedCheckInternet() const override { return _flags.NeedCheckInternet; }
    bool NeedShowWindowError() const override { return _flags.NeedShowWindowError; }
    bool NeedSendRequestOnErrorClose() const override { return _flags.NeedSendRequestOnErrorClose; }

private:
    OperationOptions _flags;
};

// Sets three options by position: Flags(true, false, true) asks for the internet check and the
// resend but no error window. Anything else in OperationOptions keeps its default.
inline OperationOptions Flags(bool checkInternet, bool showWindow, bool resend) {
    OperationOptions o;
    o.NeedCheckInternet = checkInternet;
    o.NeedShowWindowError = showWindow;
    o.NeedSendRequestOnErrorClose = resend;
    return o;
}

} // namespace game::test
