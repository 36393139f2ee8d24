#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "foundation/promise/Promise.h"
#include "game/net/BaseApiResponse.h"
#include "game/net/records/ServerItems.h"
#include "game/services/AbstractOperationHandler.h"
#include "game/services/IServiceProvider.h"

namespace engine {
class Files;
class Prefs;
class SecretStore;
} // namespace engine

namespace game {

/// Owns the device's copy of the server profile (`Data`): loads it with a four-step
/// fallback, answers the operations that have a local handler, numbers the logged ones
/// and writes the profile files at the end of a frame in which something committed.
/// Main thread only.
class LocalServiceProvider : public IServiceProvider {
public:
    static constexpr const char* DATA_FILE_NAME = "user_data";
    static constexpr const char* DATA_FILE_NAME_BACKUP = "user_data_back";
    static constexpr const char* DATA_FILE_NAME_LAST_SESSION = "user_data_last_session";
    static constexpr const char* DATA_FILE_PLAYER_PREFS = "user_data_prefs";
    static constexpr const char* REGISTER_DATA_FILE_NAME = "register_data";
    static constexpr const char* LOG_FILE_NAME = "logs";
    static constexpr const char* SEQ_FILE_NAME = "seq";
    static constexpr const char* TAG = "[LocalServiceProvider]";

    /// Where the provider keeps its state and how it reports. Null members take the
    /// current engine's services; an empty `serverLog` sends through `ServerLogs`.
    struct Stores {
        engine::Files* files = nullptr;
        engine::Prefs* prefs = nullptr;
        engine::SecretStore* secrets = nullptr;
        /// A server log (action, text), sent at the end of the first frame.
        std::function<void(const std::string& action, const std::string& text)> serverLog;
        /// Adds the handlers of the build; empty: the standard table.
        std::function<void(LocalServiceProvider&)> registerHandlers;
    };

    /// The last action time of the loaded profile; 0 until one with a user was loaded.
    static inline std::int64_t LastSessionTime = 0;
    /// While true, every save stamps the user's last action time.
    static inline bool SaveLastSessionTimeAvailable = true;
    /// The net item changes since the last local answer.
    static ServerItems& ChangeItems();

    /// The current engine's stores and the standard handlers.
    LocalServiceProvider();
    explicit LocalServiceProvider(Stores stores);
    ~LocalServiceProvider() override;
    LocalServiceProvider(const LocalServiceProvider&) = delete;
    LocalServiceProvider& operator=(const LocalServiceProvider&) = delete;

    // --- IServiceProvider ------------------------------------------------------------------
    bool IsValid() const override { return _isValid; }
    const std::string& Server() const override { return _server; }
    void SetServer(std::string server) override { _server = std::move(server); }
    foundation::Promise<void> OnConnect() const override { return _onConnect; }
    void SetOnConnect(foundation::Promise<void> onConnect) override { _onConnect = std::move(onConnect); }
    /// Not served here: throws.
    void MultiRequest(std::shared_ptr<AbstractOperation> operation) override;
    /// Runs the operation's handler; the promise is settled on return. Rejected for an
    /// operation without a handler and on an invalidated provider ("Can't send").
    foundation::Promise<ResponsePtr> RequestAny(std::shared_ptr<AbstractOperation> operation, bool needLock) override;
    /// Not served here: throws.
    void SendLog(QueryLogType type, const std::string& logText, const std::string& name) override;
    void Init(bool) override {}

    /// The handler of the operation's exact type, or null.
    AbstractOperationHandler* GetHandler(const AbstractOperation& operation) const;
    template <class TOperation, class THandler>
    void Register() {
        _handlers[std::type_index(typeid(TOperation))] = std::make_unique<THandler>(*this);
    }
    template <class TOperation>
    void Unregister() {
        _handlers.erase(std::type_index(typeid(TOperation)));
    }

    void Commit() { _needCommit = true; }
    /// End of frame: writes the profile files when something committed.
    void OnLateUpdate();
    /// The next sequence number. It is stored at the end of the frame, or, while the
    /// operations log keeps the numbers, once its entry is in the log file.
    std::int32_t GetSequence();
    void LoadSequence();
    /// Takes the sequence past `seq` (a number already handed out, found in the log).
    void EnsureSequenceAtLeast(std::int32_t seq);
    /// Writes a changed sequence now instead of at the frame end.
    void FlushSequence();
    /// The operations log stores the numbers whose entries reached its file
    /// (`StoreSequence`); the frame end then stores none of its own.
    void SetSequenceKeptByLog(bool kept) { _sequenceKeptByLog = kept; }
    /// Writes `seq` to the file "seq" and the preference "seq" when it changed.
    void StoreSequence(std::int32_t seq);
    /// The number the file and the preference hold.
    std::int32_t GetSequenceStored() const { return _storedSequence; }
    /// Deletes the profile, the identity and the log; nothing is saved or sent afterwards.
    void ClearUserData();
    void Invalidate() { _isValid = false; }
    void ResetFirstSafeInSessionFlag() { _wasFirstSafeInSession = false; }
    /// Clears the operations log when the profile is deleted (the mobile provider's).
    std::function<void()> OnClearLogs;
    /// Invalidates the owning provider and all it owns when the profile is deleted; empty:
    /// this provider alone.
    std::function<void()> OnInvalidateAll;

    BaseApiResponse& Data() { return *_data; }
    const BaseApiResponse& Data() const { return *_data; }
    void SetData(std::shared_ptr<BaseApiResponse> data);
    std::string FilePath(const std::string& storeName) const;
    /// Appends FilePath(storeName) to `out`, in the room it has.
    void AppendFilePath(std::string_view storeName, std::string& out) const;
    engine::Files& Files() { return _files; }
    engine::Prefs& Prefs() { return _prefs; }

private:
    void LoadProfile();
    /// Reads and parses one candidate file; null on failure (with `error` set).
    std::shared_ptr<BaseApiResponse> ReadCandidate(const std::string& storeName, std::string& error) const;
    /// Writes the file of the store atomically; the text ends with its newline.
    void WriteFile(const char* storeName, std::string_view textAndNewline);
    /// FilePath(storeName) in a kept string, valid until the next call.
    const std::string& KeptFilePath(std::string_view storeName);
    void QueueServerLog(const std::string& action, const std::string& text);
    /// Logs TAG + what `build` appends as a debug line, in a kept string.
    template <class Build>
    void DebugLine(const Build& build);
    void RegisterStandardHandlers();

    Stores _stores;
    engine::Files& _files;
    engine::Prefs& _prefs;
    std::shared_ptr<BaseApiResponse> _data;
    std::int32_t _sequence = 0;
    std::string _dataBackup;
    std::string _saveText;  // room for the next save's text
    std::string _filePath;  // room for the path of the file being written
    std::string _logLine;   // room for the debug lines of every request
    bool _logLineInUse = false;
    bool _isValid = true;
    std::string _server;
    foundation::Promise<void> _onConnect = foundation::Promise<void>::Resolved();
    bool _canSaveData = true;
    bool _wasFirstSafeInSession = false;
    bool _needCommit = false;
    bool _needSequenceWrite = false;
    bool _sequenceKeptByLog = false;
    std::int32_t _storedSequence = 0;  // the number the file and the preference hold
    std::map<std::type_index, std::unique_ptr<AbstractOperationHandler>> _handlers;
    std::vector<std::pair<std::string, std::string>> _pendingServerLogs;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace game
