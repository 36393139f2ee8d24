#include "game/windows/GameWindowsController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/player/IUserData.h"
#include "game/windows/map/MapSituationWindows.h"
#include "game/windows/quests/QuestWindows.h"
#include "game/windows/quests/ShipQuestWindows.h"
#include "game/windows/tutorial/TutorialWindows.h"

namespace game {

namespace {

template <class T>
std::optional<foundation::Promise<void>> CloseOf(T* window) {
    if (!window) return std::nullopt;
    return window->ClosePromise;
}

} // namespace

GameWindowsController::GameWindowsController(engine::GameObject* holder) : WindowsController(holder) {}

void GameWindowsController::RegisterComponents() {
    using engine::ComponentRegistry;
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
}

std::optional<foundation::Promise<void>> GameWindowsController::OpenDeadWindow() {
    return CloseOf(game::DeadWindow::Of());
}

std::optional<foundation::Promise<void>> GameWindowsController::OpenZoneWindow() {
    return CloseOf(game::OpenZoneWindow::Of());
}

std::optional<foundation::Promise<void>> GameWindowsController::OpenTargetDetectedWindow(const std::string& title,
                                                                                        int needLevel) {
    return CloseOf(game::TargetDetectedWindow::Of(title, needLevel));
}

std::optional<foundation::Promise<void>> GameWindowsController::OpenTutorHowToMoveWindow() {
    return CloseOf(game::TutorHowToMoveWindow::Of());
}

std::optional<foundation::Promise<void>> GameWindowsController::OpenQuestWindow(IUserMapObject& giver) {
    const Entity* entity = giver.GetEntity();
    if (!entity) return std::nullopt;
    switch (QuestWindowKindFor(*entity)) {
    case QuestWindowKind::ShipChild:
        return CloseOf(ShipChildQuestWindow::Of(*entity));
    case QuestWindowKind::Main:
        return CloseOf(MainQuestWindow::Of(*entity));
    case QuestWindowKind::Ship:
        return CloseOf(ShipQuestWindow::Of(*entity));
    case QuestWindowKind::Ordinary:
        break;
    }
    return CloseOf(QuestWindow::Of(*entity));
}

} // namespace game
