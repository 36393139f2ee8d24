/*
 * Connects the provider to the backend through a chain of requests: registration, the profile's
 * uid, the backend settings, then the server profile. The identities pass from step to step
 * through UserRegisterData, and the settings are spread over the provider, the request managers
 * and the game's static state. Each step logs its failure and throws it on, so that it reaches
 * RetryChain, which runs the chain again from its start. Callbacks hold a copy of _alive and test
 * it before they touch the provider. SocialServiceProvider uses the same retry with the last two
 * steps only.
 */
#include "game/services/MobileServiceProvider.h"

// The login chain, apart from the routing and the operations log: together they made one
// object too slow to build.

#include <algorithm>

#include "engine/services/Files.h"
#include "foundation/http/HttpClientCurl.h"
#include "foundation/log/LogSink.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/BuildSettings.h"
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
#include "game/services/StaticDataUpdater.h"
#include "game/ui/IWindowsController.h"

namespace game {

using foundation::LogSink;
using foundation::Promise;
using Json = foundation::fields::Json;

// --- login chain ---------------------------------------------------------------------------

foundation::Promise<void> MobileServiceProvider::RetryChain(std::function<Promise<void>()> attempt) {
    // One promise serves all attempts. It resolves on the first success and RetryChain never
    // rejects it, so a caller sees failures only as delay. When the run stops early, for an
    // invalid provider or an empty server address, it stays pending.
    Promise<void> result;
    auto run = std::make_shared<std::function<void()>>();
    // The closure refers to itself weakly, since a strong capture would form a cycle that is never
    // freed. _chainRun owns it between attempts, and a waiting timer holds its own strong copy.
    std::weak_ptr<std::function<void()>> weakRun = run;
    *run = [this, alive = _alive, result, attempt, weakRun]() mutable {
        // The flag is tested first because the other two conditions read members of a provider
        // that may be gone.
        if (!*alive || !_isValid || !_queryManager->IsValid()) return;
        // No server: the game plays offline and never looks for one.
        if (Server().empty()) {
            LogSink::Debug(std::string(TAG) + " no server: offline");
            return;
        }
        Promise<void> step;
        // An attempt that throws before returning a promise becomes a rejected one, so both kinds
        // of failure reach the retry below.
        try {
            step = attempt();
        } catch (...) {
            step = Promise<void>::Rejected(std::current_exception());
        }
        step.Then([result]() mutable { result.TryResolve(); })
            .Catch([this, alive, weakRun](const std::exception_ptr&) {
                // A provider made invalid (a bad uid, a reload) would only fail again.
                if (!*alive || !_isValid || !_queryManager->IsValid()) return;
                // A later RetryChain call replaces _chainRun; if that freed this closure, the lock
                // gives null and the older chain ends without another attempt.
                auto again = weakRun.lock();
                if (!again) return;
                _retryTween = foundation::TweenEngine::Default().DelayedCall(
                    RETRY_DELAY, [again] { (*again)(); }, true);
            });
    };
    // Kept before returning: without this owner the closure would be freed with the local pointer,
    // and a failure arriving later could not schedule a retry.
    _chainRun = run;
    (*run)();
    return result;
}

foundation::Promise<void> MobileServiceProvider::GetLoadPromise(bool relogin) {
    // The order matters, as GetProfile sends the mobile uid and key that RegisterUser stores. A
    // failed step skips the later ones. If GetBackendServer fails, the next attempt 10 seconds
    // later starts at RegisterUser again, but that step and GetProfile resolve at once when their
    // ids are already held, so only the settings are requested anew.
    return RetryChain([this, relogin] {
        return RegisterUser()
            .Then([this] { return GetProfile(); })
            .Then([this, relogin] { return GetBackendServer(relogin); })
            .Then([this, relogin] { return GetServerProfile(relogin); });
    });
}

foundation::Promise<void> MobileServiceProvider::RegisterUser() {
    UserRegisterData* data = RegisterData();
    if (!data) return Promise<void>::Rejected(std::runtime_error("no registration data"));
    // A device that has a mobile uid is not registered twice; an empty uid counts as none.
    if (data->MobileUid() && !data->MobileUid()->empty()) return Promise<void>::Resolved();
    if (Game::Instance()) Game::Static().UpdateGroup();
    RegisterOperation::DeviceFacts device;
    if (GameEnvironment* environment = Game::Environment()) {
        device.AttributionData = environment->ConversionData();
        device.AttributionId = environment->AttributionUid();
    }
    auto operation = std::make_shared<RegisterOperation>(NetworkName(), std::nullopt, std::nullopt, std::nullopt,
                                                         std::move(device));
    return _queryManager->RequestPromise(operation, false)
        .Then([this, alive = _alive](const std::shared_ptr<RegisterResponse>& answer) {
            // Throwing inside Then rejects the step, so a missing answer is retried like a failed
            // request, and the later steps do not run on a provider that is gone.
            if (!*alive || !answer) throw CantSendException();
            LogSink::Debug(std::string(TAG) + " Register User muid = " + answer->MobileUid +
                           ", wait_model = " + std::to_string(answer->Wait_Model) +
                           ", gdpr = " + (answer->NeedShowGDPR ? "true" : "false"));
            if (UserRegisterData* stored = RegisterData())
                stored->Register(answer->MobileUid, answer->MobileAuthKey, answer->NeedShowGDPR);
            WaitLoadModelTime = static_cast<float>(answer->Wait_Model);
        })
        .Catch([](const std::exception_ptr& error) -> void {
            LogSink::Debug("[MobileServiceProvider] Register User Error");
            // A Catch that returned normally would count as a recovery, and the chain would go on
            // to GetProfile without an identity.
            std::rethrow_exception(error);
        });
}

foundation::Promise<void> MobileServiceProvider::GetProfile() {
    UserRegisterData* data = RegisterData();
    if (!data) return Promise<void>::Rejected(std::runtime_error("no registration data"));
    if (data->HasValidUid()) {
        LogSink::Debug(std::string(TAG) + " GetProfile skipped, uid = " + data->Uid().value_or(""));
        return Promise<void>::Resolved();
    }
    // Relies on RegisterUser having run; a missing mobile uid or key is sent as an empty string.
    auto operation = std::make_shared<GetProfileOperation>(NetworkName(), data->MobileUid().value_or(""),
                                                           data->MobileAuthKey().value_or(""));
    return _queryManager->RequestPromise(operation, false)
        .Then([alive = _alive](const std::shared_ptr<GetProfileResponse>& answer) {
            if (!*alive || !answer) throw CantSendException();
            if (UserRegisterData* stored = RegisterData()) stored->ChangeUid(answer->Uid, answer->AuthKey);
            LogSink::Info("[MobileServiceProvider] Info User " + answer->Uid);
        })
        .Catch([](const std::exception_ptr& error) -> void {
            LogSink::Debug("[MobileServiceProvider] GetProfile User Error");
            std::rethrow_exception(error);
        });
}

foundation::Promise<void> MobileServiceProvider::GetBackendServer(bool relogin) {
    return _queryManager->RequestPromise(std::make_shared<GetServerOperation>(_wasStartWithoutLogs), false)
        .Then([this, relogin, alive = _alive](const std::shared_ptr<GetServerResponse>& answer) {
            if (!*alive || !answer) throw CantSendException();
            ApplyBackendAnswer(*answer, relogin);
        })
        .Catch([](const std::exception_ptr& error) -> void {
            // The inner try only sorts the error by type: a ServerLogicException is also reported
            // through Game::OnBadUid. Either way the original error is thrown on below, and
            // RetryChain tries again only if the provider is still valid.
            try {
                std::rethrow_exception(error);
            } catch (const ServerLogicException&) {
                Game::OnBadUid();
            } catch (...) {
            }
            LogSink::Debug("[MobileServiceProvider] GetBackendServer Error");
            std::rethrow_exception(error);
        });
}

namespace {

// An address the identities may be sent to: TLS, or anything in a test build or on the loopback.
bool AcceptableAddress(const std::string& address) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // it is case-sensitive.
    if (address.rfind("https://", 0) == 0) return true;
    // The character after the numeric host belongs to the prefix, so a longer host that merely
    // begins with the same digits does not match.
    if (address.rfind("http://127.0.0.1:", 0) == 0 || address.rfind("http://127.0.0.1/", 0) == 0 ||
        address.rfind("http://localhost:", 0) == 0)
        return true;
    return BuildSettings::Instance() && BuildSettings::IsTest();
}

} // namespace

void MobileServiceProvider::ApplyBackendAnswer(const GetServerResponse& answer, bool relogin) {
    answer.ApplyTo(_backend);
    // May be null. The provider's own settings are still applied then, while the steps that need
    // the game are skipped.
    Game* game = Game::Instance();
    if (game) {
        // Languages from the answer are added first, so InitLocale runs with them already known.
        if (!answer.Locales.empty()) GameLocalization::AddLangsFromServer(answer.Locales);
        GameLocalization::InitLocale(UserLocaleDevice());
        if (game::GameLogger* logger = Game::GameLogger()) {
            // A refused address does not stop the logger: it still gets its per-session limit,
            // with an empty url in place of the refused one.
            if (answer.crash_url.empty() || AcceptableAddress(answer.crash_url)) {
                logger->Init(answer.max_crash_for_session, answer.crash_url);
            } else {
                LogSink::Warning(std::string(TAG) + " crash_url refused: not an https address");
                logger->Init(answer.max_crash_for_session, std::string());
            }
        }
        // A relogin keeps the session key; any other login drops it.
        if (!relogin) Game::SessionKey.reset();
        if (answer.Server)
            if (ServerData* server = Game::Server())
                server->Update(foundation::fields::ToJson(*answer.Server), true, answer.IsSyncProfile());
        // These three are taken as they come, without the checks used for other fields, so an
        // empty value in a later answer replaces an earlier one.
        AssetsManager::PARTS_URL = answer.partsurl;
        AssetsManager::ResourcesLoadServerPath = answer.addressables;
        AssetsManager::PreloadCatalogs = answer.preload_catalogs;
    }
    if (!answer.server.empty()) {
        // An empty or refused address leaves the current server in place. In the chain this
        // happens before GetServerProfile makes its request.
        if (AcceptableAddress(answer.server)) SetServer(answer.server);
        else LogSink::Warning(std::string(TAG) + " server refused: not an https address");
    }
    // Values below 1 are ignored: with the default of 10, an answer of 0 leaves 10 and an answer
    // of 25 makes it 25. The field is static, so the change holds for every provider in the
    // process.
    if (answer.logs_batch && *answer.logs_batch >= 1) MaxLogsPerReq = *answer.logs_batch;
    if (answer.req_timeout && *answer.req_timeout >= 1) {
        // Both managers get the same timeout, so synchronous and asynchronous requests do not
        // drift apart.
        _queryManager->DefaultRequestTimeout = *answer.req_timeout;
        _asyncQueryManager->DefaultRequestTimeout = *answer.req_timeout;
    }
    if (answer.Wait_Model) WaitLoadModelTime = static_cast<float>(*answer.Wait_Model);
    if (answer.crashlog_tm != 0) GameLogger::CrashlogDelay = answer.crashlog_tm;
    if (!answer.profile_update_actions.empty()) _profileUpdateActions = answer.profile_update_actions;
    if (answer.IsAppsFlyerAnalyticsAvailable)
        UserSettings::SetIsAttributionAnalyticsAvailable(*answer.IsAppsFlyerAnalyticsAvailable);
    if (answer.IsFirebaseAnalyticsAvailable) UserSettings::SetIsAppAnalyticsAvailable(*answer.IsFirebaseAnalyticsAvailable);
    if (answer.IsFacebookAnalyticsAvailable)
        UserSettings::SetIsFacebookAnalyticsAvailable(*answer.IsFacebookAnalyticsAvailable);
    if (answer.fps != 0)
        if (engine::Engine* engine = engine::Engine::Current()) engine->GetQuality().SetTargetFrameRate(answer.fps);
    UserData* user = game ? UserData::Current() : nullptr;
    if (answer.ping_int != 0 && user && user->Sockets()) user->Sockets()->PingInterval = answer.ping_int;
    if (game) {
        Game::IsNativeQuit = answer.native_quit;
        if (answer.NeedAdditionalEndStars) Game::SetNeedAdditionalEndStars(*answer.NeedAdditionalEndStars);
        StartPushChannel(answer);
    }
    LogSink::Debug("[MobileServiceProvider] GetBackendServer");
    if (answer.NeedFbDelete) {
        if (game) Game::Social().Logout();
        // Sent with or without a game object, after the logout if there is one; nothing here waits
        // for its outcome.
        _queryManager->MultiRequest(std::make_shared<FBDeleteConfirmOperation>());
    }
}

void MobileServiceProvider::StartPushChannel(const GetServerResponse& answer) {
    std::optional<WebSocketSetup> setup;
    if (answer.wss) setup = WebSocketSetup{answer.wss->host, answer.wss->port, answer.wss->vhost};
    // Called even when the answer has no "wss", with an empty setup.
    UserSockets::Init(setup);
    // Channels the profile named before the channel was on were not subscribed then.
    UserData* user = UserData::Current();
    if (user && user->Sockets() && user->Channels()) user->Sockets()->Subscribe(user->Channels()->All);
}

foundation::Promise<void> MobileServiceProvider::GetServerProfile(bool relogin) {
    return _queryManager->RequestPromise(std::make_shared<ServerUserInfoOperation>(relogin), false)
        .Then([alive = _alive](const std::shared_ptr<BaseApiResponse>& answer) {
            if (!*alive || !answer) throw CantSendException();
            // Without user data the answer is dropped and the step still counts as done, so no
            // retry follows.
            if (!UserData::Current()) return;
            // The step does not wait for Inited, so the load promise can resolve before the update
            // has run. The captured shared pointer keeps the answer alive until then.
            UserData::Current()->Inited.Then([answer] {
                if (IServerDataUpdater* updater = Updater()) updater->Update(*answer);
            });
        })
        .Catch([](const std::exception_ptr& error) -> void {
            LogSink::Debug("[MobileServiceProvider] GetServerProfile Error");
            std::rethrow_exception(error);
        });
}

} // namespace game

namespace game {

foundation::Promise<void> SocialServiceProvider::GetLoadPromise(bool relogin) {
    // If only the profile request fails, the retry still begins at GetBackendServer, so the
    // settings are fetched and applied again.
    return RetryChain([this, relogin] {
        return GetBackendServer(relogin).Then([this, relogin] { return GetServerProfile(relogin); });
    });
}

} // namespace game
