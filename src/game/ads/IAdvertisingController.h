#pragma once

#include <cstdint>
#include <functional>

#include "foundation/promise/Promise.h"
#include "game/net/BaseApiRequest.h"

namespace game {

struct IronSourceServerSegment;

/// An advert placement of the player (its point id).
using UserAdType = std::int32_t;


/// The player's ad point of a placement as far as a rewarded-advert button follows it.
struct AdPointState {
    bool Exists = false;
    bool IsAvailableReward = false;
    bool IsLoadedReward = false;
};

/// The advertising controller (`Game.AdvertisingController`, made once by `Init`), as far
/// as the application core calls it. The advertising subsystem implements it.
class IAdvertisingController {
public:
    virtual ~IAdvertisingController() = default;
    /// Destroys every advertising partner at once and forgets them.
    virtual void DestroyPartners() = 0;
    /// `MediationAdvertising.UpdateSegment`: hands the server's player segment to the
    /// mediation network.
    virtual void UpdateSegment(const IronSourceServerSegment& segment) = 0;
    /// The player's ad point of `point` (`UserAds.GetUserAdPoint`).
    virtual AdPointState GetAdPointState(UserAdType point) const = 0;
    /// Shows the point's rewarded advert: `onDone` after a finished one, else `onFail`.
    virtual void ShowAdPoint(UserAdType point, std::function<void(const AdOptions&)> onDone,
                             std::function<void()> onFail) = 0;
    /// A rewarded advert for the placement is loaded and can be shown.
    virtual bool IsRewardAvailable(UserAdType point) const = 0;
};

/// The advertising consent controller (`Game.ConsentController`).
class IConsentController {
public:
    virtual ~IConsentController() = default;
    /// Asks for the user's consent (showing its form when required) and resolves when done.
    virtual foundation::Promise<void> GatherConsent() = 0;
};

/// No partners: no ad point exists and every advert fails.
class AdvertisingControllerHeadless : public IAdvertisingController {
public:
    void DestroyPartners() override {}
    void UpdateSegment(const IronSourceServerSegment&) override {}
    AdPointState GetAdPointState(UserAdType) const override { return {}; }
    void ShowAdPoint(UserAdType, std::function<void(const AdOptions&)>, std::function<void()> onFail) override {
        if (onFail) onFail();
    }
    bool IsRewardAvailable(UserAdType) const override { return false; }
};

/// Nothing to ask: resolves at once.
class ConsentControllerHeadless : public IConsentController {
public:
    foundation::Promise<void> GatherConsent() override { return foundation::Promise<void>::Resolved(); }
};

} // namespace game
