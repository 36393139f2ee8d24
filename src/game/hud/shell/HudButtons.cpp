/*
 * Drives the HUD's feature buttons: each decides from the current player's state whether its
 * object is active, updates its badges and answers a tap. The base class routes Awake to OnAwake,
 * where a button subscribes to game data or to a one-second timer, and wires the click in Start.
 * Those callbacks run the same update methods that other code may call directly, so the methods
 * must stay repeatable. The player is looked up anew each time and tested for null. Subscriptions
 * collect in _subscriptions, which the base disposes when the button is destroyed.
 */
#include "game/hud/shell/HudButtons.h"

#include "engine/scene/GameObject.h"
#include "game/core/Game.h"
#include "game/core/time/GameTime.h"
#include "game/data/items/Upgrades.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Settings.h"
#include "game/net/records/ServerUnitQuests.h"
#include "game/net/records/ServerUser.h"
#include "game/net/records/ServerUserUpgrades.h"
#include "game/player/GameChecks.h"
#include "game/player/UserBank.h"
#include "game/player/UserBankPacks.h"
#include "game/player/UserDailyQuests.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/player/UserMaps.h"
#include "game/player/UserOfferChoose.h"
#include "game/player/UserOfferNoAds.h"
#include "game/player/UserOffers.h"
#include "game/player/UserSettings.h"
#include "game/player/UserUnitQuests.h"
#include "game/ui/IWindowsController.h"

namespace game {

namespace {

// The instance is tested before the user is asked for, so one null test by the caller covers both
// a missing game and a missing user.
UserData* Player() { return Game::Instance() ? UserData::Current() : nullptr; }

// Without a player or settings the step counts as 0, which the "step > 1" rules below treat as
// hidden.
int TutorStep() {
    UserData* user = Player();
    return user && user->Settings() ? user->Settings()->TutorStep() : 0;
}

/// The player's offer of that kind now; looked up each time, as offers come and go.
template <class T>
T* HeldOffer() {
    UserData* user = Player();
    UserOffers* offers = user ? user->Offers() : nullptr;
    T* offer = nullptr;
    // The pointer's type picks the kind of offer. It starts as null, so a lookup that finds
    // nothing to write still gives the caller null.
    if (offers) offers->TryGetOffer(offer);
    return offer;
}

} // namespace

// --- the common frame -----------------------------------------------------------------------------

void HudButton::Awake() { OnAwake(); }

void HudButton::Start() {
    // After every Awake: the button's own click event is known only then.
    if (BasicButton* button = _btn.Get()) {
        // The click callback holds a handle instead of this and resolves it on each tap, so a tap
        // after the component is gone does nothing.
        engine::Handle<HudButton> self(this);
        button->SetOnClick([self] {
            if (HudButton* b = self.Get()) b->OnClick();
        });
    }
}

void HudButton::SetVisible(bool visible) {
    // The one-second timers come here with values that may not have changed; the comparison spares
    // the object a repeated SetActive.
    if (GetGameObject().ActiveSelf() != visible) GetGameObject().SetActive(visible);
}

// A badge that is not assigned is skipped, so a rule can set one without knowing whether the
// template has it.
void HudButton::SetBadge(const engine::Handle<engine::GameObject>& badge, bool shown) {
    if (engine::GameObject* object = badge.Get(); object && object->ActiveSelf() != shown) object->SetActive(shown);
}

// Each call adds one more timer, so a button calls it once, from OnAwake. The callback goes
// through the virtual UpdateVisibility and thus runs the subclass's rule.
void HudButton::EverySecond() {
    engine::Handle<HudButton> self(this);
    _subscriptions.Add(GameTime::Subscribe(
        [self] {
            if (HudButton* b = self.Get()) b->UpdateVisibility();
        },
        1000));
}

// --- the buttons ---------------------------------------------------------------------------------

void ShopButton::OnAwake() {
    EverySecond();
    UserData* user = Player();
    // The handler captures this directly, which holds only because _subscriptions is disposed in
    // OnDestroy.
    if (UserBankPacks* packs = user ? user->BankPacks() : nullptr)
        _subscriptions.Add(packs->NeedDNAAlarm.Subscribe([this](const bool& alarm) { SetBadge(_alarm, alarm); }));
}

// Step 1 still hides the button; step 2 is the first to show it.
void ShopButton::UpdateVisibility() { SetVisible(Player() && TutorStep() > 1); }
void ShopButton::OnClick() { Game::Windows().OpenBank(); }

void UpgradesButton::OnAwake() {
    if (Game::Instance() && Game::Settings()) {
        // Only upgrades that belong to the upgrades building are gathered. The list points into
        // the static table, so the table's entries must stay in place while the button lives.
        // Without a building the list stays empty.
        const Entity* building = Game::Static().Entities().Upgrades();
        for (const auto& [id, upgrade] : Game::Static().Upgrades().All())
            if (building && upgrade.Entity() == building) _upgrades.push_back(&upgrade);
    }
    EverySecond();
    // Sets the badge at once; after this it changes only when the items report an update or
    // someone calls UpdateAlarm.
    UpdateAlarm();
    UserData* user = Player();
    if (UserItems* items = user ? user->Items() : nullptr)
        _subscriptions.Add(items->Updated().Subscribe([this](const foundation::Unit&) { UpdateAlarm(); }));
}

void UpgradesButton::UpdateVisibility() {
    const int step = TutorStep();
    SetVisible(Player() && step > 1);
    // At step 2 both button and hand are on; at step 3 the button stays and the hand goes. At step
    // 1 the hand is switched on too, but the button is hidden.
    SetBadge(_tutorHand, step < 3);
}

void UpgradesButton::UpdateAlarm() {
    // With nothing to check, the badge is left as it is, not switched off.
    if (_upgrades.empty()) return;
    UserData* user = Player();
    const ServerUserUpgrades* levels = user ? user->UpgradeLevels() : nullptr;
    GameChecks* checks = Game::Instance() ? Game::Checks() : nullptr;
    bool affordable = false;
    if (levels && checks) {
        for (const UpgradeData* upgrade : _upgrades) {
            // The price depends on the upgrade's own level and on its entity's level, so both are
            // read afresh on each pass. A null price is passed over, and the first affordable one
            // ends the search.
            const UpgradeData::Price price =
                upgrade->GetPrice(levels->GetCurrentLevel(upgrade), levels->GetEntityLevel(upgrade->Entity()));
            if (price && checks->EnoughItems(price.get(), false, false)) {
                affordable = true;
                break;
            }
        }
    }
    SetBadge(_alarm, affordable);
}

void UpgradesButton::OnClick() {
    UserData* user = Player();
    UserMap* main = user && user->Maps() ? user->Maps()->Main() : nullptr;
    const Entity* building = Game::Settings() ? Game::Static().Entities().Upgrades() : nullptr;
    // The window takes the building's object on the main map by reference, so the tap does nothing
    // unless map, building and object are all found.
    if (!main || !building) return;
    if (IUserMapObject* record = main->GetById(building->Id)) Game::Windows().OpenUpgradesWindow(*record);
}

void DailyQuestsButton::UpdateVisibility() {
    UserData* user = Player();
    const Settings* settings = Game::Instance() ? Game::Settings() : nullptr;
    // The level bound is inclusive: with DailyQuestLevel at 5, level 4 hides the button and level
    // 5 shows it.
    SetVisible(user && settings && user->LevelNumber() >= settings->DailyQuestLevel);
    UserDailyQuests* quests = user ? user->DailyQuests() : nullptr;
    // Missing quest data also lights the badge; the test order keeps NeedNotification from being
    // called on null.
    SetBadge(_notif, !quests || quests->NeedNotification());
}

void DailyQuestsButton::OnClick() { Game::Windows().OpenDailyQuestsWindow(); }

void UnitQuestsButton::OnAwake() {
    // The timer first fires after a second, so the rule is applied here to avoid a wrong state
    // until then.
    UpdateVisibility();
    EverySecond();
    UserData* user = Player();
    if (UserUnitQuests* quests = user ? user->UnitQuests() : nullptr)
        _subscriptions.Add(quests->NeedNotification.Subscribe([this](const bool& shown) { SetBadge(_notif, shown); }));
}

void UnitQuestsButton::UpdateVisibility() {
    // This rule reads the server's user record, not UserData as the other buttons do.
    ServerUser* user = Game::Instance() ? Game::ServerUser() : nullptr;
    SetVisible(user && user->UnitQuests && user->UnitQuests->IsAvailable);
}

void UnitQuestsButton::OnClick() { Game::Windows().OpenUnitQuestsWindow(); }

void OneTimeOfferButton::OnAwake() {
    if (const Settings* settings = Game::Instance() ? Game::Settings() : nullptr) _packId = settings->OneTimeOfferId;
    EverySecond();
}

// Looked up by id on each use instead of being kept, so null simply means there is no such pack
// now.
UserBankPackItem* OneTimeOfferButton::Pack() const {
    UserData* user = Player();
    return user && user->BankPacks() ? user->BankPacks()->GetById(_packId) : nullptr;
}

void OneTimeOfferButton::UpdateVisibility() {
    UserData* user = Player();
    const Settings* settings = Game::Instance() ? Game::Settings() : nullptr;
    UserBankPackItem* pack = Pack();
    // The offer lasts from the required level, inclusive, until the pack's bank position is
    // bought.
    SetVisible(user && pack && settings && user->LevelNumber() >= settings->OneTimeOfferLevel && user->Bank() &&
               !user->Bank()->IsPositionBought(pack->BankPos));
}

void OneTimeOfferButton::OnClick() {
    if (UserBankPackItem* pack = Pack()) Game::Windows().OpenOneTimeOfferWindow(*pack);
}

void ChooseOfferButton::OnAwake() {
    UpdateVisibility();
    UpdateTimer();
    UserData* user = Player();
    if (UserOffers* offers = user ? user->Offers() : nullptr)
        // Dropped with the button: the handler must never reach a destroyed one.
        _subscriptions.Add(offers->Updated().Subscribe([this](const foundation::Unit&) { UpdateVisibility(); }));
    // The timer renews only the countdown text; showing and hiding follows the offers' updates.
    engine::Handle<ChooseOfferButton> self(this);
    _subscriptions.Add(GameTime::Subscribe(
        [self] {
            if (ChooseOfferButton* b = self.Get()) b->UpdateTimer();
        },
        1000));
}

void ChooseOfferButton::UpdateVisibility() {
    // The pointer is not owned and may be outdated, so each method that uses it fetches it first.
    _offer = HeldOffer<UserOfferChoose>();
    SetVisible(_offer && _offer->NeedShowIcon());
}

void ChooseOfferButton::UpdateTimer() {
    _offer = HeldOffer<UserOfferChoose>();
    if (engine::ui::Text* timer = _timer.Get(); timer && _offer) timer->SetText(_offer->TimeLeftString());
}

void ChooseOfferButton::OnClick() {
    _offer = HeldOffer<UserOfferChoose>();
    if (_offer) _offer->OnIconClick(nullptr);
}

void NoAdsButton::OnAwake() {
    UpdateVisibility();
    UserData* user = Player();
    if (UserOffers* offers = user ? user->Offers() : nullptr)
        // Dropped with the button: the handler must never reach a destroyed one.
        _subscriptions.Add(offers->Updated().Subscribe([this](const foundation::Unit&) { UpdateVisibility(); }));
}

void NoAdsButton::UpdateVisibility() {
    _offer = HeldOffer<UserOfferNoAds>();
    // Holding the offer is the whole rule, so no timer is needed and the offers' updates suffice.
    SetVisible(_offer != nullptr);
}

void NoAdsButton::OnClick() {
    _offer = HeldOffer<UserOfferNoAds>();
    if (_offer) Game::Windows().OpenNoAdsWindow(*_offer);
}

void SettingsButton::OnClick() { Game::Windows().OpenSettingsWindow(); }

void NoConnectionPanel::Start() {
    if (engine::ui::Text* text = _text.Get()) text->SetText(Game::Localize("no_connection"));
}

} // namespace game
