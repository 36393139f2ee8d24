/*
 * Decides whether an advert point may show an advert now and which partner entry would serve it. A
 * point is built from a server record and takes later records through Update. Its partner getters
 * walk the entries in order with one shared test, and an entry looks its network up by name in the
 * advertising controller at the time of the call. The availability checks then add the point's own
 * state, such as its opening time and dirty mark, in a mix that depends on the kind of advert.
 */
#include "game/player/UserAdPoint.h"

#include <algorithm>

#include "foundation/tween/TweenEngine.h"
#include "game/ads/IAdvertisingController.h"
#include "game/core/Game.h"
#include "game/core/time/GameTime.h"

namespace game {

UserPartnersPoint::UserPartnersPoint(UserAdPoint* owner, const ServerAdPartner& data)
    : ServerPoint(data.PointId), PartnerName(data.Name), ServAvailable(data.Available), Point(owner) {
    if (data.Reward) {
        // An empty item list leaves RewardItems null, yet the text key and arguments below are
        // still taken, so a reward can be text alone.
        if (!data.Reward->Items.empty()) RewardItems = data.Reward->Items;
        YouGotItemsTextKey = data.Reward->TranslKey;
        YouGotItemsTextArgs = data.Reward->TranslArgs;
    } else {
        // Present but empty: readers can tell an entry without a reward from a reward without
        // items, which stays null.
        RewardItems.emplace();
    }
}

std::string UserPartnersPoint::YouGotItemsText() const {
    if (YouGotItemsTextKey.empty()) return {};
    return Game::Localize(YouGotItemsTextKey, YouGotItemsTextArgs);
}

// Looked up on each call and not kept, so a network registered after this entry was built is still
// found. The pointer belongs to the controller's map.
AbstractMobileAdvertising* UserPartnersPoint::Partner() const {
    if (!Game::Instance()) return nullptr;
    const IAdvertisingController::PartnerMap& partners = Game::AdvertisingController().Partners();
    auto it = partners.find(PartnerName);
    return it == partners.end() ? nullptr : it->second.get();
}

bool UserPartnersPoint::HasPartner() const { return Partner() != nullptr; }

// The common gate of the tests below: the server's permission is checked first, then that the
// network is registered, then that it reports Inited().
AbstractMobileAdvertising* UserPartnersPoint::Usable() const {
    if (!ServAvailable) return nullptr;
    AbstractMobileAdvertising* partner = Partner();
    return partner && partner->Inited() ? partner : nullptr;
}

bool UserPartnersPoint::IsAppOpenPossible() const {
    AbstractMobileAdvertising* p = Usable();
    return p && p->IsAppOpenPossible();
}
bool UserPartnersPoint::IsRewardPossible() const {
    AbstractMobileAdvertising* p = Usable();
    return p && p->IsRewardPossible();
}
// Reads the network's loaded flag as it stands now; IsRewardPossible asks the network's own
// possibility check instead, so the two can differ.
bool UserPartnersPoint::IsRewardAvailable() const {
    AbstractMobileAdvertising* p = Usable();
    return p && p->IsRewardLoadedReactive.Value();
}
bool UserPartnersPoint::IsRewardedInterstitialPossible() const {
    AbstractMobileAdvertising* p = Usable();
    return p && p->IsRewardedInterstitialPossible();
}
bool UserPartnersPoint::IsRewardedInterstitialAvailable() const {
    AbstractMobileAdvertising* p = Usable();
    return p && p->IsRewardedInterstitialLoadedReactive.Value();
}
bool UserPartnersPoint::IsInterstitialAvailable() const {
    AbstractMobileAdvertising* p = Usable();
    return p && p->IsInterstitialLoadedReactive.Value();
}
bool UserPartnersPoint::IsOfferwallAvailable() const {
    AbstractMobileAdvertising* p = Usable();
    return p && p->IsOfferwallLoadedReactive.Value();
}
bool UserPartnersPoint::IsBannerPossible() const {
    AbstractMobileAdvertising* p = Usable();
    return p && p->IsBannerPossible();
}
bool UserPartnersPoint::IsNativeBannerPosible() const {
    AbstractMobileAdvertising* p = Usable();
    return p && p->IsNativeBannerPosible();
}

// The kind is fixed here, since Update does not touch AdvertType. The qualified call names this
// class's Update because an override in a derived class cannot run during construction.
UserAdPoint::UserAdPoint(std::int32_t id, const ServerAd& data) : AdvertType(data.AdvertType), Id(id) {
    UserAdPoint::Update(data);
}

void UserAdPoint::Update(const ServerAd& data) {
    if (data.Time) TimeWhenAvailable = *data.Time;
    // The record keeps no difference between an absent and an empty list: both keep
    // the partners already known.
    if (!data.Partners.empty()) {
        // Clearing destroys the old entries, so a UserPartnersPoint pointer taken earlier must not
        // be used after an update that brings partners.
        Partners.clear();
        for (const ServerAdPartner& partner : data.Partners)
            Partners.push_back(std::make_unique<UserPartnersPoint>(this, partner));
    }
    IsDirty = false;
}

// ofKind stops a point of another kind before any entry is tested. Otherwise the first entry that
// passes wins: with entries A, B and C where only B and C pass, B is returned.
UserPartnersPoint* UserAdPoint::FirstPartner(bool ofKind, Test test) const {
    if (!ofKind) return nullptr;
    for (const auto& partner : Partners)
        if ((partner.get()->*test)()) return partner.get();
    return nullptr;
}

UserPartnersPoint* UserAdPoint::GetAvailableAppOpenPartner() const {
    return FirstPartner(IsAppOpen(), &UserPartnersPoint::IsAppOpenPossible);
}
UserPartnersPoint* UserAdPoint::GetAvailableRewardPartner() const {
    return FirstPartner(IsReward(), &UserPartnersPoint::IsRewardPossible);
}
UserPartnersPoint* UserAdPoint::GetLoadedRewardPartner() const {
    return FirstPartner(IsReward(), &UserPartnersPoint::IsRewardAvailable);
}
UserPartnersPoint* UserAdPoint::GetAvailableOfferwallPartner() const {
    return FirstPartner(IsOfferwall(), &UserPartnersPoint::IsOfferwallAvailable);
}
UserPartnersPoint* UserAdPoint::GetAvailableInterstitialPartner() const {
    return FirstPartner(IsInterstitial(), &UserPartnersPoint::IsInterstitialAvailable);
}
UserPartnersPoint* UserAdPoint::GetAvailableRewardedInterstitialPartner() const {
    return FirstPartner(IsRewardedInterstitial(), &UserPartnersPoint::IsRewardedInterstitialPossible);
}
UserPartnersPoint* UserAdPoint::GetLoadedRewardedInterstitialPartner() const {
    return FirstPartner(IsRewardedInterstitial(), &UserPartnersPoint::IsRewardedInterstitialAvailable);
}
UserPartnersPoint* UserAdPoint::GetAvailableBannerPartner() const {
    return FirstPartner(IsBanner(), &UserPartnersPoint::IsBannerPossible);
}
UserPartnersPoint* UserAdPoint::GetAvailableNativeBannerPartner() const {
    return FirstPartner(IsNativeBanner(), &UserPartnersPoint::IsNativeBannerPosible);
}

bool UserAdPoint::IsAvailableAppOpen() const {
    return GetAvailableAppOpenPartner() && !IsDirty && !IsDislined;
}
bool UserAdPoint::IsAvailableReward() const {
    return IsAvailableByTime() && GetAvailableRewardPartner() && !IsDirty && !IsDislined;
}
bool UserAdPoint::IsLoadedReward() const {
    return IsAvailableByTime() && GetLoadedRewardPartner() && !IsDirty && !IsDislined;
}
bool UserAdPoint::IsAvailableRewardedInterstitial() const {
    return IsAvailableByTime() && GetAvailableRewardedInterstitialPartner() && !IsDirty && !IsDislined;
}
bool UserAdPoint::IsLoadedRewardedInterstitial() const {
    return IsAvailableByTime() && GetLoadedRewardedInterstitialPartner() && !IsDirty && !IsDislined;
}
bool UserAdPoint::IsAvailableInterstitial() const {
    return IsAvailableByTime() && GetAvailableInterstitialPartner();
}
bool UserAdPoint::IsAvailableBanner() const {
    return IsAvailableByTime() && GetAvailableBannerPartner() && !IsDirty;
}
bool UserAdPoint::IsAvailableNativeBanner() const { return GetAvailableNativeBannerPartner() != nullptr; }

// Widened to 64 bits before the subtraction and held at zero from below. With TimeWhenAvailable
// 1000, a clock of 940 gives 60 and one of 1030 gives 0, which IsAvailableByTime takes as open.
std::int64_t UserAdPoint::GetTimeLeftToAvailable() const {
    return std::max<std::int64_t>(0, std::int64_t{TimeWhenAvailable} - GameTime::Now());
}

UserPartnersPoint* UserAdPoint::GetPartner(const std::string& name) const {
    for (const auto& partner : Partners)
        if (partner->PartnerName == name) return partner.get();
    return nullptr;
}

// Points of other kinds are left as they are. The entry comes from the kind's own getter, so the
// timeout is that of the network that would serve next.
void UserAdPoint::DislinePoint() {
    if (IsReward()) DislineFor(GetAvailableRewardPartner());
    else if (IsInterstitial()) DislineFor(GetAvailableInterstitialPartner());
    else if (IsRewardedInterstitial()) DislineFor(GetAvailableRewardedInterstitialPartner());
}

void UserAdPoint::DislineFor(const UserPartnersPoint* partner) {
    IsDislined = true;
    // Without a passing entry the point stays disabled for the default 600 seconds.
    AbstractMobileAdvertising* network = partner ? partner->Partner() : nullptr;
    const std::int32_t seconds = network ? network->LoadingDislineTimeout() : DEFAULT_DISLINE_SECONDS;
    // Real time: a slowed or paused game must not keep the point disabled longer.
    foundation::TweenEngine::Default()
        .DelayedCall(static_cast<float>(seconds), [this] { IsDislined = false; }, true)
        .SetLink(_lifetime.Handle());
}

} // namespace game
