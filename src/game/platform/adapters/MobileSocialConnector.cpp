/*
 * Links the player to a social network by running login, server lookup, profile loading and saving
 * as one promise chain that ends in a game reload. Unlinking logs out, closes the screens and
 * reloads as well. A shared flag marks the networks handled without server lookup, and two
 * function-local statics keep the latest connect promise and the advert profile sent by the
 * server. The steps take the current adapter from the game when they run and reject if it is
 * missing.
 */
#include "game/platform/adapters/MobileSocialConnector.h"

#include <stdexcept>

#include "foundation/fields/Json.h"
#include "game/core/Game.h"
#include "game/core/GameReloader.h"
#include "game/core/logging/GameLogger.h"
#include "game/data/localization/GameLocalization.h"
#include "game/net/logs/ServerLogs.h"
#include "game/platform/ISocialNetwork.h"
#include "game/platform/adapters/SocialNetwork.h"
#include "game/player/UserData.h"
#include "game/player/UserRegisterData.h"
#include "game/services/IServiceProvider.h"
#include "game/ui/ButtonsDictionary.h"
#include "game/ui/InfoWindow.h"
#include "game/ui/WindowsController.h"

namespace game {

namespace {

// Result of the latest Connect call, empty until the first one. It belongs to the process, not to
// a connector object.
std::optional<foundation::Promise<void>>& UserLoadingPromise() {
    static std::optional<foundation::Promise<void>> promise;
    return promise;
}

// The network key of the stored entry, paired with the user info parsed from it.
std::optional<std::pair<std::string, SNUserInfo>>& AdvertProfile() {
    static std::optional<std::pair<std::string, SNUserInfo>> profile;
    return profile;
}

std::exception_ptr Failure(const std::string& text) { return std::make_exception_ptr(std::runtime_error(text)); }

// Null while no game instance exists, so callers must test the result before use.
AbstractSocialAdapter* CurrentAdapter() { return Game::Instance() ? Game::Social().Adapter() : nullptr; }

// Falls back to the bare key when no localization is loaded; the arguments are then ignored.
std::string Localized(const std::string& key, std::span<const std::string> args = {}) {
    GameLocalization* texts = Game::Localization();
    return texts ? texts->Localize(std::string_view(key), args) : key;
}

} // namespace

// Kept apart from the front's own file: the front forwards to the connector.
void SocialNetwork::UpdateAdvertProfile(const Json& profiles) { MobileSocialConnector::UpdateAdvertProfile(profiles); }
foundation::Promise<void> SocialNetwork::CheckAdvertProfile() { return MobileSocialConnector::CheckAdvertProfile(); }

foundation::Promise<void> MobileSocialConnector::Connect(const std::string& needSn) {
    _needSn = needSn;
    *_isLocal = needSn == "ok" || needSn == "mm";
    const bool isLocal = *_isLocal;
    // The callbacks share ownership of the flag instead of capturing this, so they can still reset
    // it if the connector is destroyed before the chain ends.
    std::shared_ptr<bool> localFlag = _isLocal;
    ServerLogs::SocialConnect(needSn);
    AbstractSocialAdapter* adapter = CurrentAdapter();
    // A missing adapter becomes a rejected promise, so it passes through the same cleanup below as
    // a failed login.
    foundation::Promise<void> login = adapter ? adapter->Login() : foundation::Promise<void>::Rejected(Failure("No social adapter"));
    // Screens close only after login succeeds, so a refused login leaves them open. For "ok" or
    // "mm" the lookup and the profile step both resolve to nothing, saving is skipped, and the
    // chain goes straight on to the reload.
    foundation::Promise<void> chain =
        login.Then([] { return Game::Windows().CloseAllScreensPromise("MobileSocialConnector.Connect", false); })
            .Then([needSn, isLocal](bool) { return GetUserFromSocialNetwork(needSn, isLocal); })
            // The server's answer needs no further check on the device.
            .Then([isLocal](const std::optional<SNUserInfo>&) { return LoadUserInfoFromSocialNetwork(isLocal); })
            .Then([](const std::optional<SocialProfile>& profile) { return SaveNameAndAvatarBeforeReload(profile); })
            .Then([needSn, localFlag] {
                // The opener has to be registered before the reload starts, because it is meant to
                // run on the restart. It captures the network code by value, since this call has
                // long returned by then.
                if (auto* windows = dynamic_cast<WindowsController*>(&Game::Windows()))
                    windows->OpenWindowOnRestart([needSn]() -> AbstractWindow* { return OpenConnectedWindow(needSn); });
                *localFlag = false;
                return GameReloader::Reload(true, false);
            });
    // A failure at any step undoes the login, so the adapter does not stay signed in to an account
    // that was never linked. The error is thrown again to keep the returned promise rejected.
    foundation::Promise<void> result = chain.Catch([localFlag](const std::exception_ptr& error) {
        GameLogger::warning("[MobileSocialConnector] connect failed: " + foundation::DescribeException(error));
        if (AbstractSocialAdapter* current = CurrentAdapter()) current->Logout();
        *localFlag = false;
        std::rethrow_exception(error ? error : Failure("connect failed"));
    });
    // The promise stored is the one after the Catch, so IsLoading stays true until the cleanup has
    // run too.
    UserLoadingPromise() = result;
    return result;
}

foundation::Promise<std::optional<SNUserInfo>> MobileSocialConnector::GetUserFromSocialNetwork(const std::string& needSn, bool isLocal) {
    using Result = foundation::Promise<std::optional<SNUserInfo>>;
    if (isLocal) return Result::Resolved(std::nullopt);
    AbstractSocialAdapter* adapter = CurrentAdapter();
    IServiceProvider* provider = Game::ServiceProvider();
    if (!adapter || !provider) return Result::Rejected(Failure("No adapter or provider"));
    // The token the server can verify; without one there is nothing to ask about.
    std::optional<std::string> token = adapter->AccessToken();
    // Login must come first: the Google adapter, for one, has no token until a sign-in of its own.
    if (!token || token->empty()) return Result::Rejected(Failure("No access token for " + needSn));
    AccountIdentity identity;
    // With no registered user the four identity fields stay empty and the request is still sent.
    if (UserData* user = UserData::Current(); user && user->RegisterData()) {
        const UserRegisterData& data = *user->RegisterData();
        identity = {data.Uid().value_or(""), data.AuthKey().value_or(""), data.MobileUid().value_or(""),
                    data.MobileAuthKey().value_or("")};
    }
    auto operation = std::make_shared<GetSNUserInfoOperation>(*token, needSn, identity, Game::Social().Network());
    // Throwing inside the callback rejects the promise, which stops the connect chain. An error
    // field that is present but empty counts as success.
    return provider->RequestPromise(operation, true).Then([](const std::shared_ptr<GetSNUserInfoResponse>& response) {
        if (!response) throw std::runtime_error("No answer");
        if (response->Error && !response->Error->empty()) throw std::runtime_error(*response->Error);
        return std::optional<SNUserInfo>(static_cast<const SNUserInfo&>(*response));
    });
}

foundation::Promise<std::optional<SocialProfile>> MobileSocialConnector::LoadUserInfoFromSocialNetwork(bool isLocal) {
    using Result = foundation::Promise<std::optional<SocialProfile>>;
    if (isLocal) return Result::Resolved(std::nullopt);
    AbstractSocialAdapter* adapter = CurrentAdapter();
    if (!adapter) return Result::Rejected(Failure("No social adapter"));
    return adapter->GetProfile().Then([](const SocialProfile& profile) { return std::optional<SocialProfile>(profile); });
}

foundation::Promise<void> MobileSocialConnector::SaveNameAndAvatarBeforeReload(const std::optional<SocialProfile>& profile) {
    if (!profile) return foundation::Promise<void>::Resolved();
    // Only a default name is replaced, so a name the player chose survives linking. The save
    // request is sent in both cases.
    if (UserData* user = UserData::Current(); user && user->IsDefaultName()) {
        user->SetFirstName(profile->FirstName);
        user->SetLastName(profile->LastName);
    }
    return UserData::SaveUserNameAndAvatarRequest(false);
}

foundation::Promise<void> MobileSocialConnector::Disconnect() {
    std::shared_ptr<bool> localFlag = _isLocal;
    if (AbstractSocialAdapter* adapter = CurrentAdapter()) adapter->Logout();
    // The reload waits for the screens to close. A failure in either is swallowed by the Catch, so
    // the caller sees a resolved promise.
    return Game::Windows()
        .CloseAllScreensPromise("MobileSocialConnector.Disconnect", false)
        .Then([localFlag](bool) {
            *localFlag = false;
            return GameReloader::Reload(true, false);
        })
        .Catch([localFlag](const std::exception_ptr&) { *localFlag = false; });
}

AbstractWindow* MobileSocialConnector::OpenConnectedWindow(const std::string& needSn) {
    // The network code is itself a text key: for "vk", the text found under "vk" is the argument
    // filled into the description.
    const std::string args[] = {Localized(needSn)};
    InfoWindow* window = InfoWindow::Of(Localized("sn_connect_title"), Localized("sn_connect_desc", args), true, false, false, true);
    if (!window) return nullptr;
    window->AddButton(ButtonTemplateKind::GreenSquareButtonWithText, Localized("ok"), nullptr, [] {}, true);
    window->FinishAddingButtons();
    auto* windows = dynamic_cast<WindowsController*>(&Game::Windows());
    if (windows) windows->HolderSetTopOrder();
    // Undoes the raised window order however the window closes. The game may be gone by then, so
    // the instance is tested and the controller looked up afresh. The last Catch absorbs a
    // rejected close.
    window->ClosePromise.Finally([] {
        if (!Game::Instance()) return;
        if (auto* controller = dynamic_cast<WindowsController*>(&Game::Windows())) controller->HolderSetBaseOrder();
    }).Catch([](const std::exception_ptr&) {});
    return window;
}

void MobileSocialConnector::UpdateAdvertProfile(const Json& profiles) {
    // Only the first entry is read. An empty object, or an entry that does not parse, leaves the
    // earlier profile in place, and the check below runs regardless.
    if (profiles.is_object() && !profiles.empty()) {
        auto first = profiles.begin();
        SNUserInfo info;
        if (first->is_object() && foundation::fields::FromJson(*first, info)) AdvertProfile() = std::make_pair(first.key(), info);
    }
    CheckAdvertProfile();
}

const std::optional<std::pair<std::string, SNUserInfo>>& MobileSocialConnector::ServerAdvertProfile() { return AdvertProfile(); }

// False before the first connect and again once the latest one has resolved or failed.
bool MobileSocialConnector::IsLoading() { return UserLoadingPromise() && UserLoadingPromise()->IsPending(); }

} // namespace game
