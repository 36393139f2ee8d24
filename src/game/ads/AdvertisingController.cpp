/*
 * Keeps the advertising partners by name and runs advert views for the player's ad points. A view
 * starts from a point id or a partner entry; the partner behind the entry shows the advert and
 * answers through callbacks. On completion the point is marked dirty and the caller gets AdOptions
 * with the advert's and the partner's point ids. A view that cannot start or ends without
 * completing leads to a fail callback, a short text or a rejected promise, depending on the method
 * used. UpdatePartner creates partners on first use, and the controller destroys them with itself.
 */
#include "game/ads/AdvertisingController.h"

#include <stdexcept>
#include <utility>

#include "game/ads/partners/AdmobAdvertising.h"
#include "game/ads/partners/IronSourceAdvertising.h"
#include "game/ads/partners/SocialAdvertising.h"
#include "game/core/Game.h"
#include "game/core/events/EventController.h"
#include "game/core/events/GameEvents.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/time/GameTime.h"
#include "game/core/util/Utils.h"
#include "game/hud/IHudController.h"
#include "game/player/UserAdPoint.h"
#include "game/player/UserAds.h"
#include "game/player/UserData.h"
#include "game/ui/DropController.h"
#include "game/ui/InfoWindow.h"

namespace game {

namespace {

// For the debug log; an id missing from the table is printed as its plain number.
std::string PointName(UserAdType point) {
    static const std::map<UserAdType, const char*> names = {
        {UserAdTypes::NONE, "NONE"},
        {UserAdTypes::AD_MONEY1, "AD_MONEY1"},
        {UserAdTypes::AD_MONEY2, "AD_MONEY2"},
        {UserAdTypes::AD_MONEY3, "AD_MONEY3"},
        {UserAdTypes::AD_SPECIAL1, "AD_SPECIAL1"},
        {UserAdTypes::AD_SPECIAL2, "AD_SPECIAL2"},
        {UserAdTypes::AD_SPECIAL3, "AD_SPECIAL3"},
        {UserAdTypes::AD_SPECIAL4, "AD_SPECIAL4"},
        {UserAdTypes::AD_SPECIAL5, "AD_SPECIAL5"},
        {UserAdTypes::AD_SPECIAL7, "AD_SPECIAL7"},
        {UserAdTypes::QUEST_REWARD_DOUBLE, "QUEST_REWARD_DOUBLE"},
        {UserAdTypes::AD_BOOST_SPEEDUP, "AD_BOOST_SPEEDUP"},
        {UserAdTypes::AD_INTERSTITIAL, "AD_INTERSTITIAL"},
        {UserAdTypes::AD_BANNER, "AD_BANNER"},
        {UserAdTypes::AD_BOOST_CATCH, "AD_BOOST_CATCH"},
        {UserAdTypes::AD_BOOST_XP, "AD_BOOST_XP"},
        {UserAdTypes::AD_BOOST_MONEY1, "AD_BOOST_MONEY1"},
        {UserAdTypes::FACTORY_REWARD_DOUBLE, "FACTORY_REWARD_DOUBLE"},
        {UserAdTypes::DAILY_QUEST_DOUBLE, "DAILY_QUEST_DOUBLE"},
        {UserAdTypes::UNIT_QUEST_DOUBLE, "UNIT_QUEST_DOUBLE"},
        {UserAdTypes::AD_APP_OPEN, "AD_APP_OPEN"},
        {UserAdTypes::AD_NATIVE_BANNER_UPGRADES, "AD_NATIVE_BANNER_UPGRADES"},
        {UserAdTypes::AD_NATIVE_BANNER_UPGRADE_MARKET, "AD_NATIVE_BANNER_UPGRADE_MARKET"},
        {UserAdTypes::AD_NATIVE_BANNER_BOT_SHOP, "AD_NATIVE_BANNER_BOT_SHOP"},
        {UserAdTypes::AD_NATIVE_BANNER_FACTORY_1, "AD_NATIVE_BANNER_FACTORY_1"},
        {UserAdTypes::AD_NATIVE_BANNER_FACTORY_3, "AD_NATIVE_BANNER_FACTORY_3"},
        {UserAdTypes::AD_NATIVE_BANNER_FACTORY_4, "AD_NATIVE_BANNER_FACTORY_4"},
        {UserAdTypes::AD_NATIVE_BANNER_DAILY_QUESTS, "AD_NATIVE_BANNER_DAILY_QUESTS"},
        {UserAdTypes::AD_NATIVE_BANNER_BANK, "AD_NATIVE_BANNER_BANK"},
        {UserAdTypes::AD_NATIVE_BANNER_SHIP_QUEST, "AD_NATIVE_BANNER_SHIP_QUEST"},
        {UserAdTypes::AD_NATIVE_BANNER_SHIP_CHILD_QUEST, "AD_NATIVE_BANNER_SHIP_CHILD_QUEST"},
        {UserAdTypes::AD_UNIVERSAL_SERVER_POINT, "AD_UNIVERSAL_SERVER_POINT"},
    };
    auto it = names.find(point);
    return it == names.end() ? std::to_string(point) : it->second;
}

AbstractMobileAdvertising* PartnerOf(const UserPartnersPoint* entry) { return entry ? entry->Partner() : nullptr; }

// An empty map becomes nullopt, so the options carry no advert parameters rather than an empty
// set.
std::optional<AdvertParams> ParamsOrNone(const AdvertParams& params) {
    if (params.empty()) return std::nullopt;
    return params;
}

} // namespace

AdOptions AdOptions::Of(std::int32_t advertId, std::int32_t partnerPointId,
                        std::optional<std::map<std::string, foundation::fields::Json>> advertParams) {
    AdOptions options;
    options.Adp_id = advertId;
    options.PartnerAdp_id = partnerPointId;
    // Read when the options are built, which in this file is on completion of the view; narrowed
    // to 32 bits, and 0 without a game instance.
    options.Stm = Game::Instance() ? static_cast<std::int32_t>(Game::AdvertisingController().StartAdvTime()) : 0;
    options.Tp = 1;
    options.AdvertParams = std::move(advertParams);
    return options;
}

void IAdvertisingController::OnEmptyVideo() {
    InfoWindow* window = InfoWindow::Of(Game::Localize("attention"), Game::Localize("no_reward_text"));
    if (!window) return;
    window->AddButton(ButtonTemplateKind::GreenSquareButtonWithText, Game::Localize("ok"), nullptr, [] {}, true);
    window->FinishAddingButtons();
}

// The name is a static of UserAdPartner, so creating a controller sets it for the whole process.
AdvertisingController::AdvertisingController() { UserAdPartner::MobileAdsPartnerName = AdmobAdvertising::NAME; }

AdvertisingController::~AdvertisingController() { DestroyPartners(); }

// Looks the point up afresh in the current player's data, and gives null while there is no player
// or no advert data. The pointer belongs to that data, so callbacks call this again instead of
// keeping it.
UserAdPoint* AdvertisingController::GetPoint(UserAdType point) {
    UserData* user = UserData::Current();
    UserAds* ads = user ? user->Ads() : nullptr;
    return ads ? ads->GetUserAdPoint(point) : nullptr;
}

std::shared_ptr<AbstractMobileAdvertising> AdvertisingController::AddAdmob() {
    // One Admob instance at a time: while one is alive this gives null, and UpdatePartner then
    // registers nothing.
    if (AdmobAdvertising::LiveCount() > 0) return nullptr;
    return std::make_shared<AdmobAdvertising>();
}

std::shared_ptr<AbstractMobileAdvertising> AdvertisingController::AddIronSource() {
    return std::make_shared<IronSourceAdvertising>();
}

void AdvertisingController::UpdateSegment(const IronSourceServerSegment& segment) {
    IronSourceAdvertising::UpdateSegment(&segment);
}

void AdvertisingController::RegisterPartner(const std::string& name, std::shared_ptr<AbstractMobileAdvertising> partner) {
    // A null partner is ignored, so whatever is registered under the name stays.
    if (partner) _partners[name] = std::move(partner);
}

// Feeds settings to the named partner, creating it the first time: a first update for IRON_SOURCE
// makes the partner, a second one reaches the same object. Names other than the two known here go
// to MakeBuildPartner, and if that gives null the data is dropped.
void AdvertisingController::UpdatePartner(const std::string& name, const std::map<std::string, std::string>& data) {
    std::shared_ptr<AbstractMobileAdvertising> partner;
    auto it = _partners.find(name);
    if (it != _partners.end()) partner = it->second;
    else if (name == ADMOB) partner = AddAdmob();
    else if (name == IRON_SOURCE) partner = AddIronSource();
    else partner = MakeBuildPartner(name);
    if (!partner) return;
    // A new partner gets its data before it enters the map, so lookups by name do not find it
    // unconfigured.
    partner->UpdateData(data);
    partner->UpdateServerSettings(&data);
    _partners[name] = std::move(partner);
}

void AdvertisingController::DestroyPartners() {
    // Destroyed here and now even when someone else still holds a partner.
    PartnerMap partners = std::move(_partners);
    // The map is emptied before the first Destroy, so a call back into the controller meanwhile
    // finds no half-destroyed partner. A moved-from map has no promised content, hence the
    // explicit clear.
    _partners.clear();
    for (auto& [name, partner] : partners)
        if (partner) partner->Destroy();
}

AdPointState AdvertisingController::GetAdPointState(UserAdType point) const {
    UserAdPoint* p = GetPoint(point);
    // An unknown point gives the default state, while a known one has the first member set to
    // true.
    if (!p) return {};
    return {true, p->IsAvailableReward(), p->IsLoadedReward()};
}

bool AdvertisingController::IsAdShowing() const {
    for (const auto& [name, partner] : _partners)
        if (partner && partner->IsAdShowing()) return true;
    return false;
}

void AdvertisingController::SetViewTime() { _startAdvTime = GameTime::Now(); }

// Chooses a partner entry by the point's kind and starts the matching view. Without a point, an
// entry or an available advert, onFail runs before this method returns, so callers must be ready
// for it at once.
void AdvertisingController::ShowAdPoint(UserAdType type, std::function<void(const AdOptions&)> onComplete,
                                        std::function<void()> onFail) {
    UserAdPoint* point = GetPoint(type);
    GameLogger::debug(std::string(TAG) + "Point request " + PointName(type));
    if (!point) {
        if (onFail) onFail();
        GameLogger::debug(std::string(TAG) + "Fail, no point " + PointName(type));
        return;
    }
    UserPartnersPoint* entry = nullptr;
    if (point->IsInterstitial()) entry = point->GetAvailableInterstitialPartner();
    if (point->IsReward()) entry = point->GetAvailableRewardPartner();
    if (point->IsRewardedInterstitial()) entry = point->GetAvailableRewardedInterstitialPartner();
    if (!entry) {
        if (onFail) onFail();
        GameLogger::debug(std::string(TAG) + "Fail, no partner at " + PointName(type));
        return;
    }
    AbstractMobileAdvertising* partner = entry->Partner();
    // The point and entry live in the player's model, which a refresh may replace
    // during the view: the completion keeps their ids only.
    const std::int32_t serverPoint = entry->ServerPoint;
    // Looks the point up by id again, since it may be gone by now; the caller still gets its
    // options then. The point is marked dirty first, so onComplete already runs against the marked
    // point.
    auto complete = [type, serverPoint, onComplete](std::optional<AdvertParams> params) {
        if (UserAdPoint* p = GetPoint(type)) p->SetDirty();
        if (onComplete) onComplete(AdOptions::Of(type, serverPoint, std::move(params)));
    };
    auto fail = [onFail] {
        if (onFail) onFail();
    };
    if (point->IsReward() && entry->IsRewardAvailable()) {
        // The partner gets the id of the entry's own point, or the requested one when the entry
        // has none.
        const bool started = partner->ShowRewardAd(
            entry->Point ? entry->Point->Id : type, [complete](const AdvertParams& params) { complete(ParamsOrNone(params)); },
            fail);
        // A refused start calls nothing in the partner; the caller's flow must still end.
        if (!started) fail();
        return;
    }
    if (point->IsRewardedInterstitial() && entry->IsRewardedInterstitialAvailable()) {
        // Whatever parameters the partner reports for this kind are dropped, so the options are
        // built without any.
        partner->ShowRewardedInterstitialAd(
            entry->Point ? entry->Point->Id : type, [complete](const AdvertParams&) { complete(std::nullopt); }, fail);
        return;
    }
    if (point->IsInterstitial() && entry->IsInterstitialAvailable()) {
        partner->ShowInterstitial(
            entry->Point ? entry->Point->Id : type, [complete](const AdvertParams& params) { complete(ParamsOrNone(params)); },
            fail);
        return;
    }
    // Reached when the point has an entry but none of the branches above could use it; the word
    // only tells the log which kind was wanted.
    const char* word = point->IsReward() ? "rwrd" : point->IsRewardedInterstitial() ? "rwrd_int" : "intr";
    GameLogger::debug(std::string(TAG) + "Fail, no available partner of type: \"" + word + "\" ");
    fail();
}

// Starts a reward view on a given entry and is shared by the ShowAdvertising and ShowAdPromise
// methods. False means that no view started: with no partner the text is shown and neither
// callback runs, and otherwise it is the partner's own refusal. Availability is left to the
// callers, which check it first.
bool AdvertisingController::ShowReward(const UserPartnersPoint* entry, UserAdType point,
                                       std::function<void(const AdOptions&)> onComplete, std::function<void()> onClosed) {
    AbstractMobileAdvertising* partner = PartnerOf(entry);
    if (!partner) {
        DropText();
        return false;
    }
    // Copied out now, because the entry may no longer exist when the view completes.
    const std::int32_t serverPoint = entry->ServerPoint;
    auto close = [onClosed] {
        // The failed status is announced before the caller's onClosed runs.
        EventController::TriggerEvent(GameEvents::UserAdsWatchStatusUpdate(AdUpdateStatus::Failed));
        if (onClosed) onClosed();
    };
    return partner->ShowRewardAd(
        point,
        [point, serverPoint, onComplete](const AdvertParams& params) {
            if (UserAdPoint* p = GetPoint(point)) p->SetDirty();
            if (onComplete) onComplete(AdOptions::Of(point, serverPoint, ParamsOrNone(params)));
        },
        close);
}

void AdvertisingController::ShowAdvertising(UserAdType point, std::function<void(const AdOptions&)> onComplete,
                                            std::function<void()> onClosed) {
    UserAdPoint* p = GetPoint(point);
    const UserPartnersPoint* entry = p ? p->GetAvailableRewardPartner() : nullptr;
    // With nothing to show the player only gets the text, and neither callback is called.
    if (!entry || !IsRewardAvailable(point)) {
        DropText();
        return;
    }
    ShowReward(entry, point, std::move(onComplete), std::move(onClosed));
}

void AdvertisingController::ShowAdvertising(const UserPartnersPoint* entry, std::function<void(const AdOptions&)> onComplete,
                                            std::function<void()> onClosed) {
    if (!entry || !entry->Point) {
        DropText();
        return;
    }
    // Availability is asked by point id, so it is judged on the partner the point offers now,
    // while the view itself uses the entry passed in.
    const UserAdType point = entry->Point->Id;
    if (!IsRewardAvailable(point)) {
        DropText();
        return;
    }
    ShowReward(entry, point, std::move(onComplete), std::move(onClosed));
}

namespace {

/// Settles `promise` with the options, or rejects it one frame after the view ended
/// without them (or could not start).
struct PromiseSides {
    // The callbacks capture copies of it, so they can settle the caller's promise after this
    // struct is gone.
    foundation::Promise<AdOptions> promise;
    std::function<void(const AdOptions&)> Complete() const {
        return [promise = promise](const AdOptions& options) mutable { promise.TryResolve(options); };
    }
    std::function<void()> Close() const {
        return [promise = promise] {
            // The wait lets a caller attach to the promise before it is rejected, even when the
            // view could not start. It also lets a completion that arrives right after the close
            // settle the promise first.
            Utils::NextFrame(1).Then([promise]() mutable {
                promise.TryReject(std::make_exception_ptr(std::runtime_error("advert closed without reward")));
            });
        };
    }
};

} // namespace

// The caller always gets a promise, also when nothing can be shown: that case shows the text and
// rejects a frame later.
foundation::Promise<AdOptions> AdvertisingController::ShowAdPromise(UserAdType point) {
    PromiseSides sides;
    UserAdPoint* p = GetPoint(point);
    const UserPartnersPoint* entry = p ? p->GetAvailableRewardPartner() : nullptr;
    if (!entry || !IsRewardAvailable(point)) {
        DropText();
        // Builds the close callback and runs it at once.
        sides.Close()();
        return sides.promise;
    }
    // The availability asked above also counts an advert still loading, which the
    // partner refuses: that ends as a view without reward.
    if (!ShowReward(entry, point, sides.Complete(), sides.Close())) sides.Close()();
    return sides.promise;
}

foundation::Promise<AdOptions> AdvertisingController::ShowAdPromise(const UserPartnersPoint* entry) {
    PromiseSides sides;
    if (!entry || !entry->Point || !IsRewardAvailable(entry->Point->Id)) {
        DropText();
        sides.Close()();
        return sides.promise;
    }
    // A partner that refuses to start calls nothing itself, so the promise is rejected from here.
    if (!ShowReward(entry, entry->Point->Id, sides.Complete(), sides.Close())) sides.Close()();
    return sides.promise;
}

// Needs both the player's advert data and a partner that can show a reward now. The false passed
// on is the looser question, which also counts an advert that is still loading, so true here does
// not promise that a view will start.
bool AdvertisingController::IsRewardAvailable(UserAdType point) const {
    if (!UserData::Current() || !UserData::Current()->Ads()) return false;
    if (!UserAds::IsRewardAdAvailable(point, false)) return false;
    UserAdPoint* p = GetPoint(point);
    AbstractMobileAdvertising* partner = PartnerOf(p ? p->GetAvailableRewardPartner() : nullptr);
    return partner && partner->IsRewardPossible();
}

bool AdvertisingController::IsRewardedInterstitialLoaded(UserAdType point) const {
    if (!UserData::Current() || !UserData::Current()->Ads()) return false;
    // Unlike IsRewardAvailable this passes true, the stricter question.
    if (!UserAds::IsRewardedInterstitialAdAvailable(point, true)) return false;
    UserAdPoint* p = GetPoint(point);
    AbstractMobileAdvertising* partner = PartnerOf(p ? p->GetAvailableRewardedInterstitialPartner() : nullptr);
    return partner && partner->IsRewardedInterstitialPossible();
}

// The first matching kind decides, in the order reward, rewarded interstitial, interstitial; a
// point of no known kind is never available.
bool AdvertisingController::IsAdvertAvailable(UserAdType point) const {
    UserAdPoint* p = GetPoint(point);
    if (!p) return false;
    if (p->IsReward()) return IsRewardAvailable(point);
    if (p->IsRewardedInterstitial()) return IsRewardedInterstitialLoaded(point);
    if (p->IsInterstitial()) {
        UserPartnersPoint* entry = p->GetAvailableInterstitialPartner();
        return entry && entry->IsInterstitialAvailable();
    }
    return false;
}

// Adds the stricter question to the usual check, so an advert that is still loading does not count
// here.
bool AdvertisingController::IsBankPackAdvAvailable(UserAdType point) const {
    return IsRewardAvailable(point) && UserAds::IsRewardAdAvailable(point, true);
}

// Null when nothing is registered under that name or when the object there is of another class,
// which RegisterPartner allows. The map keeps ownership, so the pointer should not be stored.
AdmobAdvertising* AdvertisingController::GetAdMob() const {
    auto it = _partners.find(ADMOB);
    return it == _partners.end() ? nullptr : dynamic_cast<AdmobAdvertising*>(it->second.get());
}

void AdvertisingController::DropText() {
    // Game::HUD is asked only once a game instance exists; without one, or without a drop
    // controller, no text appears.
    if (!Game::Instance()) return;
    if (DropController* drop = Game::HUD().DropController()) drop->DropText(Game::Localize("no_reward_text"));
}

} // namespace game
