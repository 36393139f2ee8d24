#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/Json.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/ReactiveProperty.h"

namespace game {

class AbstractSocialAdapter;
class SocialNetwork;

/// A user of a social network or sign-in service.
struct SocialProfile {
    std::string Uid, FirstName, LastName, Avatar, Email;
    std::string Currency = "USD";
    /// Uid; fn:; ln:; avatar:; email: (the currency is not part of it).
    std::string ToString() const {
        return Uid + "; fn:" + FirstName + "; ln:" + LastName + "; avatar:" + Avatar + "; email:" + Email;
    }
};

/// A social action (payment, subscription, advert, request) the front forwards to its adapter.
class SocialAction {
public:
    virtual ~SocialAction() = default;
};

/// Handles the actions of one type.
struct SocialActionHandler {
    std::function<bool(const SocialAction&)> Accepts;
    std::function<foundation::Promise<foundation::fields::Json>(const SocialAction&)> Handle;

    template <class T>
    static SocialActionHandler For(std::function<foundation::Promise<foundation::fields::Json>(const T&)> handle) {
        return {[](const SocialAction& action) { return dynamic_cast<const T*>(&action) != nullptr; },
                [handle = std::move(handle)](const SocialAction& action) { return handle(static_cast<const T&>(action)); }};
    }
};

/// One payment transaction of the network, read for confirmation.
struct TransactionQueueData {
    std::int32_t PositionId = 0;
    std::string Signature;
};

/// What an adapter (and a mobile adapter's children) is made with.
struct SocialAdapterParams {
    using Json = foundation::fields::Json;
    std::string Locale = "en";
    Json IframeVars = Json::object();
    SocialNetwork* Network = nullptr;
    /// Told, one frame after, when an adapter finished initialising.
    std::function<void(AbstractSocialAdapter*)> InitCallback;

    SocialAdapterParams& AddInitCallBack(std::function<void(AbstractSocialAdapter*)> callback) {
        InitCallback = std::move(callback);
        return *this;
    }
    SocialAdapterParams& AddLocale(std::string locale) {
        Locale = std::move(locale);
        return *this;
    }
    /// An absent (null) object is ignored.
    SocialAdapterParams& AddIframeVars(const Json& vars) {
        if (!vars.is_null()) IframeVars = vars;
        return *this;
    }
};

/// The base of every platform adapter: the adapter interface with its defaults, the
/// social-action handlers and the initialisation hand-shake. Main thread only.
class AbstractSocialAdapter {
public:
    using Json = foundation::fields::Json;

    AbstractSocialAdapter(std::optional<std::string> sn, SocialAdapterParams params);
    virtual ~AbstractSocialAdapter();
    AbstractSocialAdapter(const AbstractSocialAdapter&) = delete;
    AbstractSocialAdapter& operator=(const AbstractSocialAdapter&) = delete;

    virtual std::string TAG() const { return "[AbstractSocialAdapter] "; }
    virtual std::optional<std::string> AccessToken() const { return std::nullopt; }
    virtual std::string SN() const { return _sn; }
    virtual const foundation::ReactiveProperty<bool>& IsLoggedIn() const { return _isLoggedIn; }
    virtual int MaxCountFriendsFromNetwork() const { return 50; }
    virtual foundation::Promise<void> Login() { return foundation::Promise<void>::Resolved(); }
    virtual void Logout() {}
    virtual foundation::Promise<std::vector<SocialProfile>> GetFriends(int) {
        return foundation::Promise<std::vector<SocialProfile>>::Resolved({});
    }
    virtual foundation::Promise<std::vector<SocialProfile>> GetAppFriends() {
        return foundation::Promise<std::vector<SocialProfile>>::Resolved({});
    }
    virtual foundation::Promise<SocialProfile> GetProfile() { return foundation::Promise<SocialProfile>::Resolved(SocialProfile{}); }
    virtual const SocialProfile* GetProfileCached() const { return _userProfile.get(); }
    virtual foundation::Promise<AbstractSocialAdapter*> ChangeAdapter(const std::string&) {
        return foundation::Promise<AbstractSocialAdapter*>::Resolved(nullptr);
    }
    /// Throws "not implemented" unless the network's transactions can be read.
    virtual TransactionQueueData ParseTransactionQueue(const Json& transaction);
    virtual foundation::Promise<Json> Invite(const std::string& message, const Json& params);
    virtual bool IsShareAvailable() const { return false; }
    virtual foundation::Promise<void> Share(const std::string& link);
    virtual std::string Locale() const;
    virtual std::string Uid() const;
    virtual std::string AuthKey() const;
    virtual std::string Zq4Uid() const;
    virtual std::string Zq4AuthKey() const;
    virtual bool AppUser() const;
    virtual std::optional<std::string> CommunityURL() const;
    virtual bool IsDirectGames() const;
    virtual bool IsMobile() const { return IsDirectGames(); }
    virtual std::string FlashVarsReferrer() const { return {}; }
    virtual Json WallParams() const { return Json::object(); }
    virtual void Free() {}

    const Json& IframeVars() const { return _params.IframeVars; }
    void Log(const std::string& text) const;
    void AddActionsHandlers(std::vector<SocialActionHandler> handlers);
    /// The first handler added for the action's type handles it; none: rejected.
    foundation::Promise<Json> Request(const SocialAction& action);
    /// One frame later tells the parameters' init callback about this adapter.
    void AfterInit();
    /// The page reloads: resolved with {"result": true}; without a page rejected.
    foundation::Promise<Json> ReloadPage();

protected:
    /// The page variable `key` as text; none when absent.
    std::optional<std::string> Var(const char* key) const;
    /// The page variable `key` read as a flag; none when absent.
    std::optional<bool> Flag(const char* key) const;
    /// Logs the creation with the derived class's tag; call from the most derived constructor.
    void LogCreate() const { Log("Create"); }
    /// Registers a page callback that does nothing once this adapter is gone.
    void AddPageCallback(const std::string& name, std::function<Json(const Json* data)> callback);
    /// False once this adapter is destroyed: continuations check it before touching it.
    std::weak_ptr<bool> AliveToken() const { return _alive; }

    SocialAdapterParams _params;
    foundation::ReactiveProperty<bool> _isLoggedIn{false};
    std::unique_ptr<SocialProfile> _userProfile;
    std::vector<SocialActionHandler> _snActionsHandlers;
    std::string _sn = "Abstract";

private:
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace game
