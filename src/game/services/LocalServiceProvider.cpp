/*
 * Answers operations on the device from one in-memory profile and keeps that profile and the
 * sequence number on disk. Construction reads the sequence, registers the handlers and picks the
 * newest stored profile. RequestAny then runs the handler registered for an operation, numbers it
 * when it must be logged, and attaches the item changes gathered meanwhile. Changes only mark
 * flags; OnLateUpdate does the writing once per frame. ClearUserData switches saving off before it
 * deletes anything, so later frames cannot bring the old profile back.
 */
#include "game/services/LocalServiceProvider.h"

#include <stdexcept>
#include <utility>

#include "engine/Engine.h"
#include "engine/services/Files.h"
#include "engine/services/Prefs.h"
#include "engine/services/SecretStore.h"
#include "foundation/fields/JsonWriter.h"
#include "foundation/log/LogSink.h"
#include "game/core/Game.h"
#include "game/net/BaseApiRequest.h"
#include "game/net/RecordText.h"
#include "game/net/logs/ServerLogs.h"
#include "game/net/records/RecordsEnvironment.h"
#include "game/services/handlers/ItemHandlers.h"
#include "game/services/handlers/MetaPaymentHandlers.h"
#include "game/services/handlers/OfferHandlers.h"
#include "game/services/handlers/PaymentHandlers.h"
#include "game/services/handlers/ProfileHandlers.h"
#include "game/services/handlers/QuestHandlers.h"
#include "game/platform/ISocialNetwork.h"

namespace game {

using foundation::LogSink;

namespace {

// A store passed in wins over the engine's. The result is bound to a reference member, so having
// neither must throw here.
engine::Files& FilesOf(const LocalServiceProvider::Stores& stores) {
    if (stores.files) return *stores.files;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) throw std::logic_error("LocalServiceProvider needs files or an engine");
    return engine->GetFiles();
}

engine::Prefs& PrefsOf(const LocalServiceProvider::Stores& stores) {
    if (stores.prefs) return *stores.prefs;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) throw std::logic_error("LocalServiceProvider needs prefs or an engine");
    return engine->GetPrefs();
}

// Unlike files and preferences, secrets are optional: without a store or an engine the result is
// null, which ClearUserData checks for.
engine::SecretStore* SecretsOf(const LocalServiceProvider::Stores& stores) {
    if (stores.secrets) return stores.secrets;
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetSecrets() : nullptr;
}

std::string WithoutBom(std::string text) {
    // Searching backwards from position 0 can match only at the very start, so the rest of the
    // text is never scanned.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return text;
}

} // namespace

// One set shared by the whole process, not one per provider. RequestAny moves its content into the
// response and empties it after each answered operation.
ServerItems& LocalServiceProvider::ChangeItems() {
    static ServerItems changes;
    return changes;
}

LocalServiceProvider::LocalServiceProvider() : LocalServiceProvider(Stores{}) {}

LocalServiceProvider::LocalServiceProvider(Stores stores)
    : _stores(std::move(stores)), _files(FilesOf(_stores)), _prefs(PrefsOf(_stores)),
      _data(std::make_shared<BaseApiResponse>()) {
    // The resolved pointer is written back, so later code reads only _stores.secrets and needs no
    // engine lookup.
    _stores.secrets = SecretsOf(_stores);
    LoadSequence();
    if (_stores.registerHandlers) _stores.registerHandlers(*this);
    else RegisterStandardHandlers();
    // Relative to the data directory: the device's paths stay on the device.
    QueueServerLog("load_udata", std::string(DATA_FILE_NAME) + ".json");
    LoadProfile();
    // A player without any stored profile has an empty response here, and LastSessionTime then
    // keeps its initial value.
    if (_data->User) {
        LastSessionTime = _data->User->LastActionTime;
        LogSink::Info("LastSessionTime = " + std::to_string(LastSessionTime));
    }
}

// Continuations made in RequestAny share this flag and may outlive the provider; they read it
// before touching any member.
LocalServiceProvider::~LocalServiceProvider() { *_alive = false; }

std::string LocalServiceProvider::FilePath(const std::string& storeName) const {
    std::string path;
    AppendFilePath(storeName, path);
    return path;
}

void LocalServiceProvider::AppendFilePath(std::string_view storeName, std::string& out) const {
    _files.AppendPersistentPath(storeName, out);
    out += ".json";
}

// Reuses one string, so the returned reference holds its path only until the next call.
const std::string& LocalServiceProvider::KeptFilePath(std::string_view storeName) {
    _filePath.clear();
    AppendFilePath(storeName, _filePath);
    return _filePath;
}

template <class Build>
void LocalServiceProvider::DebugLine(const Build& build) {
    // A line logged while one is being written (the logger's own report) takes a string
    // of its own: the kept one is still read.
    std::string fresh;
    std::string& line = _logLineInUse ? fresh : _logLine;
    // Remembers the earlier flag value instead of simply clearing it: a nested call finds true and
    // leaves true, so the outer line stays protected until it is done. The destructor also
    // restores it when building or logging throws.
    struct InUse {
        bool& flag;
        bool was = flag;
        ~InUse() { flag = was; }
    } inUse{_logLineInUse};
    _logLineInUse = true;
    line.assign(TAG);
    build(line);
    LogSink::Debug(line);
}

void LocalServiceProvider::QueueServerLog(const std::string& action, const std::string& text) {
    // Only stored here; OnLateUpdate sends the entries, so nothing goes out while the constructor
    // is still loading.
    _pendingServerLogs.emplace_back(action, text);
}

// Null with `error` filled means the file could not be read or parsed. A copy that parses but has
// no user is still returned, so callers must check User themselves.
std::shared_ptr<BaseApiResponse> LocalServiceProvider::ReadCandidate(const std::string& storeName,
                                                                     std::string& error) const {
    std::optional<std::string> text = _files.Read(FilePath(storeName));
    if (!text) {
        error = "cannot read " + storeName + ".json";
        return nullptr;
    }
    auto data = std::make_shared<BaseApiResponse>();
    if (auto read = data->ReadJson(WithoutBom(std::move(*text))); !read) {
        error = read.Error();
        return nullptr;
    }
    return data;
}

void LocalServiceProvider::LoadProfile() {
    const std::string tag = std::string(TAG) + " ";
    // Every copy is read; the newest usable one is taken (by its last save time, the
    // order below breaking ties), since a damaged main file may leave an older copy first
    // in line while a newer one waits further down. What failed before the first usable
    // copy is reported as before.
    struct Copy {
        std::shared_ptr<BaseApiResponse> data;
        const char* loaded;  // the line logged when this copy is taken; none for the main file
        bool commit;         // written back as the main file at the end of the first frame
    };
    std::vector<Copy> usable;
    auto report = [&](auto&& log, const std::string& text, const std::string& serverText) {
        // Once a usable copy is in the list, later failures are silent: with a good main file, a
        // missing backup is neither logged nor sent.
        if (!usable.empty()) return;
        log(tag + text);
        QueueServerLog("no_udata", serverText);
    };
    std::string error;
    if (auto main = ReadCandidate(DATA_FILE_NAME, error)) {
        if (main->User) usable.push_back({std::move(main), nullptr, false});
    } else {
        report([](const std::string& t) { LogSink::Warning(t); }, "Cant load user_data.json, ex = " + error, error);
    }
    struct File {
        const char* name;
        const char* loaded;
    };
    for (const File& file : {File{DATA_FILE_NAME_BACKUP, "Loaded data from backup"},
                             File{DATA_FILE_NAME_LAST_SESSION, "Loaded data from last session"}}) {
        const std::string name = file.name;
        auto info = [](const std::string& t) { LogSink::Info(t); };
        if (auto candidate = ReadCandidate(name, error)) {
            if (candidate->User) usable.push_back({std::move(candidate), file.loaded, true});
            else report(info, "No " + name + ".json data", "No " + name + ".json data");
        } else {
            report(info, "Cant load " + name + ".json, ex = " + error, error);
        }
    }
    if (_prefs.HasKey(DATA_FILE_PLAYER_PREFS)) {
        auto candidate = std::make_shared<BaseApiResponse>();
        if (auto read = candidate->ReadJson(_prefs.GetString(DATA_FILE_PLAYER_PREFS)); !read) {
            report([](const std::string& t) { LogSink::Info(t); },
                   "Cant load user_data from prefs user_data_prefs, ex = " + read.Error(), read.Error());
        } else if (candidate->User) {
            usable.push_back({std::move(candidate), "Loaded data from prefs user_data_prefs", false});
        }
    } else {
        report([](const std::string& t) { LogSink::Info(t); }, "No user_data in user_data_prefs",
               "No user_data in user_data_prefs");
    }
    if (!usable.empty()) {
        const Copy* newest = &usable.front();
        // Strictly greater keeps the earlier copy on a tie. With times 100 for the main file and
        // 250 for both backup and last session, the backup is taken.
        for (const Copy& copy : usable)
            if (copy.data->User->LastActionTime > newest->data->User->LastActionTime) newest = &copy;
        if (newest->loaded) LogSink::Error(tag + newest->loaded);
        // For a copy from the backup or last-session file this makes the next OnLateUpdate rewrite
        // the main file, without waiting for a handler to commit.
        _needCommit = newest->commit;
        _data = newest->data;
        return;
    }
    const std::string uid = _prefs.GetString("uid", "-1");
    // The default "-1" stands for no stored player, so a real first start gives no warning; a
    // known uid without a profile does.
    if (uid != "-1") {
        const std::string text = tag + "Was UID " + uid + " but no user data";
        LogSink::Warning(text);
        QueueServerLog("no_udata", text);
    }
    // An empty response rather than null, because the constructor, RequestAny and the handlers
    // dereference the profile without a check.
    _data = std::make_shared<BaseApiResponse>();
}

// The preferences come first; the file is consulted only when they hold 0, nothing or a negative
// number.
void LocalServiceProvider::LoadSequence() {
    _sequence = _prefs.GetInt(SEQ_FILE_NAME, 0);
    if (_sequence < 0) {
        LogSink::Warning(std::string(TAG) + " preference seq " + std::to_string(_sequence) + " out of range; ignored");
        _sequence = 0;
    }
    _storedSequence = _sequence;
    if (_sequence != 0) return;
    if (std::optional<std::string> text = _files.Read(FilePath(SEQ_FILE_NAME))) {
        std::string error;
        std::optional<foundation::fields::Json> json = foundation::fields::ParseJson(WithoutBom(*text), &error);
        // The limit is checked before narrowing to 32 bits: 2147483647 is accepted, while
        // 2147483648 is refused with an error and leaves the number at 0. The signed branch below
        // accepts only zero, as a "-0" would be parsed.
        if (json && json->is_number_unsigned() && json->get<std::uint64_t>() <= std::uint64_t{INT32_MAX})
            _sequence = static_cast<std::int32_t>(json->get<std::uint64_t>());
        else if (json && json->is_number_integer() && json->get<std::int64_t>() == 0)
            _sequence = 0;
        else
            LogSink::Error(std::string(TAG) + " seq.json refused: " +
                           (json ? "integer out of range or not an integer" : error));
    }
    // A number found in the file is copied to the preferences at once, so the next start no longer
    // needs the file.
    if (_sequence != 0) {
        _prefs.SetInt(SEQ_FILE_NAME, _sequence);
        _prefs.Save();
        _storedSequence = _sequence;
    }
}

void LocalServiceProvider::EnsureSequenceAtLeast(std::int32_t seq) {
    // The number never goes down. At 40, a request for 35 changes nothing, while 52 makes it 52
    // and the next GetSequence gives 53.
    if (_sequence >= seq) return;
    _sequence = seq;
    // When the log keeps the number, no write is flagged, so FlushSequence stays idle and the
    // number has to be stored through StoreSequence.
    if (!_sequenceKeptByLog) _needSequenceWrite = true;
}

std::int32_t LocalServiceProvider::GetSequence() {
    // The number is raised before it is returned, so a fresh profile starts at 1. At INT32_MAX it
    // stays put, since a further increment would overflow a signed integer.
    if (_sequence == INT32_MAX) LogSink::Error(std::string(TAG) + " sequence numbers exhausted");
    else ++_sequence;
    DebugLine([this](std::string& line) {
        line += "--> Got sequence [";
        foundation::fields::AppendJsonInteger(std::int64_t{_sequence}, line);
        line += ']';
    });
    // Not into the preferences yet: any save of them before the action's log entry is on
    // disk would store a number the server never receives.
    if (!_sequenceKeptByLog) _needSequenceWrite = true;
    return _sequence;
}

void LocalServiceProvider::MultiRequest(std::shared_ptr<AbstractOperation>) {
    throw std::logic_error("LocalServiceProvider.MultiRequest is not implemented");
}

void LocalServiceProvider::SendLog(QueryLogType, const std::string&, const std::string&) {
    throw std::logic_error("LocalServiceProvider.SendLog is not implemented");
}

AbstractOperationHandler* LocalServiceProvider::GetHandler(const AbstractOperation& operation) const {
    // The lookup uses the operation's exact dynamic type, so a handler registered for a base
    // operation is not found for a class derived from it.
    auto found = _handlers.find(std::type_index(typeid(operation)));
    return found == _handlers.end() ? nullptr : found->second.get();
}

foundation::Promise<IServiceProvider::ResponsePtr> LocalServiceProvider::RequestAny(
    std::shared_ptr<AbstractOperation> operation, bool) {
    if (!_isValid || !operation) return foundation::Promise<ResponsePtr>::Rejected(std::runtime_error("Can't send"));
    AbstractOperationHandler* handler = GetHandler(*operation);
    if (!handler) {
        return foundation::Promise<ResponsePtr>::Rejected(
            std::logic_error("no local handler for " + operation->ToString()));
    }
    // Checked before building the text, because writing out a whole request is wasted work when
    // debug lines are dropped.
    if (LogSink::Threshold() <= foundation::LogLevel::Debug) {
        const BaseRequest* request = operation->RequestObject();
        // The log form: the auth key and every other secret member are null.
        DebugLine([&](std::string& line) {
            line += "--> Request local ";
            line += operation->ToString();
            line += "\r\n";
            if (!request) line += "null";
            else if (!AppendRequestText(*request, line, {.forLog = true}))
                line += request->ToJson({.forLog = true})
                            .dump(-1, ' ', false, foundation::fields::Json::error_handler_t::replace);
        });
    }
    // Refusals pass through here too, since handlers resolve them with an error text instead of
    // rejecting. Capturing `operation` keeps it and its request alive until the continuation has
    // run.
    return handler->Request(*operation, true).Then([this, operation, alive = _alive](const ResponsePtr& response) {
        // With the provider gone, `this` must not be used, so the answer passes on without a
        // number, the local mark or item changes.
        if (!*alive || !response) return response;
        // After quit nothing is logged: a number handed out then would be a gap the server
        // never fills.
        const bool logged = operation->NeedLog() && !(Game::Instance() && !Game::Alive.load());
        // The number is set before OnResponse runs, so whatever reacts to the answer already finds
        // it in the request.
        if (logged)
            if (auto* api = dynamic_cast<BaseApiRequest*>(operation->RequestObject()))
                api->Sequence = static_cast<std::uint32_t>(GetSequence());
        response->IsLocal = true;
        operation->OnResponse(response);
        ServerItems& changes = ChangeItems();
        if (!changes.empty()) {
            std::map<std::int32_t, ServerItemInfo> items;
            const ServerItems* local = _data->User ? (_data->User->Items ? &*_data->User->Items : nullptr) : nullptr;
            // Counts are read after the handler has run. If an item's change is 3 and the profile
            // now holds 10, its entry is built from 3 and 10; without a user or an item list the
            // count is 0.
            for (const auto& [id, change] : changes)
                items[id] = ServerItemInfo(change, local ? local->GetCount(id) : 0);
            response->ChangeItems = std::move(items);
            // The set is shared, so leftovers would be reported again with the next operation's
            // answer.
            changes.clear();
        }
        return response;
    });
}

// The caller supplies the final newline. A failed write is logged and not thrown, so the remaining
// steps of a save still run.
void LocalServiceProvider::WriteFile(const char* storeName, std::string_view textAndNewline) {
    std::string error;
    if (!_files.WriteAtomic(KeptFilePath(storeName), textAndNewline, &error))
        LogSink::Error(std::string(TAG) + " cannot write " + storeName + ".json: " + error);
}

void LocalServiceProvider::FlushSequence() {
    // While saving is off the flag is left set and nothing is written.
    if (!_needSequenceWrite || !_canSaveData) return;
    _needSequenceWrite = false;
    StoreSequence(_sequence);
}

void LocalServiceProvider::StoreSequence(std::int32_t seq) {
    // A number already stored costs no disk access, so repeated calls with the same value are
    // cheap.
    if (seq == _storedSequence || !_canSaveData) return;
    _storedSequence = seq;
    WriteFile(SEQ_FILE_NAME, std::to_string(seq) + "\n");
    // Written even if the file write failed; LoadSequence reads the preferences first, so the
    // number still survives a restart.
    _prefs.SetInt(SEQ_FILE_NAME, seq);
    _prefs.Save();
}

void LocalServiceProvider::OnLateUpdate() {
    if (!_pendingServerLogs.empty()) {
        // The queue is emptied before sending, so an entry queued by a send waits for the next
        // frame instead of changing the list being walked.
        auto logs = std::move(_pendingServerLogs);
        _pendingServerLogs.clear();
        for (const auto& [action, text] : logs) {
            if (_stores.serverLog) _stores.serverLog(action, text);
            else if (action == "load_udata") ServerLogs::StartLoadingProfile(text);
            else ServerLogs::CantLoadProfile(text);
        }
    }
    // Comes before the commit check because a number can be handed out in a frame where the
    // profile itself did not change.
    FlushSequence();
    if (!_needCommit) return;
    // Cleared before the checks below: a save they turn down is not retried each frame, only after
    // the flag is set again.
    _needCommit = false;
    if (!_canSaveData) return;
    if (!_data || !_data->User) {
        LogSink::Warning(std::string("Trying save null data. This will kill the user! Data = null: ") +
                         (_data ? "False" : "True") + ", Data.User = null: " + (_data && _data->User ? "False" : "True"));
        return;
    }
    if (SaveLastSessionTimeAvailable) _data->User->LastActionTime = RecordsEnvironment::Current().Now();
    // Written into a kept string, the bytes dump() gives: a save runs on every logged
    // operation, and neither a tree nor a fresh string should be made for each.
    std::string& text = _saveText;
    text.clear();
    if (!AppendResponseText(*_data, text)) {
        // A text that is not UTF-8 (or a profile of another record type) goes through the
        // tree. Its bad bytes are written as U+FFFD: refusing them would throw here on every
        // save and keep the profile on disk from ever changing again.
        const foundation::fields::Json json = _data->ToJson();
        nlohmann::detail::serializer<foundation::fields::Json> writer(
            nlohmann::detail::output_adapter<char, std::string>(text), ' ', nlohmann::detail::error_handler_t::replace);
        writer.dump(json, false, false, 0);
    }
    // The files end with a newline but the preferences get the bare JSON, so the length is taken
    // before the newline is added.
    const std::size_t length = text.size();
    text += '\n';
    WriteFile(DATA_FILE_NAME, text);
    // Holds the previous save of this session, so the first save leaves the backup on disk alone.
    // After saves A, B and C the main file has C, the backup B and the last-session file A.
    if (!_dataBackup.empty()) WriteFile(DATA_FILE_NAME_BACKUP, _dataBackup);
    if (!_wasFirstSafeInSession) {
        WriteFile(DATA_FILE_NAME_LAST_SESSION, text);
        _wasFirstSafeInSession = true;
    }
    _prefs.SetString(DATA_FILE_PLAYER_PREFS, std::string_view(text).substr(0, length));
    // This save is the next one's backup; the old backup's room holds the next save.
    _dataBackup.swap(text);
}

void LocalServiceProvider::SetData(std::shared_ptr<BaseApiResponse> data) {
    // Null becomes an empty response, keeping the profile pointer usable. Nothing is marked for
    // saving here, so the new data reaches the disk only after a commit.
    _data = data ? std::move(data) : std::make_shared<BaseApiResponse>();
}

void LocalServiceProvider::ClearUserData() {
    // Must come first: from here on OnLateUpdate, FlushSequence and StoreSequence write nothing,
    // so no callback below can recreate the deleted files.
    _canSaveData = false;
    for (const char* name : {REGISTER_DATA_FILE_NAME, DATA_FILE_NAME, DATA_FILE_NAME_BACKUP, DATA_FILE_NAME_LAST_SESSION,
                             SEQ_FILE_NAME})
        _files.Remove(FilePath(name));
    _prefs.DeleteKey(DATA_FILE_PLAYER_PREFS);
    if (OnClearLogs) OnClearLogs();
    // The identity goes with the profile, or the next start would sign in as it again;
    // its keys must not outlive it in the secret store either.
    for (const char* key : {"uid", "auth_key", "muid", "mauth_key"}) _prefs.DeleteKey(key);
    if (engine::SecretStore* secrets = _stores.secrets) {
        secrets->Remove("auth_key");
        secrets->Remove("mauth_key");
    }
    if (Game::Instance()) Game::Social().Logout();
    _sequence = 0;
    _storedSequence = 0;
    _needSequenceWrite = false;
    // Set directly, because StoreSequence returns early while saving is off. The next start then
    // reads 0 here, finds no sequence file and begins again from 0.
    _prefs.SetInt(SEQ_FILE_NAME, 0);
    _prefs.DeleteKey("grp");
    _prefs.Save();
    // Nothing may be saved or sent for the deleted profile any more.
    if (OnInvalidateAll) OnInvalidateAll();
    else Invalidate();
}

void LocalServiceProvider::RegisterStandardHandlers() {
    RegisterProfileHandlers(*this);
    RegisterItemHandlers(*this);
    RegisterQuestHandlers(*this);
    RegisterPaymentHandlers(*this);
    RegisterOfferHandlers(*this);
    RegisterMetaPaymentHandlers(*this);
}

// Defined here because the handler header only forward-declares the provider, whose full type
// these calls need.
BaseApiResponse& AbstractOperationHandler::LocalData() const { return _provider.Data(); }
void AbstractOperationHandler::Commit() const { _provider.Commit(); }

} // namespace game
