/*
 * Keeps the icons on the HUD's offer panels matched to a list of offer data, and holds the time
 * texts and icon loading of IconData. Init collects the panels, fills them and starts a timer;
 * each tick drops icons whose data left the list, then refreshes and expires the rest, then adds
 * what is new. Icons hold raw pointers to data owned elsewhere, so pruning has to come before any
 * step that reads through them. Icons load asynchronously, and each panel's ToLoadList records
 * which data it has asked for, so a late icon can be checked before it is added.
 */
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/time/GameTime.h"
#include "game/core/util/TextFormatting.h"
#include "game/data/assets/AssetsManager.h"
#include "game/data/localization/GameLocalization.h"
#include "game/hud/offers/Offers.h"
#include "game/hud/shell/HudContent.h"
#include "game/hud/shell/HudController.h"
#include "game/net/logs/ServerLogs.h"
#include "game/player/UserBankItem.h"
#include "game/player/UserData.h"
#include "game/player/UserOffer.h"
#include "game/player/UserOffers.h"
#include "game/store/IPlatformMobile.h"
#include "game/store/IStorePurchases.h"

namespace game {

// Gives null without a game, when the HUD is not a HudController, or when it has no content yet,
// so callers check the result each time.
OffersController* OffersController::Current() {
    if (!Game::Instance()) return nullptr;
    auto* hud = dynamic_cast<HudController*>(&Game::HUD());
    HUDContent* content = hud ? hud->ContentView() : nullptr;
    return content ? content->offersController.Get() : nullptr;
}

void OffersController::SetClickOnOffer(IOfferData* offerData, bool byUser) {
    if (OffersController* controller = offerData ? Current() : nullptr) controller->OnIconClick(offerData, byUser);
}

OfferIconBase* OffersController::GetOfferIcon(const IOfferData* offer) {
    OffersController* controller = offer ? Current() : nullptr;
    // Only the main panel is searched; an icon the same offer has on another panel is not found
    // here.
    OffersPanel* panel = controller ? controller->GetPanelByType(offer->MainPanelType()) : nullptr;
    return panel ? panel->GetIconByData(offer) : nullptr;
}

bool OffersController::IsProductInfoLoaded(const std::vector<const UserOffer*>& offers) {
    IStorePurchases* store = Game::Instance() ? Game::Mobile().Purchases() : nullptr;
    for (const UserOffer* offer : offers) {
        if (!offer) continue;
        for (const auto& [position, item] : offer->BankItems) {
            if (!item) continue;
            const std::string productId = item->ProductId();
            if (productId.empty()) continue;
            // The store matters only once an item with a product id turns up: an empty list gives
            // true even without a store, while one such item without a store gives false.
            if (!store || !store->GetProduct(productId)) return false;
        }
    }
    return true;
}

std::vector<IOfferData*> OffersController::Offers() const {
    // A set Source replaces the player's offers entirely, even when it returns an empty list.
    if (Source) return Source();
    std::vector<IOfferData*> out;
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    UserOffers* offers = user ? user->Offers() : nullptr;
    if (!offers) return out;
    for (const auto& offer : offers->All())
        if (offer) out.push_back(offer.get());
    return out;
}

// Returns a copy, since the leased list goes back when the temporary LivePanels ends with this
// statement.
std::vector<OffersPanel*> OffersController::Panels() const { return LivePanels(*this).List(); }

// Walks nest: OnUpdate loops over the panels and calls RemoveIcon, which loops over them again.
// Each walk leases its own list, so the inner one leaves the outer one's iterators valid. In a
// range-for the temporary, and with it the lease, lives until the loop ends.
OffersController::LivePanels::LivePanels(const OffersController& owner) : _lease(owner._panelLists.Take()) {
    for (const auto& h : owner._panels)
        if (OffersPanel* panel = h.Get(); panel && !panel->GetGameObject().IsDestroying()) _lease->panels.push_back(panel);
}

void OffersController::Init() {
    _panels.clear();
    for (OffersPanel* panel : GetGameObject().GetComponentsInChildren<OffersPanel>(true)) _panels.emplace_back(panel);
    engine::Handle<OffersController> self(this);
    // A replaced or withdrawn offer is freed by the player model: its icons go at once.
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    if (UserOffers* offers = user ? user->Offers() : nullptr)
        _offersUpdated = offers->Updated().Subscribe([self](const foundation::Unit&) {
            if (OffersController* controller = self.Get()) controller->Prune();
        });
    // Fills the panels now instead of leaving them empty until the first tick a second later.
    OnUpdate();
    _timerListener = GameTime::Subscribe([self] {
        if (OffersController* controller = self.Get()) controller->OnTimer();
    }, TIMER_MS);
}

void OffersController::OnDestroy() {
    // Both subscriptions end before the icons go, so neither callback can start a refresh on
    // panels that are being emptied.
    _timerListener = {};
    _offersUpdated = {};
    Clear();
}

// The data behind an icon may already be freed, so it is only compared by address with the live
// list and never read.
void OffersController::DropOrphans(OffersPanel& panel, const std::vector<IOfferData*>& live) {
    for (OfferIconBase* icon : panel.Icons()) {
        IOfferData* data = icon->Data();
        if (data && std::find(live.begin(), live.end(), data) == live.end()) {
            // The order matters: the load entry is found by the pointer, so it goes before
            // DropData clears it, and DropData comes before RemoveIcon because
            // OfferIconBase::OnRemove calls into whatever data is still set.
            panel.RemoveFromLoad(data);
            icon->DropData();
            RemoveIcon(*icon);
        }
    }
    // Also forgets requests whose icon has not arrived. AddIconToPanel looks for this entry when
    // the icon comes and destroys the icon if the entry is gone.
    panel.ToLoadList.erase(std::remove_if(panel.ToLoadList.begin(), panel.ToLoadList.end(),
                                          [&](IOfferData* d) { return std::find(live.begin(), live.end(), d) == live.end(); }),
                           panel.ToLoadList.end());
}

void OffersController::OnUpdate() {
    const bool hasUser = Source || (Game::Instance() && UserData::Current());
    if (!hasUser) return;
    const std::vector<IOfferData*> live = Offers();
    for (OffersPanel* panel : LivePanels(*this)) {
        DropOrphans(*panel, live);
        UpdateOffersIcons(*panel);
        // Icons to remove are gathered first, so OnTimer below is not called on an icon that has
        // just been removed.
        std::vector<OfferIconBase*> gone;
        for (OfferIconBase* icon : panel->Icons()) {
            if (icon->Data() && !icon->Data()->NeedShowIcon()) gone.push_back(icon);
            icon->OnTimer();
        }
        for (OfferIconBase* icon : gone) RemoveIcon(*icon);
    }
}

void OffersController::Prune() {
    const std::vector<IOfferData*> live = Offers();
    for (OffersPanel* panel : LivePanels(*this)) DropOrphans(*panel, live);
}

void OffersController::OnTimer() {
    // Comes first because the loop below reads each icon's data for its time text and TimeLeft.
    Prune();
    for (OffersPanel* panel : LivePanels(*this)) {
        // Removing an icon can change panel->All, so the loop runs over a copy. The copy holds
        // handles, which give null for an icon destroyed by an earlier step.
        tmpList.assign(panel->All.begin(), panel->All.end());
        for (const auto& h : tmpList) {
            OfferIconBase* icon = h.Get();
            if (!icon) continue;
            icon->OnTimer();
            if (icon->Data() && icon->Data()->TimeLeft() <= 0) RemoveIcon(*icon);
        }
        tmpList.clear();
    }
    OnUpdate();
}

void OffersController::UpdateOffersIcons(OffersPanel& panel) {
    for (IOfferData* data : Offers()) UpdateIcon(panel, *data);
}

void OffersController::UpdateIcon(OffersPanel& panel, IOfferData& data) {
    // The check is per panel: data that lists two panel types gets one icon on each.
    if (panel.GetIconByData(&data)) return;
    if (!NeedShowIconInPanel(data, panel.PanelType()) || !data.NeedShowIcon()) return;
    AddIconToPanel(data, panel, true, false);
}

bool OffersController::NeedShowIconInPanel(const IOfferData& data, OffersPanelType panelType) {
    const std::vector<OffersPanelType> types = data.PanelTypes();
    return std::find(types.begin(), types.end(), panelType) != types.end();
}

void OffersController::AddIconToPanel(IOfferData& data, OffersPanel& panel, bool needAddToPanel, bool needShowWindow) {
    // The entry stops a second request while the first is still loading; without it, every tick
    // until the icon arrived would ask for another.
    if (panel.AlreadyAddToLoad(&data)) return;
    panel.AddToLoad(&data);
    engine::Handle<OffersController> self(this);
    engine::Handle<OffersPanel> target(&panel);
    IOfferData* wanted = &data;
    data.GetIcon().Then([self, target, wanted, needAddToPanel, needShowWindow](const engine::Handle<engine::GameObject>& made) {
        engine::GameObject* object = made.Get();
        if (!object) return;
        OffersController* controller = self.Get();
        OffersPanel* panel = target.Get();
        auto* icon = object->GetComponent<OfferIconBase>();
        // Until this test passes, wanted is used only as an address. Its presence in the load list
        // shows that DropOrphans has not dropped it, and the lookup by data keeps a panel from
        // getting two icons for one offer.
        const bool wantedStill = controller && panel && !panel->GetGameObject().IsDestroying() && needAddToPanel && icon &&
                                 !panel->GetIconByData(wanted) && panel->AlreadyAddToLoad(wanted);
        // An icon nobody takes would stay on the HUD's top layer for good.
        if (!wantedStill) {
            if (!object->IsDestroying()) object->GetEngine().Destroy(*object);
            return;
        }
        GameLogger::debug("data for Offer " + std::to_string(reinterpret_cast<std::uintptr_t>(wanted)) +
                          " loaded And Added; needShowWindow = " + (needShowWindow ? "True" : "False"));
        panel->Add(*icon);
        // Limited to the main panel so that an offer shown on several panels does not open its
        // window once for each.
        if (wanted->MainPanelType() == panel->PanelType() && needShowWindow) controller->OnIconClick(wanted, true);
    });
}

void OffersController::RemoveIcon(OfferIconBase& offerIcon) {
    // The caller need not know which panel holds the icon: each is asked in turn. The handle turns
    // null if one of them destroys it, which ends the calls for the rest.
    engine::Handle<OfferIconBase> icon(&offerIcon);
    for (OffersPanel* panel : LivePanels(*this))
        if (OfferIconBase* alive = icon.Get()) panel->OnOfferFinish(*alive);
}

// Unlike RemoveIcon, which takes away one given icon, this looks the offer up on each panel and so
// removes its icons from several.
void OffersController::RemoveOfferIconByData(const IOfferData* offer) {
    if (!offer) return;
    for (OffersPanel* panel : LivePanels(*this))
        if (OfferIconBase* icon = panel->GetIconByData(offer)) panel->OnOfferFinish(*icon);
}

void OffersController::Clear() {
    for (OffersPanel* panel : LivePanels(*this)) {
        // Icons() returns its own list, so OnOfferFinish may change the panel while this loop goes
        // on from the last icon to the first.
        std::vector<OfferIconBase*> icons = panel->Icons();
        for (auto it = icons.rbegin(); it != icons.rend(); ++it) panel->OnOfferFinish(**it);
    }
}

void OffersController::ShowAll(bool needVisibleUnlock) {
    for (OffersPanel* panel : LivePanels(*this)) panel->Show(needVisibleUnlock);
}

void OffersController::HideAll(bool needVisibleLock) {
    for (OffersPanel* panel : LivePanels(*this)) panel->Hide(needVisibleLock);
}

// An empty list hides all the panels.
void OffersController::ShowByTypes(const std::vector<OffersPanelType>& types) {
    for (OffersPanel* panel : LivePanels(*this)) {
        if (std::find(types.begin(), types.end(), panel->PanelType()) != types.end()) panel->Show(true);
        else panel->Hide(true);
    }
}

// If two panels share a type, the one collected first by Init is returned.
OffersPanel* OffersController::GetPanelByType(OffersPanelType panelType) const {
    for (OffersPanel* panel : LivePanels(*this))
        if (panel->PanelType() == panelType) return panel;
    return nullptr;
}

void OffersController::OnIconClick(IOfferData* data, bool byUser) {
    if (!data) return;
    // A tap by the player passes a pointer to this local, valid only during the call; otherwise
    // the pointer is null. Data that is neither a UserOffer nor an IconData is ignored.
    const foundation::fields::Json params = byUser ? ServerLogsParams::OfUser(true) : foundation::fields::Json();
    if (auto* offer = dynamic_cast<UserOffer*>(data)) offer->OnIconClick(byUser ? &params : nullptr);
    else if (auto* icon = dynamic_cast<IconData*>(data)) icon->OnIconClick(byUser ? &params : nullptr);
}

// --- icon data -------------------------------------------------------------------------------

double IconData::TimeLeft() const { return std::max(EndTime - static_cast<double>(GameTime::Now()), 0.0); }

namespace {

std::string InWords(double seconds) {
    GameLocalization* texts = Game::Instance() ? Game::Localization() : nullptr;
    // Without localization the time is plain whole seconds with the fraction cut off: 59.9 gives
    // "59".
    if (!texts) return std::to_string(static_cast<std::int64_t>(seconds));
    return TextFormatting::GetCharNumericTime(*texts, seconds, true, 2, false, false);
}

} // namespace

std::string IconData::TimeLeftString() const {
    // TimeLeft is held at zero, so an EndTime of 1000 gives 60 seconds at 940 and "completed" from
    // 1000 on.
    if (!IsAvailable()) return Game::Instance() ? Game::Localize("completed") : std::string("completed");
    return InWords(TimeLeft());
}

// A time already past gives 0 and not a negative number: 500 at 520 is max(-20, 0) = 0.
std::int64_t IconData::LoseTryAgainTimeLeft() const { return std::max<std::int64_t>(LoseTryAgainTime - GameTime::Now(), 0); }

std::string IconData::LoseTryAgainTimeLeftString() const {
    return InWords(static_cast<double>(LoseTryAgainTimeLeft()));
}

foundation::Promise<engine::Handle<engine::GameObject>> IconData::GetIcon() {
    using Result = engine::Handle<engine::GameObject>;
    const std::string name = IconAssetName();
    AssetsManager* assets = Game::Instance() ? Game::Assets() : nullptr;
    if (!assets) {
        GameLogger::error("Cant load offer icon " + name);
        // A failure is reported as an empty handle, not a rejected promise; AddIconToPanel stops
        // when it gets one.
        return foundation::Promise<Result>::Resolved(Result());
    }
    engine::GameObject* parent = nullptr;
    if (engine::Transform* top = Game::HUD().HudTopLayer()) parent = &top->GetGameObject();
    return assets->Create(name, parent, true).Then([this, name](const Result& created) {
        engine::GameObject* object = created.Get();
        auto* icon = object ? object->GetComponent<OfferIconBase>() : nullptr;
        if (!icon) {
            GameLogger::error("Cant load offer icon " + name);
            // An object without an icon component is of no use to a panel, and the caller gets
            // only an empty handle, so it is destroyed here.
            if (object && !object->IsDestroying()) object->GetEngine().Destroy(*object);
            return Result();
        }
        // The icon gets its data before it is handed over, so its text and alarm are set by the
        // time a panel adds it.
        icon->SetData(*this);
        return created;
    });
}

// The names match each class's TypeName(). OfferIconBase and IconsGroupBase are abstract and
// cannot be created, so only their concrete classes are registered.
void RegisterOfferHudComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<OffersController>("OffersController");
    ComponentRegistry::Register<OffersPanel>("OffersPanel");
    ComponentRegistry::Register<OfferIcon>("OfferIcon");
    ComponentRegistry::Register<SoftUpdateIcon>("SoftUpdateIcon");
    ComponentRegistry::Register<ActionsGroup>("ActionsGroup");
    ComponentRegistry::Register<ActionsGroupScreen>("ActionsGroupScreen");
    ComponentRegistry::Register<OffersGroup>("OffersGroup");
}

} // namespace game
