/*
 * Decides whether the player gets an interstitial and carries the advert through to its report to
 * the server. A chance enters through `ShowAdWithWindow`, which checks three gates and then either
 * opens the no-ads window or hands over to `ShowAd`. That method plays the advert, marks it as
 * shown, sends the report and settles its promise. The process-wide `WasInterstitialShown` flag
 * ties the two together. Separately, the offer listens to bank purchases from `OnCreate` until
 * `OnRemove` and ends itself when a bought item closes it.
 */
#include "game/player/UserOfferNoAds.h"

#include <sstream>

#include "game/ads/IAdvertisingController.h"
#include "game/core/Game.h"
#include "game/core/Locker.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/time/GameTime.h"
#include "game/core/util/Utils.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Settings.h"
#include "game/net/operations/ItemOperations.h"
#include "game/player/IServerDataUpdater.h"
#include "game/player/MetaPayments.h"
#include "game/player/UserBank.h"
#include "game/player/UserData.h"
#include "game/player/UserOffers.h"
#include "game/player/UserSettings.h"
#include "game/services/IMobileServiceProvider.h"
#include "game/services/IServiceProvider.h"
#include "game/ui/IWindowsController.h"

namespace game {

namespace {

const Settings* StaticSettings() {
    return Game::Instance() ? Game::Static().Settings() : nullptr;
}

std::string Text(bool value) { return value ? "True" : "False"; }
std::string Text(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Holds the lock for one frame, then releases it and runs `then`. The game is looked up again
// inside the callback because it may have gone in between; `then` runs even so, and therefore has
// to check for a game itself.
void LockOneFrame(std::function<void()> then) {
    game::Locker* locker = Game::Instance() ? Game::Locker() : nullptr;
    if (locker) locker->Lock(UserOfferNoAds::LOCK);
    Utils::NextFrame(1).Finally([then = std::move(then)] {
        if (game::Locker* now = Game::Instance() ? Game::Locker() : nullptr) now->Unlock(UserOfferNoAds::LOCK);
        then();
    });
}

} // namespace

UserOfferNoAds::~UserOfferNoAds() { _buySubscription.Dispose(); }

void UserOfferNoAds::Update(const Json& record) {
    UserOffer::Update(record);
    ServerOfferNoAds data;
    // The base class has already taken the record here. A record without a bank position keeps the
    // item set earlier, while an id the bank does not know, or a missing bank, resets it to null.
    if (!record.is_object() || !foundation::fields::FromJson(record, data) || !data.BankPosition) return;
    UserData* user = UserData::Current();
    IUserBank* bank = user ? user->Bank() : nullptr;
    BankPosition = bank ? bank->GetById(*data.BankPosition) : nullptr;
}

void UserOfferNoAds::ShowMainWindow(const Json*) {
    if (Game::Instance()) Game::Windows().OpenNoAdsWindow(*this);
}

void UserOfferNoAds::OnCreate() {
    // Dropping the old subscription first keeps a repeated call from handling one purchase twice.
    // The handler captures a bare `this`, so the subscription must not outlive the offer:
    // `OnRemove` and the destructor both end it.
    _buySubscription.Dispose();
    UserData* user = UserData::Current();
    IUserBank* bank = user ? user->Bank() : nullptr;
    if (!bank) return;
    _buySubscription = bank->OnBuySuccess().Subscribe([this](const UserBankItem* item) { OnBuySuccess(item); });
}

void UserOfferNoAds::OnRemove() { _buySubscription.Dispose(); }

void UserOfferNoAds::OnBuySuccess(const UserBankItem* bankItem) {
    if (!bankItem || !bankItem->CanCloseAction(Id())) return;
    // Unsubscribing comes before the offer is ended, so a later purchase cannot end it a second
    // time.
    _buySubscription.Dispose();
    ForceOfferEndByTime(true);
    if (IMobileServiceProvider* mobile = Game::Instance() ? Game::MobileServiceProvider() : nullptr) mobile->ForceLog();
}

void UserOfferNoAds::BuyBankItem() {
    BuyBankItem(BankPosition, std::make_shared<NoAdsMetaPayment>(BankPosition, NoAdsMetaPayment::ConfirmListener()));
}

bool UserOfferNoAds::IsInterstitialAvailableByTime() const {
    UserData* user = UserData::Current();
    UserSettings* settings = user ? user->Settings() : nullptr;
    const std::int64_t last = settings ? settings->LastRewardTime() : 0;
    const Settings* config = StaticSettings();
    // The comparison is strict: with a last reward at 1000 and a pause of 60, time 1060 is still
    // refused and 1061 passes. Missing user settings count as a last reward at 0, a missing table
    // as a pause of 0.
    return GameTime::Now() - last > (config ? config->InterstitialPauseAfterReward : 0);
}

bool UserOfferNoAds::IsInterstitialAvailableByBuyWeight() const {
    UserData* user = UserData::Current();
    IUserBank* bank = user ? user->Bank() : nullptr;
    return !bank || bank->UserBuyWeight() == 0;
}

bool UserOfferNoAds::IsInterstitialAvailableByLevel() const {
    UserData* user = UserData::Current();
    const Settings* config = StaticSettings();
    // The required level itself passes: level 10 meets a requirement of 10. A missing player
    // counts as level 0 and a missing table as a requirement of 0.
    return (user ? user->LevelNumber() : 0) >= (config ? config->InterstitialLevel : 0);
}

bool UserOfferNoAds::PassGates() const {
    if (!IsInterstitialAvailableByTime()) {
        GameLogger::debug("Interstitial aborted by reward time");
        return false;
    }
    if (!IsInterstitialAvailableByBuyWeight()) {
        GameLogger::debug("Interstitial aborted by weight");
        return false;
    }
    if (!IsInterstitialAvailableByLevel()) {
        GameLogger::debug("Interstitial aborted by level");
        return false;
    }
    return true;
}

foundation::Promise<void> UserOfferNoAds::ShowAdWithWindow() {
    if (!PassGates()) return foundation::Promise<void>::Resolved();
    if (WasInterstitialShown) return ShowAd();
    // Set before the window is opened, so the next chance goes to the advert even when no window
    // could be opened and the promise settles at once.
    WasInterstitialShown = true;
    if (!Game::Instance()) return foundation::Promise<void>::Resolved();
    std::optional<foundation::Promise<void>> closed = Game::Windows().OpenNoAdsWindow(*this);
    return closed ? *closed : foundation::Promise<void>::Resolved();
}

foundation::Promise<void> UserOfferNoAds::ShowAd() {
    if (!PassGates()) return foundation::Promise<void>::Resolved();
    foundation::Promise<void> end;
    if (!IsAvailable() || !Game::Instance()) {
        GameLogger::debug("TimeLeft = " + Text(TimeLeft()));
        GameLogger::debug("Removed = " + Text(Removed));
        GameLogger::debug("HaveLevel = " + Text(HaveLevel()));
        GameLogger::debug("LevelNeed = " + std::to_string(LevelNeed()));
        GameLogger::debug("InterstitialsCount = " + std::to_string(AbstractMobileAdvertising::InterstitialsCount.Value()));
        end.TryResolve();
        return end;
    }
    auto onDone = [end](const AdOptions& options) mutable {
        UserData* user = UserData::Current();
        UserSettings* settings = user && !user->IsDisposed() ? user->Settings() : nullptr;
        // The end settles on every path, also when the player model went meanwhile.
        if (!settings) {
            end.TryResolve();
            return;
        }
        WasInterstitialShown = true;
        settings->SetWasInterstitialShown(true);
        if (UserOffers* offers = user->Offers()) offers->InvokeUpdate();
        LockOneFrame([end, options]() mutable {
            IServiceProvider* provider = Game::Instance() ? Game::ServiceProvider() : nullptr;
            if (!provider) {
                end.TryResolve();
                return;
            }
            auto operation = std::make_shared<AdShowOperation>(options.Adp_id, options.PartnerAdp_id, std::string(),
                                                               std::vector<ItemCount>{}, true, options.AdvertParams);
            // `Finally` settles `end` whether the report was answered or failed, and the closing
            // `Catch` swallows the failure. The caller therefore waits for the report but never
            // learns that it went wrong.
            provider->RequestPromise(std::move(operation), true)
                .Then([](const std::shared_ptr<AdShowOperation::ResponseType>& response) {
                    if (response && Game::Instance()) Game::ServerDataUpdater().Update(*response);
                })
                .Finally([end]() mutable { end.TryResolve(); })
                .Catch([](const std::exception_ptr&) {});
        });
    };
    // A failed advert also spends one frame under the lock before settling, but it leaves the
    // shown flag alone and reports nothing.
    auto onFail = [end] { LockOneFrame([end]() mutable { end.TryResolve(); }); };
    Game::AdvertisingController().ShowAdPoint(AdPoint, onDone, onFail);
    return end;
}

} // namespace game
