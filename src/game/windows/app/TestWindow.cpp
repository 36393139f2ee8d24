/*
 * Builds a window of buttons from two fixed code lists, one for entities and one for items, and
 * reacts to their clicks. Init looks each code up in the static data, copies a template button for
 * it and stores a handle to the copy. An entity click opens the window that WindowOf chose for the
 * code; an item click goes through ParseAmount and AddItem, which change the player and then save.
 * Item buttons reach the window through a handle, and entity buttons use the map found when Init
 * ran.
 */
#include "game/windows/app/TestWindow.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/Engine.h"
#include "game/core/Game.h"
#include "game/data/localization/GameLocalization.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/net/records/ServerUser.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/player/UserMaps.h"
#include "game/ui/IconPlacer.h"
#include "game/ui/WindowsController.h"
#include "game/windows/upgrades/UpgradeWindows.h"

namespace game {

namespace {

// CurrencyChanger is the one choice that opens from the entity alone; the other three need an
// object standing on the map.
enum class Opens { UpgradeMarket, Factory, Upgrades, CurrencyChanger };

// Prefixes cover the numbered codes, so "Factory_3" gives Factory, while BotShop must match
// exactly. Whatever is left, such as "CurrencyChanger_2", falls through to CurrencyChanger, so a
// new code of another kind needs its own test above the last return.
Opens WindowOf(std::string_view code) {
    if (code.starts_with("UpgradeMarket")) return Opens::UpgradeMarket;
    if (code.starts_with("Factory")) return Opens::Factory;
    if (code == Entity::BotShop) return Opens::Upgrades;
    return Opens::CurrencyChanger;
}

} // namespace

const std::vector<const char*>& TestWindow::EntityCodes() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<const char*> codes = {
        "UpgradeMarket_1", "UpgradeMarket_2", "Factory_1",         "Factory_3",         "Factory_4",         "BotShop",
        "CurrencyChanger", "CurrencyChanger_2", "CurrencyChanger_3", "CurrencyChanger_4", "CurrencyChanger_5"};
    return codes;
}

const std::vector<const char*>& TestWindow::ItemCodes() {
    static const std::vector<const char*> codes = {"Exp",      "Money1",   "Money2",   "Money3",   "Money4",   "Special1",
                                                   "Special2", "Special3", "Special4", "Special5", "Special7", "EventItem_1"};
    return codes;
}

std::optional<double> TestWindow::ParseAmount(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // from_chars takes no leading plus, so one is dropped here: "+5" gives 5. "+ 5" is refused,
    // because from_chars does not skip the space that is left.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12abc" stops at the "a" and is refused, and so is "1e400",
    // which a double cannot hold.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // "inf" and "nan" parse too; neither may reach the saved profile.
    if (!std::isfinite(value) || value <= 0) return std::nullopt;
    return value;
}

TestWindow* TestWindow::Of() {
    WindowsController* stack = Game::Instance() ? WindowsController::Current() : nullptr;
    return stack ? stack->ScreenChange<TestWindow>(true, [](TestWindow& w) { w.Init(); }, true) : nullptr;
}

void TestWindow::Init() {
    UserData* user = UserData::Current();
    // Null without a player or maps; the entity buttons are still made then, but only the currency
    // changer ones open something.
    UserMap* map = user && user->Maps() ? user->Maps()->GetById(1) : nullptr;
    const StaticData& data = Game::Static();

    if (ButtonText* original = _btnTemplate.Get()) {
        // The template is switched on while it is copied and off again after the loop, so it does
        // not show among its own copies.
        original->GetGameObject().SetActive(true);
        for (const char* code : EntityCodes()) {
            const Entity* entity = data.Entities().Get(std::string_view(code), false);
            // A code the static data does not know gets no button, so the button list can be
            // shorter than the code list.
            if (!entity) continue;
            const Opens opens = WindowOf(code);
            InstantiateButton(*entity, [entity, map, opens] {
                if (opens == Opens::CurrencyChanger) {
                    CurrencyChangerWindow::Of(*entity);
                    return;
                }
                // The object is looked up at the click, not when the button is made, so the answer
                // fits the map at that moment. No object means the click does nothing.
                IUserMapObject* object = map ? map->GetByEntity(entity) : nullptr;
                if (!object) return;
                if (opens == Opens::UpgradeMarket) UpgradeMarketWindow::Of(*object);
                else if (opens == Opens::Factory) FactoryWindow::Of(*object);
                else UpgradesWindow::Of(*object);
            });
        }
        original->GetGameObject().SetActive(false);
    }
    if (ButtonTextIcon* original = _btnItemTemplate.Get()) {
        original->GetGameObject().SetActive(true);
        for (const char* code : ItemCodes()) {
            const Item* item = data.Items().Get(std::string_view(code), false);
            if (item) InstantiateItemButton(*item);
        }
        original->GetGameObject().SetActive(false);
    }
}

ButtonText* TestWindow::InstantiateButton(const Entity& entity, std::function<void()> onClick) {
    ButtonText* original = _btnTemplate.Get();
    engine::GameObject* parent = _parentEntities.Get();
    if (!original || !parent) return nullptr;
    engine::GameObject& copy = GetEngine().Instantiate(original->GetGameObject(), parent);
    copy.SetName(entity.ModelId);
    auto* button = copy.GetComponent<ButtonText>();
    if (!button) return nullptr;
    button->SetText(Game::Localize(entity.NameKey()));
    button->SetOnClick(std::move(onClick));
    _entityButtons.emplace_back(button);
    return button;
}

ButtonTextIcon* TestWindow::InstantiateItemButton(const Item& item) {
    ButtonTextIcon* original = _btnItemTemplate.Get();
    engine::GameObject* parent = _parentItems.Get();
    if (!original || !parent) return nullptr;
    engine::GameObject& copy = GetEngine().Instantiate(original->GetGameObject(), parent);
    copy.SetName(item.ModelId);
    auto* button = copy.GetComponent<ButtonTextIcon>();
    if (!button) return nullptr;
    if (Game::Localization()) button->SetText(item.Name(*Game::Localization()));
    // The load finishes on its own; its failure is swallowed, and the button works without the
    // picture.
    if (engine::ui::Image* icon = button->Icon()) IconPlacer::LoadItemImage(icon, &item, true).Catch([](const std::exception_ptr&) {});
    engine::Handle<TestWindow> self(this);
    // The click keeps the item's address, so the item must outlive the button. Init passes records
    // of the static tables.
    const Item* target = &item;
    button->SetOnClick([self, target] {
        if (TestWindow* w = self.Get()) w->AddItem(*target);
    });
    _itemButtons.emplace_back(button);
    return button;
}

bool TestWindow::AddItem(const Item& item) {
    engine::ui::InputField* input = _input.Get();
    // No input field counts as no amount, and all refusals come before the first change, so a
    // false result leaves the player as before.
    const std::optional<double> amount = input ? ParseAmount(input->GetText()) : std::nullopt;
    UserData* user = UserData::Current();
    if (!amount || !user || !user->Items()) return false;
    if (ServerUser* local = Game::ServerUser()) {
        // The item list of the profile copy is optional and is created by the first added item.
        if (!local->Items) local->Items.emplace();
        local->Items->AddItem(item.Id, *amount);
    }
    user->Items()->AddItems(&item, *amount, true);
    // The save comes last, when the profile copy and the live player both hold the new amount.
    Game::Save(SAVE_ACTION);
    return true;
}

} // namespace game
