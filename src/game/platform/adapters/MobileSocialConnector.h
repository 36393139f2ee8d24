#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "foundation/fields/Json.h"
#include "foundation/promise/Promise.h"
#include "game/net/operations/SocialAccountOperations.h"
#include "game/platform/adapters/AbstractSocialAdapter.h"

namespace game {

class AbstractWindow;

/// Links the player's account to a social network or sign-in account (or unlinks it):
/// logs the mobile adapter in or out, asks the server who the social user is, keeps a
/// name for a player without one and restarts the game in process. Also keeps the advert
/// profile the server reports. Main thread only.
class MobileSocialConnector {
public:
    using Json = foundation::fields::Json;

    /// `needSn`: "vk", "gsi", "apple", "ok" or "mm". Resolved once the restart has begun;
    /// rejected (the adapter logged out, no restart) when a step fails.
    foundation::Promise<void> Connect(const std::string& needSn);
    foundation::Promise<void> Disconnect();

    /// The server's "profiles" (network code to social user): the first entry is kept.
    static void UpdateAdvertProfile(const Json& profiles);
    static foundation::Promise<void> CheckAdvertProfile() { return foundation::Promise<void>::Resolved(); }
    static const std::optional<std::pair<std::string, SNUserInfo>>& ServerAdvertProfile();
    /// A connect chain exists and is still pending.
    static bool IsLoading();
    /// Opens the connected window for the network (after the restart); none when refused.
    static AbstractWindow* OpenConnectedWindow(const std::string& needSn);

    /// Connecting a network that needs no server lookup ("ok", "mm").
    bool IsLocal() const { return *_isLocal; }
    const std::string& NeedSn() const { return _needSn; }

private:
    static foundation::Promise<std::optional<SNUserInfo>> GetUserFromSocialNetwork(const std::string& needSn, bool isLocal);
    static foundation::Promise<std::optional<SocialProfile>> LoadUserInfoFromSocialNetwork(bool isLocal);
    static foundation::Promise<void> SaveNameAndAvatarBeforeReload(const std::optional<SocialProfile>& profile);

    std::string _needSn;
    std::shared_ptr<bool> _isLocal = std::make_shared<bool>(false);
};

} // namespace game
