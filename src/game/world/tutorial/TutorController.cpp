/*
 * Runs the three tutorial steps as separate subscriptions, each of which ends itself once its step
 * is finished. `Init` sets them up in order, and a finishing step saves its number, raises its
 * flag and drops its subscription. They share one saved number that holds only the highest step
 * reached, so at the next start an earlier step counts as done once a later one was saved. Calls
 * into the windows, HUD and static data are made only while a game instance exists.
 */
#include "game/world/tutorial/TutorController.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Units.h"
#include "game/hud/IHudController.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/player/UserSettings.h"
#include "game/ui/IWindowsController.h"
#include "game/world/MapBase.h"

namespace game {

namespace {

UserSettings* Saved() {
    UserData* user = UserData::Current();
    return user ? user->Settings() : nullptr;
}

} // namespace

int TutorController::SavedStep() {
    UserSettings* settings = Saved();
    return settings ? settings->TutorStep() : 0;
}

// Keeps the maximum, as the steps can finish in any order: with 3 saved, finishing step 1 leaves
// 3.
void TutorController::SaveStep(int step) {
    UserSettings* settings = Saved();
    if (!settings) return;
    const int saved = settings->TutorStep();
    if (step > saved) settings->SetTutorStep(step);
}

void TutorController::Init(MapBase* map) { Init(map, map ? map->PlayerCargo() : nullptr); }

void TutorController::Init(MapBase* map, const foundation::IReadOnlyReactiveProperty<float>* cargo) {
    _map = map;
    InitTutorEatFirst(cargo);
    InitTutorFirstClaimMoney1();
    InitTutorUpgradeOpen();
}

void TutorController::ShowHint(bool visible) {
    if (engine::GameObject* hint = _tutor_1.Get()) hint->SetActive(visible);
}

bool TutorController::IsEatFirstDone() const {
    if (!_started) return SavedStep() >= TUTOR_EAT_FIRST;
    return _eatFirstDoneAtStart || IsTutorEatFirstFinished.Value();
}

void TutorController::InitTutorEatFirst(const foundation::IReadOnlyReactiveProperty<float>* cargo) {
    const bool finished = SavedStep() >= TUTOR_EAT_FIRST;
    _started = true;
    // Taken before the money step is set up, which may save 2 and would make an unfinished first
    // step look done.
    _eatFirstDoneAtStart = finished;
    ShowHint(!finished);
    if (finished) return;

    // The window may close after this controller is gone, so the callback holds a handle and not
    // `this`.
    engine::Handle<TutorController> self(this);
    auto showText = [self] {
        if (self.Get() && !self.Get()->IsTutorEatFirstFinished.Value() && Game::Instance())
            Game::HUD().ShowTutorMove(Game::Localize(TUTOR_MOVE_TEXT));
    };
    std::optional<foundation::Promise<void>> closed;
    if (Game::Instance()) closed = Game::Windows().OpenTutorHowToMoveWindow();
    // Without a window the text would never show.
    if (closed) closed->Then(showText);
    else showText();

    if (engine::GameObject* hint = _tutor_1.Get()) {
        for (engine::ui::Text* text : hint->GetComponentsInChildren<engine::ui::Text>(true)) text->SetText({});
    }
    if (!cargo) return;
    _cargo = cargo->Subscribe([this](const float& value) { OnCargo(value); });
    // If subscribing delivers the current value at once, `OnCargo` runs before `_cargo` is
    // assigned and its `Dispose` misses this subscription; it is ended here.
    if (IsTutorEatFirstFinished.Value()) _cargo.Dispose();
}

void TutorController::OnCargo(float cargo) {
    if (IsTutorEatFirstFinished.Value() || cargo < EAT_FIRST_CARGO) return;
    if (Game::Instance()) Game::HUD().HideTutorMove();
    // Saved before the flag is raised, so listeners of the flag already read the new step.
    SaveStep(TUTOR_EAT_FIRST);
    IsTutorEatFirstFinished.SetValue(true);
    ShowHint(false);
    _cargo.Dispose();
    MapBase* map = _map.Get();
    const Settings* loaded = Game::Instance() ? Game::Settings() : nullptr;
    if (!map || !loaded) return;
    if (const Zone* zone = Game::Static().Zones().Get(FIRST_ZONE_ID); zone && zone->Id == FIRST_ZONE_ID)
        map->ShowZoneGates({zone});
}

void TutorController::InitTutorFirstClaimMoney1() {
    if (SavedStep() >= TUTOR_FIRST_CLAIM_MONEY1) return;
    UserData* user = UserData::Current();
    UserItems* items = user ? user->Items() : nullptr;
    UserItems::Amount* money = items ? items->ReactiveMoney1() : nullptr;
    if (!money) return;
    // The balance is read from the current user, not from the event, and anything above 0 finishes
    // the step.
    _money = money->Subscribe([this](const double&) {
        if (IsTutorFirstClaimMoney2Finished.Value()) return;
        UserData* now = UserData::Current();
        if (!now || !now->Items() || now->Items()->Money1() <= 0) return;
        SaveStep(TUTOR_FIRST_CLAIM_MONEY1);
        IsTutorFirstClaimMoney2Finished.SetValue(true);
        _money.Dispose();
    });
    if (IsTutorFirstClaimMoney2Finished.Value()) _money.Dispose();
}

void TutorController::InitTutorUpgradeOpen() {
    if (SavedStep() >= TUTOR_UPGRADE_OPEN || !Game::Instance()) return;
    IWindowsController& windows = Game::Windows();
    _screen = windows.CurrentScreenNameChanged().Subscribe([this](const std::string& name) { OnScreen(name); });
    // The upgrades window may already be open. `_screen` is assigned by now, so `OnScreen` can end
    // it.
    OnScreen(windows.CurrentScreenName());
}

void TutorController::OnScreen(const std::string& windowName) {
    if (IsTutorUpgradeOpenFinished.Value() || windowName != IWindowsController::UPGRADES_WINDOW) return;
    SaveStep(TUTOR_UPGRADE_OPEN);
    IsTutorUpgradeOpenFinished.SetValue(true);
    _screen.Dispose();
}

// The callbacks capture a bare `this`, so none may outlive the controller.
void TutorController::OnDestroy() {
    _cargo.Dispose();
    _money.Dispose();
    _screen.Dispose();
}

} // namespace game
