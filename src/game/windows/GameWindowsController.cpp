/*
 * Turns requests to open a game window into a call of that window class's static Of, and gives the
 * caller a promise for its closing. The openers share one path: Of yields a window pointer or
 * null, and CloseOf turns that into an optional promise. An empty optional therefore means that no
 * window came up, while a pending promise means one is open. The controller keeps no state of its
 * own here. RegisterComponents ties the component classes to their template names and has to run
 * before templates that use those names are built.
 */
#include "game/windows/GameWindowsController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/hud/shell/SomeResourcesPanel.h"
#include "game/player/IUserData.h"
#include "game/windows/ads/AdWindows.h"
#include "game/windows/map/MapSituationWindows.h"
#include "game/windows/map/ToxicZoneWindow.h"
#include "game/windows/bank/BankOpeners.h"
#include "game/windows/quests/QuestWindows.h"
#include "game/windows/quests/ShipQuestWindows.h"
#include "game/windows/upgrades/UpgradeViews.h"
#include "game/windows/upgrades/UpgradeWindows.h"
#include "game/windows/tutorial/TutorialWindows.h"
#include "game/windows/events/EventWindowOpeners.h"
#include "game/windows/app/AppWindows.h"

namespace game {

namespace {

// Works for any window type with a ClosePromise member convertible to the promise type. The window
// class must be complete here, which is why its header is included above.
template <class T>
std::optional<foundation::Promise<void>> CloseOf(T* window) {
    // Null means Of opened nothing. The empty optional keeps this apart from a window that is
    // open, so a caller must test the optional before chaining on the promise.
    if (!window) return std::nullopt;
    // Only the promise leaves this function; the window pointer is not handed on, so callers do
    // not depend on the window's lifetime.
    return window->ClosePromise;
}

} // namespace

GameWindowsController::GameWindowsController(engine::GameObject* holder) : WindowsController(holder) {}

// Static, so it needs no controller instance. The list holds windows as well as the views placed
// inside them, such as ChildQuestView; a new component used by a template needs its own entry
// under the name the template uses.
void GameWindowsController::RegisterComponents() {
    using engine::ComponentRegistry;
    RegisterAdWindows();
    ComponentRegistry::Register<game::DeadWindow>("DeadWindow");
    ComponentRegistry::Register<game::OpenZoneWindow>("OpenZoneWindow");
    ComponentRegistry::Register<game::TargetDetectedWindow>("TargetDetectedWindow");
    ComponentRegistry::Register<ComingSoonWindow>("ComingSoonWindow");
    ComponentRegistry::Register<game::TutorHowToMoveWindow>("TutorHowToMoveWindow");
    ComponentRegistry::Register<TutorArrow>("TutorArrow");
    ComponentRegistry::Register<UniversalTutorScreen>("UniversalTutorScreen");
    ComponentRegistry::Register<game::QuestWindow>("QuestWindow");
    ComponentRegistry::Register<game::QuestCompleteWindow>("QuestCompleteWindow");
    ComponentRegistry::Register<game::MainQuestWindow>("MainQuestWindow");
    ComponentRegistry::Register<game::ChildQuestView>("ChildQuestView");
    ComponentRegistry::Register<game::ShipQuestWindow>("ShipQuestWindow");
    ComponentRegistry::Register<game::ShipChildQuestWindow>("ShipChildQuestWindow");
    ComponentRegistry::Register<game::ShipQuestItemView>("ShipQuestItemView");
    ComponentRegistry::Register<game::UpgradesWindow>("UpgradesWindow");
    ComponentRegistry::Register<game::UpgradeMarketWindow>("UpgradeMarketWindow");
    ComponentRegistry::Register<game::FactoryWindow>("FactoryWindow");
    ComponentRegistry::Register<game::CurrencyChangerWindow>("CurrencyChangerWindow");
    ComponentRegistry::Register<CurrencyChangerItemView>("CurrencyChangerItemView");
    ComponentRegistry::Register<game::ToxicZoneWindow>("ToxicZoneWindow");
    ComponentRegistry::Register<UpgradesListView>("UpgradesListView");
    ComponentRegistry::Register<UpgradesItemView>("UpgradesItemView");
    ComponentRegistry::Register<UpgradeObjectPanelView>("UpgradeObjectPanelView");
    ComponentRegistry::Register<LockerByLevelView>("LockerByLevelView");
    ComponentRegistry::Register<StarView>("StarView");
    ComponentRegistry::Register<InfoPopUp>("InfoPopUp");
    ComponentRegistry::Register<SomeResourcesPanel>("SomeResourcesPanel");
    ComponentRegistry::Register<SomeResourcePanel>("SomeResourcePanel");
    // The daily, event, app, bank and offer windows register through their own functions, as the
    // advert windows do at the top, so their additions belong there and not in this list.
    RegisterDailyAndEventWindowComponents();
    RegisterAppWindowComponents();
    RegisterBankAndOfferWindows();
}

std::optional<foundation::Promise<void>> GameWindowsController::OpenDeadWindow() {
    return CloseOf(game::DeadWindow::Of());
}

std::optional<foundation::Promise<void>> GameWindowsController::OpenZoneWindow() {
    return CloseOf(game::OpenZoneWindow::Of());
}

// Both arguments go to the window unchanged; needLevel is not checked here.
std::optional<foundation::Promise<void>> GameWindowsController::OpenTargetDetectedWindow(const std::string& title,
                                                                                        int needLevel) {
    return CloseOf(game::TargetDetectedWindow::Of(title, needLevel));
}

std::optional<foundation::Promise<void>> GameWindowsController::OpenTutorHowToMoveWindow() {
    return CloseOf(game::TutorHowToMoveWindow::Of());
}

// Picks the window class from the kind of the giver's entity. For example, an entity of kind Main
// goes to MainQuestWindow::Of, and if that returns null the caller gets an empty optional.
std::optional<foundation::Promise<void>> GameWindowsController::OpenQuestWindow(IUserMapObject& giver) {
    const Entity* entity = giver.GetEntity();
    // The windows are built from the entity, so a giver without one ends like a window that did
    // not open: with an empty optional.
    if (!entity) return std::nullopt;
    switch (QuestWindowKindFor(*entity)) {
    case QuestWindowKind::ShipChild:
        return CloseOf(ShipChildQuestWindow::Of(*entity));
    case QuestWindowKind::Main:
        return CloseOf(MainQuestWindow::Of(*entity));
    case QuestWindowKind::Ship:
        return CloseOf(ShipQuestWindow::Of(*entity));
    case QuestWindowKind::Ordinary:
        // Leaves the switch for the common return below, which opens the ordinary quest window. A
        // new kind without its own case would end up there too.
        break;
    }
    return CloseOf(QuestWindow::Of(*entity));
}

std::optional<foundation::Promise<void>> GameWindowsController::OpenUpgradesWindow(IUserMapObject& userMapObject) {
    return CloseOf(game::UpgradesWindow::Of(userMapObject));
}

std::optional<foundation::Promise<void>> GameWindowsController::OpenUpgradeMarketWindow(IUserMapObject& userMapObject) {
    return CloseOf(game::UpgradeMarketWindow::Of(userMapObject));
}

std::optional<foundation::Promise<void>> GameWindowsController::OpenFactoryWindow(IUserMapObject& userMapObject) {
    return CloseOf(game::FactoryWindow::Of(userMapObject));
}

// Takes the entity itself, unlike the upgrade and factory openers, which pass the map object on.
std::optional<foundation::Promise<void>> GameWindowsController::OpenCurrencyChangerWindow(const Entity& entity) {
    return CloseOf(game::CurrencyChangerWindow::Of(entity));
}

std::optional<foundation::Promise<void>> GameWindowsController::OpenToxicZoneWindow(ToxicZoneTimerView& view) {
    return CloseOf(game::ToxicZoneWindow::Of(view));
}

} // namespace game
