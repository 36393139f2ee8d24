/*
 * Signs the player in with one of several mobile accounts and forwards social calls to the adapter
 * for that account. MobileAdapter owns one child, chosen from a saved preference at start or by
 * ChangeAdapter. Children report to it through OnLogin and OnLogout, which update a process-wide
 * flag and store or delete the preference, so a child's SN is also the key that restores it. The
 * sign-in services are shared by the process and can outlive a child, so sign-in callbacks check a
 * flag that the child's destructor clears.
 */
#include "game/platform/adapters/MobileAdapter.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "foundation/fields/Json.h"
#include "game/core/Game.h"
#include "game/core/GameConsts.h"
#include "game/core/logging/GameLogger.h"

namespace game {

namespace {

using Profiles = std::vector<SocialProfile>;

// Gives null while no engine exists. The helpers below then read every key as absent and drop
// writes.
engine::Prefs* Prefs() {
    engine::Engine* e = engine::Engine::Current();
    return e ? &e->GetPrefs() : nullptr;
}

// Keeps a missing key apart from a stored empty text, which GetString alone would not show.
std::optional<std::string> PrefString(const char* key) {
    engine::Prefs* prefs = Prefs();
    if (!prefs || !prefs->HasKey(key)) return std::nullopt;
    return prefs->GetString(key);
}

// Saves straight after the change, so the stored account does not depend on a later save
// elsewhere.
void SetPref(const char* key, const std::string& value) {
    if (engine::Prefs* prefs = Prefs()) {
        prefs->SetString(key, value);
        prefs->Save();
    }
}

void DeletePref(const char* key) {
    if (engine::Prefs* prefs = Prefs()) {
        prefs->DeleteKey(key);
        prefs->Save();
    }
}

std::exception_ptr Failure(const std::string& text) { return std::make_exception_ptr(std::runtime_error(text)); }

// A missing or null field reads as an empty text. Numbers are converted, so an id of 42 and an id
// of "42" both give the text 42.
std::string JsonText(const foundation::fields::Json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

} // namespace

// --- services ---------------------------------------------------------------------------------

std::shared_ptr<sdk::signin::IVkSdk>& MobileSignInServices::Vk() {
    // Created on first use and null until an adapter or Reset fills it. The reference lets callers
    // replace the shared object itself.
    static std::shared_ptr<sdk::signin::IVkSdk> sdk;
    return sdk;
}

std::shared_ptr<sdk::signin::IGsiService>& MobileSignInServices::Gsi() {
    static std::shared_ptr<sdk::signin::IGsiService> service;
    return service;
}

std::shared_ptr<sdk::signin::IAppleSignIn>& MobileSignInServices::Apple() {
    static std::shared_ptr<sdk::signin::IAppleSignIn> service;
    return service;
}

// Adapters take their service when they are built, so an adapter that already exists keeps the one
// it had.
void MobileSignInServices::Reset() {
    Vk() = std::make_shared<sdk::signin::VkSdkStandIn>();
    Gsi() = std::make_shared<sdk::signin::GsiServiceStandIn>();
    Apple() = std::make_shared<sdk::signin::AppleSignInStandIn>();
}

// --- MobileAdapter ----------------------------------------------------------------------------

foundation::ReactiveProperty<bool>& MobileAdapter::IS_LOGGED() {
    // One flag for the whole process, not one per adapter; it starts as false.
    static foundation::ReactiveProperty<bool> logged{false};
    return logged;
}

// The front passes no network name of its own. It does not call AfterInit either: the child does
// that at the end of its constructor.
MobileAdapter::MobileAdapter(SocialAdapterParams params) : AbstractSocialAdapter(std::nullopt, std::move(params)) {
    LogCreate();
    CreateAdapter();
}

MobileAdapter::~MobileAdapter() = default;

// Picks the child by the SN that OnLogin stored. With nothing saved, the VK child is the default.
void MobileAdapter::CreateAdapter() {
    const std::optional<std::string> saved = PrefString(AdapterKey);
    if (saved) {
        if (*saved == "mscode") {
            _child = CodeMobileAdapter::OfSaved(_params, *this);
        } else if (*saved == "gsi") {
            _child = GSIMobileAdapter::OfSaved(_params, *this);
            // OfSaved has already run OnLogin, which writes the key, so the preference is read
            // again here instead of comparing the older copy.
            IS_LOGGED().SetValue(PrefString(AdapterKey) == _child->SN());
        } else {
            _child = std::make_unique<VKMobileAdapter>(_params, *this);
        }
    }
    if (!_child) _child = std::make_unique<VKMobileAdapter>(_params, *this);
}

// Five names are accepted, but "ok" and "mm" lead to one adapter whose SN is "mscode"; the name
// itself is passed on to it. The promise yields the adapter now in use.
foundation::Promise<AbstractSocialAdapter*> MobileAdapter::ChangeAdapter(const std::string& sn) {
    using Result = foundation::Promise<AbstractSocialAdapter*>;
    const bool code = sn == "ok" || sn == "mm";
    if (sn != "vk" && sn != "apple" && sn != "gsi" && !code) {
        // Before the shared callback: the front's own callback stays.
        Log("unknown adapter " + sn);
        return Result::Rejected(Failure("Unknown adapter " + sn));
    }
    Result promise;
    // Must be set before a child is built, because the constructors receive a copy of these
    // parameters.
    _params.InitCallback = [promise](AbstractSocialAdapter* adapter) mutable { promise.TryResolve(adapter); };
    Log("change adapter to " + sn);
    const std::string wanted = code ? "mscode" : sn;
    // A child of the wanted kind is kept. No constructor runs in that case, so the promise has to
    // be resolved here.
    if (_child && _child->SN() == wanted) {
        promise.TryResolve(_child.get());
        return promise;
    }
    // The old child is freed and destroyed before the new one exists, so its listeners are gone
    // when the new one signs in. Pointers to the old child become invalid here.
    if (_child) _child->Free();
    _child.reset();
    if (sn == "vk") _child = std::make_unique<VKMobileAdapter>(_params, *this);
    else if (sn == "apple") _child = std::make_unique<AppleMobileAdapter>(_params, *this);
    else if (sn == "gsi") _child = std::make_unique<GSIMobileAdapter>(_params, *this);
    else _child = std::make_unique<CodeMobileAdapter>(_params, *this, sn);
    return promise;
}

// Works on its argument, not on _child: children call this from their constructors, when _child is
// not assigned yet.
void MobileAdapter::OnLogin(AbstractSocialAdapter& adapter) {
    IS_LOGGED().SetValue(true);
    SetPref(AdapterKey, adapter.SN());
}

// Deleting the key means the next start no longer restores this account.
void MobileAdapter::OnLogout(AbstractSocialAdapter&) {
    IS_LOGGED().SetValue(false);
    DeletePref(AdapterKey);
}

// An absent key is unequal to any name, so the flag becomes false when nothing is stored.
void MobileAdapter::CheckLogged(AbstractSocialAdapter& adapter) { IS_LOGGED().SetValue(PrefString(AdapterKey) == adapter.SN()); }

// Without a child, a login or a profile request is an error, while the friend lists below simply
// come back empty.
foundation::Promise<void> MobileAdapter::Login() {
    return _child ? _child->Login() : foundation::Promise<void>::Rejected(Failure("No child adapter"));
}

void MobileAdapter::Logout() {
    if (_child) _child->Logout();
}

foundation::Promise<Profiles> MobileAdapter::GetFriends(int curPage) {
    return _child ? _child->GetFriends(curPage) : foundation::Promise<Profiles>::Resolved({});
}

foundation::Promise<Profiles> MobileAdapter::GetAppFriends() {
    return _child ? _child->GetAppFriends() : foundation::Promise<Profiles>::Resolved({});
}

foundation::Promise<SocialProfile> MobileAdapter::GetProfile() {
    return _child ? _child->GetProfile() : foundation::Promise<SocialProfile>::Rejected(Failure("No child adapter"));
}

foundation::Promise<void> MobileAdapter::Share(const std::string& link) {
    return _child ? _child->Share(link) : AbstractSocialAdapter::Share(link);
}

// Frees the child but keeps the object, unlike ChangeAdapter, which also destroys it.
void MobileAdapter::Free() {
    if (_child) _child->Free();
}

// --- VK ---------------------------------------------------------------------------------------

VKMobileAdapter::VKMobileAdapter(SocialAdapterParams params, IMultiAdapter& parent)
    : AbstractSocialAdapter("vk", std::move(params)), _mobileAdapter(parent) {
    // Init comes before AfterInit, so the SDK and the login state are known when the adapter
    // announces itself.
    LogCreate();
    Init();
    AfterInit();
}

// The SDK object is shared and can live longer than this adapter. A listener left in it would call
// into a destroyed object.
VKMobileAdapter::~VKMobileAdapter() {
    *_alive = false;
    RemoveListeners();
}

void VKMobileAdapter::Init() {
    // One SDK object for the whole process.
    if (!MobileSignInServices::Vk()) MobileSignInServices::Vk() = std::make_shared<sdk::signin::VkSdkStandIn>();
    _sdk = MobileSignInServices::Vk();
    // A session the SDK still holds counts as a login: the parent is told at once and stores "vk"
    // without any action by the player.
    _isLoggedIn.SetValue(Sdk().IsLoggedIn());
    if (_isLoggedIn.Value()) _mobileAdapter.OnLogin(*this);
}

// A token is given out only while the SDK reports a login, and even then it may be absent.
std::optional<std::string> VKMobileAdapter::AccessToken() const {
    if (!Sdk().IsLoggedIn()) return std::nullopt;
    std::optional<sdk::signin::VkAccessToken> token = Sdk().Token();
    return token ? std::optional<std::string>(token->Token) : std::nullopt;
}

// Forgets the ids after removing them, so a repeated call does nothing.
void VKMobileAdapter::RemoveListeners() {
    if (_sdk)
        for (int id : _listeners) _sdk->RemoveListener(id);
    _listeners.clear();
}

// Whichever listener fires first removes both and settles the promise, so one attempt has one
// outcome.
foundation::Promise<void> VKMobileAdapter::Login() {
    foundation::Promise<void> done;
    std::weak_ptr<bool> alive = _alive;
    auto loggedIn = [this, alive, done]() mutable {
        // Covers both stages of the adapter's end: the destructor sets the flag to false, and
        // later the flag itself is released and lock gives null.
        if (auto a = alive.lock(); !a || !*a) return;
        RemoveListeners();
        std::optional<sdk::signin::VkAccessToken> token = Sdk().Token();
        Log("UserId: " + (token ? token->UserId : std::string()));
        // The state is read back from the SDK, and the parent hears of a login only if the SDK
        // confirms it.
        _isLoggedIn.SetValue(Sdk().IsLoggedIn());
        if (_isLoggedIn.Value()) _mobileAdapter.OnLogin(*this);
        done.TryResolve();
    };
    // With a session already open, the success path runs directly and the SDK's login is not
    // started.
    if (Sdk().IsLoggedIn()) {
        loggedIn();
        return done;
    }
    // Drops the listeners of an earlier unfinished attempt; otherwise they would react to this
    // login too.
    RemoveListeners();
    _listeners.push_back(Sdk().AddLoggedInListener(loggedIn));
    _listeners.push_back(Sdk().AddAccessDeniedListener([this, alive, done]() mutable {
        if (auto a = alive.lock(); !a || !*a) return;
        RemoveListeners();
        done.TryReject(Failure("VK access denied"));
    }));
    // Called after both listeners are registered, so an answer given during the call is not
    // missed.
    Sdk().Login();
    return done;
}

// The parent is told even when the SDK had no session, so the saved key is deleted in that case
// too.
void VKMobileAdapter::Logout() {
    if (Sdk().IsLoggedIn()) Sdk().Logout();
    _isLoggedIn.SetValue(Sdk().IsLoggedIn());
    _mobileAdapter.OnLogout(*this);
}

// Nullopt means the SDK reported an error, and callers turn it into a rejection. An answer that
// cannot be parsed or lacks a user list gives an empty list instead.
std::optional<Profiles> VKMobileAdapter::ParseProfiles(const std::optional<std::string>& answer, const std::optional<std::string>& error) {
    if (error) {
        GameLogger::debug(std::string("[VKMobileAdapter] ") + *error);
        return std::nullopt;
    }
    const std::optional<foundation::fields::Json> parsed = answer ? foundation::fields::ParseJson(*answer) : std::nullopt;
    if (!parsed || !parsed->is_object() || !parsed->contains("response")) {
        GameLogger::debug("[VKMobileAdapter] OnGetUserInfo() no response");
        return Profiles{};
    }
    const foundation::fields::Json& users = parsed->at("response");
    if (!users.is_array()) {
        GameLogger::debug("[VKMobileAdapter] OnGetUserInfo() no users");
        return Profiles{};
    }
    Profiles profiles;
    for (const foundation::fields::Json& user : users) {
        if (!user.is_object()) continue;
        SocialProfile profile;
        profile.Uid = JsonText(user, "id");
        profile.FirstName = JsonText(user, "first_name");
        profile.LastName = JsonText(user, "last_name");
        profile.Avatar = JsonText(user, "photo_100");
        // The second photo field is only a fallback for users without the first.
        if (profile.Avatar.empty()) profile.Avatar = JsonText(user, "photo_medium_rec");
        profiles.push_back(std::move(profile));
    }
    return profiles;
}

// Pages count from 1: with 50 friends a page, page 1 starts at offset 0 and page 3 at offset 100.
foundation::Promise<Profiles> VKMobileAdapter::GetFriends(int curPage) {
    foundation::Promise<Profiles> done;
    const int count = MaxCountFriendsFromNetwork();
    const std::string method = "apps.getFriendsList?extended=1&count=" + std::to_string(count) +
                               "&offset=" + std::to_string(count * (curPage - 1)) + "&type=invite&fields=" + FIELDS;
    Sdk().Api(method, [this, done](const std::optional<std::string>& answer, const std::optional<std::string>& error) mutable {
        Log("OnGetFriendsInfo => " + answer.value_or(""));
        std::optional<Profiles> profiles = ParseProfiles(answer, error);
        if (!profiles) done.TryReject(Failure("no friends"));
        else done.TryResolve(std::move(*profiles));
    });
    return done;
}

// Needs two requests: the first returns only ids, the second fetches the users behind them. The
// promise is settled once, by the step that fails or by the last one.
foundation::Promise<Profiles> VKMobileAdapter::GetAppFriends() {
    foundation::Promise<Profiles> done;
    const std::string method = "friends.getAppUsers?";
    Log("GetAppFriends + " + method);
    std::weak_ptr<bool> alive = _alive;
    Sdk().Api(method, [this, alive, done](const std::optional<std::string>& answer, const std::optional<std::string>&) mutable {
        // The adapter must still exist here, because the next request is sent through its SDK.
        if (auto a = alive.lock(); !a || !*a) return;
        Log("afterGetUids => " + answer.value_or(""));
        const std::optional<foundation::fields::Json> parsed = answer ? foundation::fields::ParseJson(*answer) : std::nullopt;
        if (!parsed || !parsed->is_object() || !parsed->contains("response")) {
            Log("afterGetUids() no response");
            done.TryReject(Failure("no response"));
            return;
        }
        const foundation::fields::Json& ids = parsed->at("response");
        if (!ids.is_array()) {
            Log("afterGetUids() no users");
            done.TryReject(Failure("no users"));
            return;
        }
        std::string joined;
        // Ids may be numbers or texts; the list 1, "2", 3 becomes "1,2,3" without quotes.
        for (const foundation::fields::Json& id : ids) joined += (joined.empty() ? "" : ",") + (id.is_string() ? id.get<std::string>() : id.dump());
        Sdk().Api("users.get?user_ids=" + joined + "&fields=" + FIELDS,
                  [this, done](const std::optional<std::string>& users, const std::optional<std::string>& error) mutable {
                      Log("OnGetAppFriendsInfo => " + users.value_or(""));
                      std::optional<Profiles> profiles = ParseProfiles(users, error);
                      if (!profiles) done.TryReject(Failure("no app friends"));
                      else done.TryResolve(std::move(*profiles));
                  });
    });
    return done;
}

// Asks for the user named in the current token. The answer is a list, so the first entry is used.
foundation::Promise<SocialProfile> VKMobileAdapter::GetProfile() {
    foundation::Promise<SocialProfile> done;
    std::optional<sdk::signin::VkAccessToken> token = Sdk().Token();
    Sdk().Api("users.get?user_ids=" + (token ? token->UserId : std::string()) + "&fields=" + FIELDS,
              [this, done](const std::optional<std::string>& answer, const std::optional<std::string>& error) mutable {
                  Log("GetProfile => " + answer.value_or(""));
                  std::optional<Profiles> profiles = ParseProfiles(answer, error);
                  // An empty list, which ParseProfiles also gives for an unusable answer, is a
                  // failure here: one user was expected.
                  if (!profiles || profiles->empty()) done.TryReject(Failure("no profile"));
                  else done.TryResolve(profiles->front());
              });
    return done;
}

// --- Google sign-in ---------------------------------------------------------------------------

GSIMobileAdapter::GSIMobileAdapter(SocialAdapterParams params, IMultiAdapter& parent)
    : AbstractSocialAdapter("gsi", std::move(params)), _mobileAdapter(parent) {
    LogCreate();
    Init();
    AfterInit();
}

GSIMobileAdapter::~GSIMobileAdapter() { *_alive = false; }

// Restores the login from the saved choice alone, without asking the service. Until Login
// completes there is no user, so AccessToken gives nothing and GetProfile an empty profile.
std::unique_ptr<GSIMobileAdapter> GSIMobileAdapter::OfSaved(SocialAdapterParams params, IMultiAdapter& parent) {
    auto adapter = std::make_unique<GSIMobileAdapter>(std::move(params), parent);
    adapter->ForceConnect();
    return adapter;
}

void GSIMobileAdapter::Init() {
    if (!MobileSignInServices::Gsi()) MobileSignInServices::Gsi() = std::make_shared<sdk::signin::GsiServiceStandIn>();
    _service = MobileSignInServices::Gsi();
    // The service is shared, so the first adapter configures it and later ones leave that
    // configuration alone.
    if (!_service->Configuration()) _service->Configure({GameConsts::GoogleSignInClientId(), true});
}

// Sets the flag and tells the parent, which stores the key again; no user data is obtained.
void GSIMobileAdapter::ForceConnect() {
    _isLoggedIn.SetValue(true);
    _mobileAdapter.OnLogin(*this);
}

// An empty id token is treated the same as no signed-in user.
std::optional<std::string> GSIMobileAdapter::AccessToken() const {
    if (!_googleSignInUser || _googleSignInUser->IdToken.empty()) return std::nullopt;
    return _googleSignInUser->IdToken;
}

foundation::Promise<void> GSIMobileAdapter::Login() {
    foundation::Promise<void> done;
    std::weak_ptr<bool> alive = _alive;
    _service->SignIn([this, alive, done](const sdk::signin::GsiSignInTask& task) {
        // The service completes on its own thread.
        Game::ExecuteOnMainThread([this, alive, done, task] {
            // Tested inside the main-thread step, not when the service answers, because the
            // adapter may be destroyed between the two. The task is captured by copy, since the
            // reference ends with the service's callback.
            if (auto a = alive.lock(); !a || !*a) return;
            OnSignIn(task, done);
        });
    });
    return done;
}

// Runs on the main thread. In all three outcomes the login state is set before the promise is
// settled, so code waiting on the promise sees the new state.
void GSIMobileAdapter::OnSignIn(const sdk::signin::GsiSignInTask& task, foundation::Promise<void> done) {
    Log(std::string("Status: ") + sdk::NameOf(task.status));
    switch (task.status) {
    case sdk::TaskStatus::Faulted:
        // A failure may come without an error code; the message is then the only detail for the
        // log.
        if (task.signInError) Log(std::string("Got Error: ") + sdk::signin::NameOf(*task.signInError) + " " + task.message);
        else Log("Got Unexpected Exception?!?" + task.message);
        _isLoggedIn.SetValue(false);
        done.TryReject(Failure("Google sign-in failed"));
        return;
    case sdk::TaskStatus::Canceled:
        Log("Canceled");
        _isLoggedIn.SetValue(false);
        done.TryReject(Failure("Google sign-in cancelled"));
        return;
    case sdk::TaskStatus::Completed:
        // The user is stored before the parent is told, so the token is already readable for
        // whoever reacts to the login.
        _googleSignInUser = task.user;
        Log("UserId: " + (task.user ? task.user->UserId : std::string()));
        _isLoggedIn.SetValue(true);
        _mobileAdapter.OnLogin(*this);
        done.TryResolve();
        return;
    }
}

void GSIMobileAdapter::Logout() {
    _service->SignOut();
    _isLoggedIn.SetValue(false);
    _mobileAdapter.OnLogout(*this);
}

// Sends no request: the profile comes from the last sign-in. The display name goes whole into the
// first name, and the last name is not set.
foundation::Promise<SocialProfile> GSIMobileAdapter::GetProfile() {
    SocialProfile profile;
    if (_googleSignInUser) {
        profile.Uid = _googleSignInUser->UserId;
        profile.FirstName = _googleSignInUser->DisplayName;
        profile.Avatar = _googleSignInUser->ImageUrl;
    }
    return foundation::Promise<SocialProfile>::Resolved(profile);
}

foundation::Promise<void> GSIMobileAdapter::Share(const std::string& link) {
    Log("Start share");
    return AbstractSocialAdapter::Share(link);
}

// --- Sign in with Apple -----------------------------------------------------------------------

AppleMobileAdapter::AppleMobileAdapter(SocialAdapterParams params, IMultiAdapter& parent)
    : AbstractSocialAdapter("apple", std::move(params)), _mobileAdapter(parent) {
    LogCreate();
    if (!MobileSignInServices::Apple()) MobileSignInServices::Apple() = std::make_shared<sdk::signin::AppleSignInStandIn>();
    _siwa = MobileSignInServices::Apple();
    AfterInit();
}

AppleMobileAdapter::~AppleMobileAdapter() { *_alive = false; }

std::unique_ptr<AppleMobileAdapter> AppleMobileAdapter::OfSaved(SocialAdapterParams params, IMultiAdapter& parent) {
    auto adapter = std::make_unique<AppleMobileAdapter>(std::move(params), parent);
    adapter->_isLoggedIn.SetValue(true);
    parent.OnLogin(*adapter);
    return adapter;
}

std::optional<std::string> AppleMobileAdapter::AccessToken() const {
    if (!_userInfo || _userInfo->IdToken.empty()) return std::nullopt;
    return _userInfo->IdToken;
}

// Success and failure arrive in the same callback, told apart by a non-empty Error. A failed
// attempt leaves the earlier user and login state as they were.
foundation::Promise<void> AppleMobileAdapter::Login() {
    foundation::Promise<void> done;
    std::weak_ptr<bool> alive = _alive;
    _siwa->Login([this, alive, done](const sdk::signin::AppleUserInfo& info) mutable {
        if (auto a = alive.lock(); !a || !*a) return;
        if (!info.Error.empty()) {
            Log("Errors occurred: " + info.Error);
            done.TryReject(Failure("Sign in with Apple failed"));
            return;
        }
        // Copied because the reference belongs to the callback, and stored before the parent hears
        // of the login.
        _userInfo = info;
        Log("UserId: " + info.UserId);
        _isLoggedIn.SetValue(true);
        _mobileAdapter.OnLogin(*this);
        done.TryResolve();
    });
    return done;
}

// Only the game's own state changes; the sign-in service is not called.
void AppleMobileAdapter::Logout() {
    _isLoggedIn.SetValue(false);
    _mobileAdapter.OnLogout(*this);
}

// Built from the last sign-in without a request. Before a sign-in the profile is empty.
foundation::Promise<SocialProfile> AppleMobileAdapter::GetProfile() {
    SocialProfile profile;
    if (_userInfo) {
        profile.FirstName = _userInfo->DisplayName;
        profile.Email = _userInfo->Email;
    }
    return foundation::Promise<SocialProfile>::Resolved(profile);
}

// --- OK and MM --------------------------------------------------------------------------------

CodeMobileAdapter::CodeMobileAdapter(SocialAdapterParams params, IMultiAdapter& parent, std::optional<std::string> curSn)
    : AbstractSocialAdapter("mscode", std::move(params)), _mobileAdapter(parent) {
    LogCreate();
    // A given name is a fresh choice and is stored for the next start. OfSaved passes none and
    // fills CurSn from the preference itself.
    if (curSn) {
        CurSn = *curSn;
        SetPref(SnKey, CurSn);
    }
    // Building this adapter already counts as a login, so the parent stores "mscode" straight
    // away.
    _isLoggedIn.SetValue(true);
    _mobileAdapter.OnLogin(*this);
    AfterInit();
}

std::unique_ptr<CodeMobileAdapter> CodeMobileAdapter::OfSaved(SocialAdapterParams params, IMultiAdapter& parent) {
    auto adapter = std::make_unique<CodeMobileAdapter>(std::move(params), parent, std::nullopt);
    // Falls back to "ok" when the adapter was saved but its network name was not.
    adapter->CurSn = PrefString(SnKey).value_or("ok");
    return adapter;
}

// Opens no dialog and cannot fail: it repeats the report made by the constructor, which matters
// after a Logout.
foundation::Promise<void> CodeMobileAdapter::Login() {
    _isLoggedIn.SetValue(true);
    _mobileAdapter.OnLogin(*this);
    return foundation::Promise<void>::Resolved();
}

// Two keys are involved: the network name is deleted here, the adapter key by the parent in
// OnLogout.
void CodeMobileAdapter::Logout() {
    DeletePref(SnKey);
    _isLoggedIn.SetValue(false);
    _mobileAdapter.OnLogout(*this);
}

} // namespace game
