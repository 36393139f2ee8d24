#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/platform/adapters/AbstractSocialAdapter.h"
#include "sdk/signin/AppleSignIn.h"
#include "sdk/signin/GsiSignIn.h"
#include "sdk/signin/VkSdk.h"

namespace game {

class AbstractSocialAdapter;

/// What a child sign-in adapter tells its parent.
class IMultiAdapter {
public:
    virtual ~IMultiAdapter() = default;
    virtual void OnLogin(AbstractSocialAdapter& adapter) = 0;
    virtual void OnLogout(AbstractSocialAdapter& adapter) = 0;
};

/// The sign-in services of the process (each made on first use; tests replace them).
struct MobileSignInServices {
    static std::shared_ptr<sdk::signin::IVkSdk>& Vk();
    static std::shared_ptr<sdk::signin::IGsiService>& Gsi();
    static std::shared_ptr<sdk::signin::IAppleSignIn>& Apple();
    /// Back to fresh stand-ins.
    static void Reset();
};

/// The adapter of the store builds: one child sign-in adapter chosen by the saved
/// "adapter" preference, and one logged-in flag for the whole process.
class MobileAdapter : public AbstractSocialAdapter, public IMultiAdapter {
public:
    static constexpr const char* AdapterKey = "adapter";
    /// Shared by every mobile adapter; survives reloads.
    static foundation::ReactiveProperty<bool>& IS_LOGGED();

    explicit MobileAdapter(SocialAdapterParams params);
    ~MobileAdapter() override;

    std::string TAG() const override { return "[MobileAdapter] "; }
    std::string SN() const override { return _child ? _child->SN() : AbstractSocialAdapter::SN(); }
    std::optional<std::string> AccessToken() const override { return _child ? _child->AccessToken() : std::nullopt; }
    bool IsMobile() const override { return true; }
    const foundation::ReactiveProperty<bool>& IsLoggedIn() const override { return IS_LOGGED(); }

    foundation::Promise<void> Login() override;
    void Logout() override;
    foundation::Promise<std::vector<SocialProfile>> GetFriends(int curPage) override;
    foundation::Promise<std::vector<SocialProfile>> GetAppFriends() override;
    foundation::Promise<SocialProfile> GetProfile() override;
    foundation::Promise<void> Share(const std::string& link) override;
    bool IsShareAvailable() const override { return _child && _child->IsShareAvailable(); }
    void Free() override;
    /// Swaps the child for the network code ("vk", "apple", "gsi", "ok", "mm"); an unknown
    /// code is rejected and changes nothing.
    foundation::Promise<AbstractSocialAdapter*> ChangeAdapter(const std::string& sn) override;

    void OnLogin(AbstractSocialAdapter& adapter) override;
    void OnLogout(AbstractSocialAdapter& adapter) override;
    void CheckLogged(AbstractSocialAdapter& adapter);

    AbstractSocialAdapter* ChildAdapter() const { return _child.get(); }
    AbstractSocialAdapter* Child() const { return _child.get(); }

private:
    void CreateAdapter();
    std::unique_ptr<AbstractSocialAdapter> _child;
};

/// VK through the VK SDK (one SDK object for the process).
class VKMobileAdapter : public AbstractSocialAdapter {
public:
    static constexpr const char* FIELDS = "first_name,last_name,sex,photo_medium_rec,photo_rec,photo_big,bdate";
    VKMobileAdapter(SocialAdapterParams params, IMultiAdapter& parent);
    ~VKMobileAdapter() override;
    std::string TAG() const override { return "[VKMobileAdapter] "; }
    bool IsMobile() const override { return true; }
    std::optional<std::string> AccessToken() const override;
    int MaxCountFriendsFromNetwork() const override { return 500; }
    foundation::Promise<void> Login() override;
    void Logout() override;
    foundation::Promise<std::vector<SocialProfile>> GetFriends(int curPage) override;
    foundation::Promise<std::vector<SocialProfile>> GetAppFriends() override;
    foundation::Promise<SocialProfile> GetProfile() override;

    /// Profiles of a VK answer; none after an error, empty without a "response" list.
    static std::optional<std::vector<SocialProfile>> ParseProfiles(const std::optional<std::string>& answer,
                                                                   const std::optional<std::string>& error);

private:
    void Init();
    void RemoveListeners();
    sdk::signin::IVkSdk& Sdk() const { return *_sdk; }
    IMultiAdapter& _mobileAdapter;
    std::shared_ptr<sdk::signin::IVkSdk> _sdk;
    std::vector<int> _listeners;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

/// The Google sign-in service. Its completion comes on a worker thread and is handled on
/// the main thread.
class GSIMobileAdapter : public AbstractSocialAdapter {
public:
    GSIMobileAdapter(SocialAdapterParams params, IMultiAdapter& parent);
    ~GSIMobileAdapter() override;
    static std::unique_ptr<GSIMobileAdapter> OfSaved(SocialAdapterParams params, IMultiAdapter& parent);
    std::string TAG() const override { return "[GSIMobileAdapter] "; }
    /// The signed-in user's identity token, which the server can verify (a bare user id
    /// proves nothing); none until a sign-in of this adapter.
    std::optional<std::string> AccessToken() const override;
    foundation::Promise<void> Login() override;
    void Logout() override;
    foundation::Promise<std::vector<SocialProfile>> GetAppFriends() override {
        return foundation::Promise<std::vector<SocialProfile>>::Resolved({});
    }
    foundation::Promise<SocialProfile> GetProfile() override;
    bool IsShareAvailable() const override { return false; }
    /// Not available: rejected, as the base does.
    foundation::Promise<void> Share(const std::string& link) override;

private:
    void Init();
    void ForceConnect();
    void OnSignIn(const sdk::signin::GsiSignInTask& task, foundation::Promise<void> done);
    IMultiAdapter& _mobileAdapter;
    std::shared_ptr<sdk::signin::IGsiService> _service;
    std::optional<sdk::signin::GsiUser> _googleSignInUser;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

/// Sign in with Apple.
class AppleMobileAdapter : public AbstractSocialAdapter {
public:
    AppleMobileAdapter(SocialAdapterParams params, IMultiAdapter& parent);
    ~AppleMobileAdapter() override;
    static std::unique_ptr<AppleMobileAdapter> OfSaved(SocialAdapterParams params, IMultiAdapter& parent);
    std::string TAG() const override { return "[AppleMobileAdapter] "; }
    bool IsMobile() const override { return true; }
    std::optional<std::string> AccessToken() const override;
    foundation::Promise<void> Login() override;
    void Logout() override;
    foundation::Promise<SocialProfile> GetProfile() override;

private:
    IMultiAdapter& _mobileAdapter;
    std::shared_ptr<sdk::signin::IAppleSignIn> _siwa;
    std::optional<sdk::signin::AppleUserInfo> _userInfo;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

/// OK and MM accounts: no SDK on the device, so nothing proves the account; only the
/// logged-in flag follows it.
class CodeMobileAdapter : public AbstractSocialAdapter {
public:
    /// The first letter is the Cyrillic small es.
    static constexpr const char* SnKey = "\xd1\x81ode_mobile_adapter_sn";
    CodeMobileAdapter(SocialAdapterParams params, IMultiAdapter& parent, std::optional<std::string> curSn);
    static std::unique_ptr<CodeMobileAdapter> OfSaved(SocialAdapterParams params, IMultiAdapter& parent);
    std::string TAG() const override { return "[CodeMobileAdapter] "; }
    bool IsMobile() const override { return true; }
    foundation::Promise<void> Login() override;
    void Logout() override;

    std::string CurSn;

private:
    IMultiAdapter& _mobileAdapter;
};

} // namespace game
