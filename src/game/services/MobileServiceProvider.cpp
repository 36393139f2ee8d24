/*
 * Answers an operation on the device when a local handler exists for it and passes the others to
 * the server's query managers. Successful local answers are recorded in `_logs`, which the frame
 * end appends to a journal file and which `SendTmpLogToServer` sends in batches once `_onConnect`
 * has resolved. `Init` has to read the stored log before connecting, because that raises the
 * sequence counter past the numbers already used. `_writtenCount`, `_writtenSeq` and `_needFold`
 * describe how far the files follow the log in memory, and both sending and storing the sequence
 * depend on them. Callbacks that may outlive the provider hold a copy of `_alive` and test it
 * before touching members.
 */
#include "game/services/MobileServiceProvider.h"

#include <algorithm>

#include "engine/services/Files.h"
#include "foundation/http/HttpClientCurl.h"
#include "foundation/log/LogSink.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/BuildSettings.h"
#include "game/core/DataLoader.h"
#include "game/core/Game.h"
#include "game/core/GameConsts.h"
#include "game/core/GameEnvironment.h"
#include "game/core/ServerData.h"
#include "game/core/PreloaderScreen.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/util/UtilsVersion.h"
#include "game/data/static/FileResourcesLoader.h"
#include "game/data/static/StaticData.h"
#include "engine/services/Prefs.h"
#include "game/net/GameNetwork.h"
#include "game/net/INetEnvironment.h"
#include "game/net/NetExceptions.h"
#include "game/net/QueryManager.h"
#include "game/net/QueryManagerAsync.h"
#include "game/net/RecordText.h"
#include "game/net/logs/LogOperation.h"
#include "game/net/operations/GetServerOperation.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/net/operations/RegisterOperation.h"
#include "game/net/operations/SocialAccountOperations.h"
#include "game/net/operations/UserAccountOperations.h"
#include "game/platform/ISocialNetwork.h"
#include "game/player/IServerDataUpdater.h"
#include "game/player/UserData.h"
#include "game/player/UserLocaleDevice.h"
#include "game/player/UserSettings.h"
#include "game/net/push/UserSockets.h"
#include "game/data/assets/AssetsManager.h"
#include "game/data/localization/GameLocalization.h"
#include "engine/Engine.h"
#include "engine/services/Quality.h"
#include "game/player/UserRegisterData.h"
#include "game/store/IPlatformMobile.h"
#include "game/services/StaticDataUpdater.h"
#include "game/ui/IWindowsController.h"

namespace game {

using foundation::LogSink;
using foundation::Promise;
using Json = foundation::fields::Json;

// Turns the exception for a missing updater into null, so callers have a single condition to test.
IServerDataUpdater* MobileServiceProvider::Updater() {
    if (!Game::Instance()) return nullptr;
    try {
        return &Game::ServerDataUpdater();
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::string MobileServiceProvider::NetworkName() {
    return NetEnvironment::Current().SocialNetwork().value_or(std::string());
}

MobileServiceProvider::MobileServiceProvider() : MobileServiceProvider(LocalServiceProvider::Stores{}, Transport{}) {}

MobileServiceProvider::MobileServiceProvider(LocalServiceProvider::Stores stores)
    : MobileServiceProvider(std::move(stores), Transport{}) {}

// A null member of `transport` is replaced here. The HTTP client and the network made as
// replacements are owned by this object; those passed in stay the caller's and must outlive it.
MobileServiceProvider::MobileServiceProvider(LocalServiceProvider::Stores stores, Transport transport)
    : _local(std::make_unique<LocalServiceProvider>(std::move(stores))) {
    // Deleting the profile starts inside the local provider, which knows neither the log nor the
    // query managers. These two hooks carry the deletion over to them.
    _local->OnClearLogs = [this] { ClearLogs(); };
    _local->OnInvalidateAll = [this] { InvalidateAll(); };
    // From here on the local frame end stores no sequence number itself; `LocalLateUpdate` and
    // `FoldLogs` do it, after the entries concerned are on disk.
    _local->SetSequenceKeptByLog(true);
    _http = transport.http;
    if (!_http) {
        _ownHttp = std::make_unique<foundation::HttpClientCurl>();
        _http = _ownHttp.get();
    }
    GameNetwork* network = transport.network ? transport.network : Game::NetworkIfAny();
    if (!network) {
        _ownNetwork = std::make_unique<GameNetwork>();
        network = _ownNetwork.get();
    }
    IQueryManagerHost* host = transport.host ? transport.host : Game::QueryManagerHost();
    _queryManager = std::make_unique<QueryManager>(*_http, *network, host);
    _asyncQueryManager = std::make_unique<QueryManagerAsync>(*_http, *network);
    // Must come last: it writes to both query managers.
    SetServer(GameConsts::DefaultServer());
}

MobileServiceProvider::~MobileServiceProvider() {
    *_alive = false;
    // `_alive` is already false at this point, so callbacks set off by the rejections below see a
    // dead provider and leave its members alone.
    _waitForLoadFrame.Dispose();
    if (_delayToSendTween) _delayToSendTween->Kill();
    if (_retryTween) _retryTween->Kill();
    // Left pending, a waiter on this provider (the reloader's user-info refresh) would
    // wait for the rest of the run.
    RejectOnConnect();
    if (_queryManager) _queryManager->RejectAll();
}

// Does nothing once the connection promise is settled, so it can be called from both `Retire` and
// the destructor.
void MobileServiceProvider::RejectOnConnect() {
    if (!_onConnect.IsPending()) return;
    // Its waiters have their own handlers; the promise itself may have none.
    _onConnect.Catch([](const std::exception_ptr&) {});
    _onConnect.TryReject(CantSendException());
}

const std::string& MobileServiceProvider::Server() const { return _queryManager->Server(); }

void MobileServiceProvider::SetServer(std::string server) {
    // This manager gets a copy first, because the next call moves the string away.
    _asyncQueryManager->SetServer(server);
    _queryManager->SetServer(std::move(server));
}

void MobileServiceProvider::SendLog(QueryLogType type, const std::string& logText, const std::string& name) {
    _queryManager->SendLog(type, logText, name);
}

void MobileServiceProvider::Init(bool relogin) {
    // Comes before the connection starts: reading the log may raise the sequence, and a request
    // numbered earlier could reuse the number of a stored action.
    ReadLogs();
    _onConnect = GetLoadPromise(relogin);
    _onConnect.Then([this, alive = _alive] {
        if (*alive) OnConnectHandler();
    }).Catch([](const std::exception_ptr&) {});
    _local->ResetFirstSafeInSessionFlag();
}

// Runs after the connection promise resolves. Without register data the uid is an empty string and
// is still passed on.
void MobileServiceProvider::OnConnectHandler() {
    UserRegisterData* data = RegisterData();
    const std::string uid = data && data->Uid() ? *data->Uid() : std::string();
    if (PreloaderScreen* preloader = Game::Instance() ? Game::Preloader() : nullptr) preloader->SetUID(uid);
    LogSink::Debug(std::string(TAG) + " connected as " + uid);
    // The load chain makes the platform container before any provider; the social-network
    // build has none.
    if (IPlatformMobile* mobile = Game::Instance() ? Game::GetDataLoader().PlatformMobile() : nullptr) {
        mobile->SetUserId(uid);
        // The id arrives later, so the register data is looked up again in the callback instead of
        // keeping the pointer from above, which belongs to a user model that may be gone by then.
        mobile->GetAdvertisingId().Then([alive = _alive](const std::string& id) {
            if (!*alive || id.empty()) return;
            if (UserRegisterData* register_ = RegisterData()) register_->SetAdvertisingId(id);
        });
    }
}

// Drops the downloaded static files when the stored version is older than the application's, is
// absent or can't be compared. With "1.9.5" stored and "2.0" running, the files are cleared and
// "2.0" is stored; the next start compares equal and returns early.
void MobileServiceProvider::TryClearOldStaticData() {
    engine::Prefs& prefs = _local->Prefs();
    const std::string application = NetEnvironment::Current().AppVersion();
    if (prefs.HasKey(VERSION_PREF)) {
        // Part by part: "1.9.5" is older than "2.0", whatever their numbers say.
        const std::optional<int> order = Utils::CompareVersions(prefs.GetString(VERSION_PREF), application);
        if (order && *order >= 0) return;
    }
    if (FileResourcesLoader* files = Game::StaticFiles()) files->ClearAllGroups();
    // Stored after the clearing, so a process that ends in between clears again at its next start.
    prefs.SetString(VERSION_PREF, application);
    prefs.Save();
}

// A race between a per-frame timer and the static data update; whichever finishes first resolves
// the promise. Running out of time is no failure: the caller goes on with the data it has. If the
// update is rejected, the timer still ends the wait.
foundation::Promise<void> MobileServiceProvider::WaitForLoadOrContinue(std::function<void(float)> onProgress) {
    Promise<void> result;
    WaitLoadModelTime = 0;
    const float start = NetEnvironment::Current().EngineTime();
    _waitForLoadFrame.Dispose();
    _waitForLoadFrame = foundation::FramePump::Default().EveryFrame().Subscribe(
        [this, result, start, onProgress, alive = _alive](const long long&) mutable {
            if (!*alive || !result.IsPending()) return;
            const float elapsed = NetEnvironment::Current().EngineTime() - start;
            // The register and backend answers may raise the wait meanwhile.
            const float limit = 3.f + WaitLoadModelTime;
            // The limit is worked out anew in each frame, so progress can go backwards. At 1.5
            // elapsed it is 1.5 / 3 = 0.5; if an answer then sets `WaitLoadModelTime` to 2, the
            // limit is 5 and the same moment gives 0.3.
            if (onProgress) onProgress(std::min(1.f, limit > 0 ? elapsed / limit : 1.f));
            if (elapsed < limit) return;
            _waitForLoadFrame.Dispose();
            LogSink::Info("[MobileServiceProvider] [WaitForLoadOrContinue] Time out for load static data at start");
            result.TryResolve();
        });
    // A late update still stores its files, for the next read of the static data.
    StaticDataUpdater().Update().Then([this, result, alive = _alive](bool) mutable {
        if (!result.IsPending()) return;
        // For a destroyed provider just the subscription is left alone; the promise is still
        // resolved, so its waiter isn't stuck.
        if (*alive) _waitForLoadFrame.Dispose();
        LogSink::Info("[MobileServiceProvider] [WaitForLoadOrContinue] Load with actual static data");
        result.TryResolve();
    });
    return result;
}

// After `InvalidateAll` neither the transport nor the query manager is driven from here any more.
void MobileServiceProvider::UpdateNetwork() {
    if (!_isValid) return;
    _http->Poll();
    _queryManager->Update();
}

void MobileServiceProvider::LocalLateUpdate() {
    // The log first: a kill between the two writes then keeps every action for the
    // server, and the sequence is taken past the log's at the next start. The sequence
    // store follows the log, never leads it.
    WriteLogs();
    // `_writtenSeq` moves on after a successful write. If this frame logged 41 and 42 and the
    // append failed, it is still 40 and the stored number stays behind with it. Zero means there
    // is no number to store yet.
    if (_writtenSeq > 0) _local->StoreSequence(static_cast<std::int32_t>(_writtenSeq));
    _local->OnLateUpdate();
}

// Takes the provider out of service while the object itself may live on. The flush has to come
// first, while the local provider is still valid; killing the tweens keeps delayed sends from
// firing afterwards.
void MobileServiceProvider::Retire() {
    FlushLocalSave();
    if (_delayToSendTween) _delayToSendTween->Kill();
    _delayToSendTween.reset();
    if (_retryTween) _retryTween->Kill();
    _retryTween.reset();
    for (foundation::Tween& tween : _frameTweens) tween.Kill();
    _frameTweens.clear();
    _waitForLoadFrame.Dispose();
    InvalidateAll();
    // Nobody may wait on this provider any more: the reloader's user-info refresh would
    // otherwise stay stuck on a connection that is never made.
    RejectOnConnect();
    _queryManager->RejectAll();
}

// Marks this provider, the local one and both query managers as unusable, but settles no promise;
// `Retire` does that separately. It also runs when the profile is deleted, through
// `OnInvalidateAll`.
void MobileServiceProvider::InvalidateAll() {
    _isValid = false;
    _local->Invalidate();
    _queryManager->Invalidate();
    _asyncQueryManager->Invalidate();
}

// The result belongs to the current user model and is null without one. Fetch it when needed
// rather than keeping it across a callback.
UserRegisterData* MobileServiceProvider::RegisterData() {
    UserData* model = UserData::Current();
    return model ? model->RegisterData() : nullptr;
}

// --- routing -------------------------------------------------------------------------------

void MobileServiceProvider::ShowNoConnection(const AbstractOperation& operation) {
    LogSink::Debug(std::string(TAG) + " OnConnect.IsPending " + operation.ToString());
    // The log line above works without a game, but the localized texts and the window need one.
    if (!Game::Instance()) return;
    InfoWindowDef def;
    def.Title = Game::Localize("no connection");
    def.Text = Game::Localize("no connection");
    def.CanClose = true;
    def.ShowCloseButton = false;
    def.CloseAllOther = false;
    def.Minimize = true;
    Game::Windows().OpenInfoWindow(def);
}

// The order of the tests decides the route. A local handler comes first, so such operations work
// without a connection. The rest are refused with `NoInternetException` while the connection is
// pending, instead of being queued for later.
foundation::Promise<IServiceProvider::ResponsePtr> MobileServiceProvider::RequestAny(
    std::shared_ptr<AbstractOperation> operation, bool needLock) {
    if (!operation) return Promise<ResponsePtr>::Rejected(CantSendException());
    if (_local->GetHandler(*operation)) {
        auto local = _local->RequestAny(operation, needLock);
        // Runs for a successful answer; a rejected local operation is neither logged nor checked.
        // The caller receives `local` itself, not this chain, so the bookkeeping here doesn't
        // change what it sees.
        local.Then([this, operation, alive = _alive](const ResponsePtr& response) {
            if (!*alive) return;
            LogAction(*operation, response.get());
            CheckActionToSendUserProfile(*operation);
        }).Catch([](const std::exception_ptr&) {});
        return local;
    }
    // Linking a social account is part of logging in: it cannot wait for the connection.
    if (dynamic_cast<const UpdateLinkRequest*>(operation->RequestObject()))
        return _queryManager->RequestAny(operation, needLock);
    if (_onConnect.IsPending()) {
        ShowNoConnection(*operation);
        return Promise<ResponsePtr>::Rejected(NoInternetException());
    }
    // Settled by hand on each path below: with the server's answer or error, with the error of a
    // failed connection, or with `CantSendException` if the provider has gone, so the caller isn't
    // left waiting.
    Promise<ResponsePtr> result;
    _onConnect
        .Then([this, operation, needLock, result, alive = _alive]() mutable {
            if (!*alive) {
                result.TryReject(CantSendException());
                return;
            }
            _queryManager->RequestAny(operation, needLock)
                .Then([result](const ResponsePtr& response) mutable { result.TryResolve(response); })
                .Catch([result](const std::exception_ptr& error) mutable { result.TryReject(error); });
        })
        .Catch([result](const std::exception_ptr& error) mutable { result.TryReject(error); });
    return result;
}

// The variant without a result: errors are swallowed and a null operation is ignored. Unlike
// `RequestAny`, its local route logs the action but doesn't check whether the user profile should
// be sent.
void MobileServiceProvider::MultiRequest(std::shared_ptr<AbstractOperation> operation) {
    if (!operation) return;
    // Subscribers are told before the routing, so they also see server logs that are then refused
    // for lack of a connection.
    if (auto* log = dynamic_cast<LogOperation*>(operation.get())) {
        if (auto* request = dynamic_cast<const LogRequest*>(log->RequestObject()))
            _serverLogSent.OnNext({request->action, request->data.value_or(Json())});
    }
    if (_local->GetHandler(*operation)) {
        _local->RequestAny(operation, true)
            .Then([this, operation, alive = _alive](const ResponsePtr& response) {
                if (*alive) LogAction(*operation, response.get());
            })
            .Catch([](const std::exception_ptr&) {});
        return;
    }
    if (_onConnect.IsPending()) {
        ShowNoConnection(*operation);
        return;
    }
    _onConnect.Then([this, operation, alive = _alive] {
        if (*alive) _queryManager->MultiRequest(operation);
    }).Catch([](const std::exception_ptr&) {});
}

// Sends the user profile after an action named in `_profileUpdateActions`; an empty list switches
// this off.
void MobileServiceProvider::CheckActionToSendUserProfile(const AbstractOperation& operation) {
    const auto* request = dynamic_cast<const BaseApiRequest*>(operation.RequestObject());
    if (!request || _profileUpdateActions.empty()) return;
    if (std::find(_profileUpdateActions.begin(), _profileUpdateActions.end(), request->Action) ==
        _profileUpdateActions.end())
        return;
    // After the frame, when the action's other changes have reached the profile too.
    _frameTweens.push_back(foundation::TweenEngine::Default().DelayedCall(
        0.f,
        [this, alive = _alive] {
            if (!*alive || !_isValid) return;
            // The user is copied when the delayed call runs, not when the action is answered, so
            // it includes the changes made in between.
            std::optional<game::ServerUser> user;
            if (_local->Data().User) user = *_local->Data().User;
            _asyncQueryManager->RequestAny(std::make_shared<SendUserProfileToServerOperation>(std::move(user)), true)
                .Catch([](const std::exception_ptr&) {});
        },
        true));
    // The handles are kept so that `Retire` can kill them; finished ones are dropped here, or the
    // list would grow with each profile update.
    std::erase_if(_frameTweens, [](const foundation::Tween& tween) { return !tween.IsActive(); });
}

// --- operations log ------------------------------------------------------------------------

float MobileServiceProvider::LogDelay() const {
    const game::Settings* settings = Game::Instance() ? Game::Settings() : nullptr;
    return settings ? static_cast<float>(settings->LogDelay) : 0.f;
}

std::string MobileServiceProvider::JournalPath() const { return _local->FilePath(LOG_FILE_NAME) + ".journal"; }

// The same path as `JournalPath`, built in a reused string because the append at the frame end
// needs it often. The next call overwrites the returned reference.
const std::string& MobileServiceProvider::KeptJournalPath() {
    _journalPath.clear();
    _local->AppendFilePath(LOG_FILE_NAME, _journalPath);
    _journalPath += ".journal";
    return _journalPath;
}

// Rebuilds `_logs` from the main file plus the journal entries that are newer. With 5, 6, 7 in the
// file and 6, 7, 8 in the journal, 6 and 7 are skipped and 8 is added, leaving 5 to 8. A missing
// file gives an empty log without an error.
void MobileServiceProvider::ReadLogs() {
    _logs.clear();
    engine::Files& files = _local->Files();
    if (std::optional<std::string> text = files.Read(_local->FilePath(LOG_FILE_NAME))) {
        std::string error;
        if (auto entries = OperationsLogFile::ReadArray(*text, &error)) {
            _logs = std::move(*entries);
            if (!error.empty()) LogSink::Error(std::string(TAG) + " an entry of the action log refused: " + error);
        } else {
            LogSink::Error(std::string(TAG) + " unreadable action log, starting empty: " + error);
        }
    }
    std::int64_t lastSeq = 0;
    for (const LogEntry& entry : _logs) lastSeq = std::max(lastSeq, entry.Seq);
    // The journal holds the entries of the frames after the file's last rewrite; those a
    // rewrite cut short by a kill already took in are there twice.
    const std::string journalPath = JournalPath();
    const bool hadJournal = files.Exists(journalPath);
    if (hadJournal) {
        if (std::optional<std::string> text = files.Read(journalPath)) {
            // The file's own highest number, fixed before the loop. Comparing with the moving
            // `lastSeq` would drop a journal entry whose number isn't above that of the journal
            // entry before it.
            const std::int64_t fileSeq = lastSeq;
            for (LogEntry& entry : OperationsLogFile::ReadJournal(*text)) {
                // Number 0 marks an entry without a sequence; it can't be recognized as a
                // duplicate, so it is kept.
                if (entry.Seq != 0 && entry.Seq <= fileSeq) continue;
                lastSeq = std::max(lastSeq, entry.Seq);
                _logs.push_back(std::move(entry));
            }
        }
    }
    _wasStartWithoutLogs = _logs.empty();
    _writtenCount = _logs.size();
    // Sent entries leave the file, so the stored number can be the higher one: with 8 as the last
    // entry and 12 stored, 12 is taken and the stored sequence doesn't fall back.
    _writtenSeq = std::max<std::int64_t>(lastSeq, _local->GetSequenceStored());
    // An action logged in the frame the process died in may be missing from the sequence
    // file: never hand out its number twice.
    if (lastSeq > 0) _local->EnsureSequenceAtLeast(static_cast<std::int32_t>(lastSeq));
    if (hadJournal) {
        // Merges the journal into the file at once, so later appends start a new journal. Should
        // the write fail, the flag stays set and `WriteLogs` tries again.
        _needFold = true;
        FoldLogs();
    }
}

// Queues a locally answered operation for the server and restarts the send timer. It alters the
// operation: uid and key are removed from the request itself, which `AppendEntryText` relies on.
void MobileServiceProvider::LogAction(AbstractOperation& operation, const BaseResponse* response) {
    if (!operation.NeedLog()) return;
    if (Game::Instance() && !Game::Alive.load()) return;  // after quit nothing more is logged
    BaseRequest* request = operation.RequestObject();
    if (auto* api = dynamic_cast<BaseApiRequest*>(request)) {
        api->Uid.reset();
        api->AuthKey.reset();
    }
    // Off after `ClearLogs`, so that actions answered after the deletion don't refill the log.
    if (_canAddLogs) {
        LogEntry item;
        if (auto* api = dynamic_cast<BaseApiRequest*>(request)) item.Seq = api->Sequence;
        // Made in a kept string: a fresh one would grow through every size up to the entry's.
        std::string& text = _entryText;
        text.clear();
        // The direct writer avoids building a JSON tree. When it declines, it may have left half
        // an entry in `text`; the tree's dump below replaces the whole string.
        if (!AppendEntryText(request, response, text)) {
            Json entry = Json::object();
            // What the server must read (a push token, a purchase's signature) stays; the
            // identity is written as null, never as the key.
            entry["req"] = request ? request->ToJson({.forLog = true, .keepSecrets = true}) : Json();
            if (dynamic_cast<BaseApiRequest*>(request)) {
                entry["req"]["uid"] = nullptr;
                entry["req"]["auth_key"] = nullptr;
            }
            entry["res"] = response ? response->ToJson({.forLog = true}) : Json();
            if (Game::Instance())
                if (GameNetwork* network = Game::NetworkIfAny()) entry["o"] = network->IsOnline() ? 1 : 0;
            // A bad byte in a text becomes U+FFFD: a refused entry would lose the action.
            text = entry.dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        // Copies the characters, so the entry has its own text and the kept string can be reused
        // for the next action.
        item.Text.assign(text);
        _logs.push_back(std::move(item));
    }
    RestartSendTimer();
}

// Returns false when the text can't be written this way, with `out` possibly holding a partial
// entry that the caller must replace. It has to produce the same members as the tree in
// `LogAction`, including leaving out "o" when there is no network.
bool MobileServiceProvider::AppendEntryText(const BaseRequest* request, const BaseResponse* response,
                                            std::string& out) const {
    // The bytes of the tree above: {"req":...,"res":...,"o":n}. The identity members were
    // just emptied, so the request's text leaves them out and they come last, as null.
    const auto* api = dynamic_cast<const BaseApiRequest*>(request);
    if (!api || api->Uid || api->AuthKey) return false;
    out += "{\"req\":";
    if (!AppendRequestText(*request, out, {.forLog = true, .keepSecrets = true}) || out.back() != '}') return false;
    // Reopens the request object to add two members. `{"a":1}` becomes
    // `{"a":1,"uid":null,"auth_key":null}`; for an empty `{}` the last character left is the
    // brace, so no comma is written.
    out.pop_back();
    if (out.back() != '{') out += ',';
    out += "\"uid\":null,\"auth_key\":null},\"res\":";
    if (!response) out += "null";
    else if (!AppendResponseText(*response, out, {.forLog = true})) return false;
    if (Game::Instance())
        if (GameNetwork* network = Game::NetworkIfAny()) out += network->IsOnline() ? ",\"o\":1" : ",\"o\":0";
    out += '}';
    return true;
}

// Each new action pushes the sending back, so a burst goes out together. With a delay of 5 and
// actions at 0, 3 and 6, the step runs at 11.
void MobileServiceProvider::RestartSendTimer() {
    if (_delayToSendTween) _delayToSendTween->Kill();
    _delayToSendTween = foundation::TweenEngine::Default().DelayedCall(
        LogDelay(),
        [this, alive = _alive] {
            if (!*alive) return;
            _delayToSendTween.reset();
            SendStep();
        },
        true);
}

// Sends what is logged without waiting for the timer, then starts the timer again for whatever
// follows. With no delay configured there is no wait to cut short, so it returns.
void MobileServiceProvider::ForceLog() {
    if (LogDelay() <= 0) return;
    WriteLogs();
    if (_delayToSendTween) _delayToSendTween->Kill();
    _delayToSendTween.reset();
    SendStep();
    RestartSendTimer();
}

void MobileServiceProvider::SendStep() {
    if (!_isValid) return;
    // One waiter on a pending connection is enough, as it sends the whole log in batches. If the
    // timer fires three times while connecting, the later two add nothing.
    if (_onConnect.IsPending() && _onConnectLogAdded) return;
    _onConnectLogAdded = true;
    _onConnect.Then([this, alive = _alive] {
        if (*alive) SendTmpLogToServer();
    }).Catch([](const std::exception_ptr&) {});
}

// Brings the files up to date with `_logs`, either by a full rewrite when one is due or by
// appending the tail. With 10 entries and `_writtenCount` at 8, two lines are appended, starting
// at index 8.
void MobileServiceProvider::WriteLogs() {
    if (_needFold) {
        FoldLogs();
        return;
    }
    if (_writtenCount >= _logs.size()) return;
    // Only what this frame added: the cost of a frame end does not grow with the log.
    std::string& lines = _journalText;
    lines.clear();
    OperationsLogFile::AppendJournalLines(_logs.data() + _writtenCount, _logs.size() - _writtenCount, lines);
    std::string error;
    if (!_local->Files().Append(KeptJournalPath(), lines, &error)) {
        // A part of the lines may be there: the next write replaces file and journal.
        LogSink::Error(std::string(TAG) + " cannot write logs.json: " + error);
        _needFold = true;
        return;
    }
    // The counters move after the append has succeeded, because sending and storing the sequence
    // take them as what is on disk.
    for (std::size_t i = _writtenCount; i < _logs.size(); ++i) _writtenSeq = std::max(_writtenSeq, _logs[i].Seq);
    _writtenCount = _logs.size();
}

// Rewrites the main file from memory and drops the journal. On failure `_needFold` is still set
// and the counters are unchanged.
bool MobileServiceProvider::FoldLogs() {
    // The numbers first: once the file no longer holds the entries that went, the
    // sequence store alone keeps them from being handed out again.
    if (_writtenSeq > 0) _local->StoreSequence(static_cast<std::int32_t>(_writtenSeq));
    std::string error;
    if (!_local->Files().WriteAtomic(_local->FilePath(LOG_FILE_NAME), OperationsLogFile::Array(_logs), &error)) {
        LogSink::Error(std::string(TAG) + " cannot write logs.json: " + error);
        return false;  // tried again at the next frame end
    }
    // Removed after the file is in place. The other way round, a kill in between would lose the
    // journal's entries; this way they are just found twice, and `ReadLogs` skips the second copy.
    _local->Files().Remove(JournalPath());
    for (const LogEntry& entry : _logs) _writtenSeq = std::max(_writtenSeq, entry.Seq);
    _writtenCount = _logs.size();
    _needFold = false;
    return true;
}

// Sends one batch and goes on with the next until the log is empty or a batch fails. The promise
// resolves in both cases, so it says that the attempt is over, not that the server has the log.
foundation::Promise<void> MobileServiceProvider::SendTmpLogToServer() {
    if (_isProcess || !_isValid) return Promise<void>::Resolved();
    if (_logs.empty()) return Promise<void>::Resolved();
    // Only what the file holds goes out: an entry the server got but a kill took from the
    // file would come back under its number as another action.
    WriteLogs();
    // At least 1 and at most what is on disk. A limit of 50 with 120 written entries gives 50; a
    // limit of 0 gives 1. If the write above failed, the unwritten entries wait.
    const std::size_t count = std::min<std::size_t>(std::max<std::int32_t>(MaxLogsPerReq, 1), _writtenCount);
    if (count == 0) return Promise<void>::Resolved();
    std::vector<Json> batch;
    batch.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string error;
        std::optional<Json> entry = foundation::fields::ParseJson(_logs[i].Text, &error);
        // An entry that doesn't parse goes out as null instead of being skipped, so the batch
        // still matches the first `count` entries that are removed after the answer.
        batch.push_back(entry ? std::move(*entry) : Json());
    }
    const std::int64_t lastSeq = _logs[count - 1].Seq;
    LogSink::Info(std::string(TAG) + " Logs try send count = " + std::to_string(count) +
                  ", total = " + std::to_string(_logs.size()));
    // Set before the request goes out: a timer or `ForceLog` running meanwhile returns at the top
    // instead of sending the same entries twice.
    _isProcess = true;
    Promise<void> done;
    RequestPromise(std::make_shared<LogQueriesOperation>(std::move(batch)), false)
        .Then([this, done, count, lastSeq, alive = _alive](const std::shared_ptr<BaseApiResponse>& response) mutable {
            if (!*alive) {
                done.TryResolve();
                return;
            }
            _isProcess = false;
            if (response && !response->HasError()) {
                // Only the entries this batch carried: an action logged meanwhile stays.
                std::size_t remove = std::min(count, _logs.size());
                // The log may have changed during the request, so the position is checked against
                // the last number sent. After a batch of 5, 6, 7 with 7, 8 left, `remove` is 2 and
                // points at 8; the recount takes entries up to 7 and removes one.
                if (remove > 0 && _logs[remove - 1].Seq != lastSeq) {
                    remove = 0;
                    while (remove < _logs.size() && _logs[remove].Seq <= lastSeq) ++remove;
                }
                _logs.erase(_logs.begin(), _logs.begin() + static_cast<std::ptrdiff_t>(remove));
                // The removed entries come from the front, which is the written part: 120 written
                // less 50 sent leaves 70. The subtraction is capped because the counter is
                // unsigned.
                _writtenCount -= std::min(remove, _writtenCount);
                // At once, not at the frame end: the next batch leaves before it, and a kill
                // in between would send this one again.
                _needFold = true;
                WriteLogs();
            }
            if (response) {
                // Applied for an answer with an error too. A batch answer can carry nested
                // responses, which are applied after the outer one, in order, skipping null ones.
                if (IServerDataUpdater* updater = Updater()) {
                    updater->Update(*response);
                    if (response->Responses)
                        for (const auto& inner : *response->Responses)
                            if (inner) updater->Update(*inner);
                }
            }
            // An answer with an error ends the run here; its entries stay in the log for a later
            // send.
            if (!_logs.empty() && response && !response->HasError()) {
                // The outer promise waits for the remaining batches. The inner one resolves on
                // failure as well, so no rejection handler is needed.
                SendTmpLogToServer().Then([done]() mutable { done.TryResolve(); });
                return;
            }
            done.TryResolve();
        })
        .Catch([this, done, alive = _alive](const std::exception_ptr&) mutable {
            // Nothing was removed, so a later send starts with the same entries. `_isProcess` must
            // be cleared here too, or no batch would leave again.
            if (*alive) {
                _isProcess = false;
                LogSink::Info("[MobileServiceProvider] Logs sending to server failed");
            }
            done.TryResolve();
        });
    return done;
}

// Empties the log in memory and on disk when the profile is deleted. With the counter at zero and
// `_needFold` cleared, the next `WriteLogs` finds nothing to do and doesn't recreate the files.
void MobileServiceProvider::ClearLogs() {
    _canAddLogs = false;
    _logs.clear();
    _writtenCount = 0;
    _needFold = false;
    _local->Files().Remove(_local->FilePath(LOG_FILE_NAME));
    _local->Files().Remove(JournalPath());
}

// Parses the whole log on each call and returns copies in log order. An unreadable entry becomes
// null, so positions still match `_logs`.
std::vector<Json> MobileServiceProvider::Logs() const {
    std::vector<Json> entries;
    entries.reserve(_logs.size());
    for (const LogEntry& entry : _logs) {
        std::string error;
        std::optional<Json> json = foundation::fields::ParseJson(entry.Text, &error);
        entries.push_back(json ? std::move(*json) : Json());
    }
    return entries;
}

} // namespace game
