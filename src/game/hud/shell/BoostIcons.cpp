/*
 * Draws the HUD icons of the boosts, counts the boost timers down and lets the player start a
 * boost by watching an advert. BoostTimersTicker listens to the game clock; on a tick it steps the
 * timers held by the current ServerMap, then has its child icons read them back in OnTimer. A
 * click runs from OnClick through BuyShopItemForAdvert, which shows the advert and reports it to
 * the server, to BuyItem, which buys the shop item and redraws the icon. The subclasses supply the
 * boost item and the condition for showing the icon. Callbacks hold handles, because an icon may
 * be gone by the time they run.
 */
#include "game/hud/shell/BoostIcons.h"

#include <memory>

#include "engine/scene/ComponentRegistry.h"
#include "game/ads/IAdvertisingController.h"
#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/time/GameTime.h"
#include "game/core/util/TextFormatting.h"
#include "game/data/items/Item.h"
#include "game/data/items/Shop.h"
#include "game/data/localization/GameLocalization.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Quests.h"
#include "game/net/BaseApiRequest.h"
#include "game/net/operations/ItemOperations.h"
#include "game/net/records/ServerMaps.h"
#include "game/player/IServerDataUpdater.h"
#include "game/player/UserAds.h"
#include "game/player/UserData.h"
#include "game/player/IUserData.h"
#include "game/player/UserQuests.h"
#include "game/player/UserSettings.h"
#include "game/player/UserShop.h"
#include "game/services/IServiceProvider.h"
#include "game/ui/BasicButton.h"
#include "game/world/MapBase.h"

namespace game {

namespace {

const Items* LoadedItems() {
    // Null until both the game and its settings exist; FirstQuestCompleted and AdShopItem also use
    // it as the sign that Game::Static() can be read.
    return Game::Instance() && Game::Settings() ? &Game::Static().Items() : nullptr;
}

UserData* Player() { return Game::Instance() ? UserData::Current() : nullptr; }

bool FirstQuestCompleted() {
    UserData* user = Player();
    if (!user || !user->Quests() || !LoadedItems()) return false;
    const Quests& quests = Game::Static().Quests();
    const Quest* first = quests.Get(std::string_view(Quest::QUEST_FIRST_PIRATE), false);
    // A quest missing from the table, or one with no record for this user, counts as not
    // completed.
    const ServerQuest* record = first ? user->Quests()->Get(*first) : nullptr;
    return record && record->IsCompleted(quests);
}

} // namespace

namespace {
// The boosts of BoostItems, in its order, without a list.
template <class F>
void ForEachBoostItem(F each) {
    const Items* items = LoadedItems();
    if (!items) return;
    // The braces make a fixed array of pointers, so stepping the boosts on a tick builds no
    // vector. A boost that is null or unknown to the table is skipped.
    for (const Item* boost : {items->SpeedBoost(), items->CatchBoost(), items->XPBoost(), items->Money1Boost()})
        if (boost && !items->IsUnknown(boost)) each(boost);
}
} // namespace

std::vector<const Item*> BoostItems() {
    std::vector<const Item*> out;
    ForEachBoostItem([&out](const Item* boost) { out.push_back(boost); });
    return out;
}

ServerMap* CurrentServerMap() {
    Game* game = Game::Instance();
    // The pointer isn't owned here: the map can change or go away, so GetTimeLeft and Tick fetch
    // it again for each use instead of keeping it.
    MapBase* map = game ? game->CurrentMap.Value().get() : nullptr;
    const IUserMap* userMap = map ? map->UserMap() : nullptr;
    return userMap ? userMap->ServerData() : nullptr;
}

bool IsBoostAdvertReady(const ShopItem& shopItem) {
    if (!Game::Instance()) return false;
    return Game::AdvertisingController().IsRewardAvailable(shopItem.AdvertId) &&
           UserAds::IsRewardAdAvailable(shopItem.AdvertId, true);
}

void BuyShopItemForAdvert(const ShopItem& shopItem, std::function<void(const AdOptions&)> buy) {
    if (shopItem.AdvertId == 0) {
        GameLogger::warning("Buy UserShopItem fail, adType: NONE");
        return;
    }
    if (!IsBoostAdvertReady(shopItem)) {
        GameLogger::warning("Buy UserShopItem fail, ad unavailable");
        return;
    }
    // The purchase waits for two steps: the advert's callback sends an AdShowOperation, and buy
    // runs once that request succeeds. If the request fails, this is logged and buy isn't called.
    Game::AdvertisingController().ShowAdPoint(
        shopItem.AdvertId,
        [buy = std::move(buy)](const AdOptions& options) {
            IServiceProvider* provider = Game::Instance() ? Game::ServiceProvider() : nullptr;
            if (!provider) return;
            auto operation = std::make_shared<AdShowOperation>(options.Adp_id, options.PartnerAdp_id, std::string(),
                                                               std::vector<ItemCount>{}, false, options.AdvertParams);
            provider->RequestPromise(operation, true)
                .Then([buy, options](const std::shared_ptr<AdShowResponse>& response) {
                    // The game may have been torn down while the request was under way. The
                    // response is applied before buy, so the purchase starts from the updated
                    // player data.
                    if (!Game::Instance()) return;
                    if (response) Game::ServerDataUpdater().Update(*response);
                    buy(options);
                })
                .Catch([](const std::exception_ptr& error) {
                    GameLogger::warning("[Boost] advert report failed: " + foundation::DescribeException(error));
                });
        },
        [] {});
}

// --- BoostTimerIcon ------------------------------------------------------------------------

const ShopItem* BoostTimerIcon::AdShopItem() const {
    // Looked up when first needed: the icon may wake before the design data is in.
    if (!_adShopItem) {
        const Item* boost = Boost();
        // A null result isn't final: the next call searches again, while a found item is kept for
        // the life of the icon.
        _adShopItem = boost && LoadedItems() ? Game::Static().Shop().GetByItemWithAd(boost, true) : nullptr;
    }
    return _adShopItem;
}

void BoostTimerIcon::Awake() {
    _btn = engine::Handle<BasicButton>(GetGameObject().GetComponent<BasicButton>());
    if (BasicButton* button = _btn.Get()) {
        engine::Handle<BoostTimerIcon> self(this);
        button->SetOnClick([self] {
            if (BoostTimerIcon* icon = self.Get()) icon->OnClick();
        });
    }
}

float BoostTimerIcon::GetTimeLeft() const {
    const Item* boost = Boost();
    ServerMap* map = CurrentServerMap();
    return boost && map ? map->GetBoostTimeLeft(boost->Id) : 0.f;
}

void BoostTimerIcon::OnTimer() {
    if (!IsAvailable()) {
        GetGameObject().SetActive(false);
        return;
    }
    GetGameObject().SetActive(true);
    const float left = GetTimeLeft();
    const bool running = left > 0;
    if (engine::ui::Image* icon = _icon.Get()) icon->SetColor(running ? _activeColor : foundation::Color{1.f, 1.f, 1.f, 1.f});
    if (engine::GameObject* on = _on.Get()) on->SetActive(running);
    if (engine::GameObject* of = _of.Get()) of->SetActive(!running);
    if (running) {
        const Item* boost = Boost();
        if (engine::ui::Text* text = _timerText.Get()) {
            GameLocalization* texts = Game::Localization();
            text->SetText(texts ? TextFormatting::GetCharNumericTime(*texts, left, true, -1, false, false) : std::string());
        }
        // The fill is the share of the boost's Value still to run: 150 left of 600 gives 0.25. A
        // missing boost or a Value of 0 gives an empty bar instead of a division by zero.
        if (engine::ui::Image* fill = _fill.Get())
            fill->SetFillAmount(boost && boost->Value > 0 ? left / boost->Value : 0.f);
        return;
    }
    const ShopItem* adItem = AdShopItem();
    // Reached only while the boost isn't running, so during a boost the lock stays as last set;
    // OnClick checks the time left for itself.
    if (BasicButton* button = _btn.Get()) button->SetLock(!(adItem && IsBoostAdvertReady(*adItem)), false);
}

void BoostTimerIcon::OnClick() {
    const ShopItem* shopItem = AdShopItem();
    if (GetTimeLeft() > 0 || !shopItem) return;
    engine::Handle<BoostTimerIcon> self(this);
    // The shop item is captured as a plain pointer, so its table has to stay loaded until the
    // advert's callback runs.
    BuyShopItemForAdvert(*shopItem, [self, shopItem](const AdOptions& options) {
        if (BoostTimerIcon* icon = self.Get()) icon->BuyItem(*shopItem, options);
    });
}

void BoostTimerIcon::BuyItem(const ShopItem& shopItem, const AdOptions& adOptions) {
    UserData* user = Player();
    if (!user || !user->Shop()) return;
    engine::Handle<BoostTimerIcon> self(this);
    user->Shop()->BuyItem(shopItem, adOptions)
        .Then([self] {
            // Redraws at once instead of waiting for the next tick.
            if (BoostTimerIcon* icon = self.Get()) icon->OnTimer();
        })
        .Catch([](const std::exception_ptr& error) {
            GameLogger::warning("[Boost] purchase failed: " + foundation::DescribeException(error));
        });
}

const Item* BoostCatchIcon::Boost() const {
    const Items* items = LoadedItems();
    return items ? items->CatchBoost() : nullptr;
}

bool BoostCatchIcon::IsAvailable() const {
    // With no user or settings loaded, the icon counts as unavailable and OnTimer hides it.
    UserData* user = Player();
    return user && user->Settings() && user->Settings()->IsBoostCatchAvailable();
}

const Item* BoostMoney1Icon::Boost() const {
    const Items* items = LoadedItems();
    return items ? items->Money1Boost() : nullptr;
}

// BoostXPIcon uses the same condition, so a change to FirstQuestCompleted affects both icons.
bool BoostMoney1Icon::IsAvailable() const { return FirstQuestCompleted(); }

const Item* BoostSpeedupIcon::Boost() const {
    const Items* items = LoadedItems();
    return items ? items->SpeedBoost() : nullptr;
}

bool BoostSpeedupIcon::IsAvailable() const {
    UserData* user = Player();
    // Available from level 2 on; at level 1, or with no user, OnTimer switches the icon off.
    return user && user->LevelNumber() > 1;
}

const Item* BoostXPIcon::Boost() const {
    const Items* items = LoadedItems();
    return items ? items->XPBoost() : nullptr;
}

bool BoostXPIcon::IsAvailable() const { return FirstQuestCompleted(); }

// --- BoostTimersTicker ---------------------------------------------------------------------

void BoostTimersTicker::Awake() {
    engine::Handle<BoostTimersTicker> self(this);
    _timer = GameTime::Subscribe(
        [self] {
            if (BoostTimersTicker* ticker = self.Get()) ticker->Tick();
        },
        1000);
    Refresh();
}

void BoostTimersTicker::OnDestroy() { _timer.Dispose(); }

void BoostTimersTicker::Tick() {
    // Without a map no timer moves, but the icons still redraw: GetTimeLeft gives 0 and they show
    // as not running.
    if (ServerMap* map = CurrentServerMap())
        ForEachBoostItem([map](const Item* boost) { map->OnBoostTimer(boost->Id); });
    Refresh();
}

void BoostTimersTicker::Refresh() {
    // Hidden icons redraw too: one that becomes available shows at once.
    // Taken out while the icons run, in case one of them refreshes again.
    std::vector<BoostTimerIcon*> icons = std::move(_icons);
    // Drops the old pointers, which may belong to children that are gone, but keeps the capacity.
    icons.clear();
    // The children are gathered before the first OnTimer runs, since OnTimer switches objects on
    // and off and the walk should be over by then.
    GetGameObject().ForEachChild([&icons](engine::GameObject& child) {
        if (auto* icon = child.GetComponent<BoostTimerIcon>()) icons.push_back(icon);
    });
    for (BoostTimerIcon* icon : icons) icon->OnTimer();
    _icons = std::move(icons);
}

void RegisterBoostIconComponents() {
    using engine::ComponentRegistry;
    // The names repeat what TypeName() returns in each class. BoostTimerIcon is left out: it is
    // abstract and can't be created.
    ComponentRegistry::Register<BoostCatchIcon>("BoostCatchIcon");
    ComponentRegistry::Register<BoostMoney1Icon>("BoostMoney1Icon");
    ComponentRegistry::Register<BoostSpeedupIcon>("BoostSpeedupIcon");
    ComponentRegistry::Register<BoostXPIcon>("BoostXPIcon");
    ComponentRegistry::Register<BoostTimersTicker>("BoostTimersTicker");
}

} // namespace game
