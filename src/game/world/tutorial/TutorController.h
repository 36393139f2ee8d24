#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "foundation/reactive/Disposable.h"
#include "foundation/reactive/ReactiveProperty.h"

namespace game {

class MapBase;

/// Guides a new player through three steps finished by playing: catch a few units, bring
/// home the first money, open the upgrades. The saved step only grows; the steps are
/// watched side by side, so a later one may finish first. Lives with its map.
class TutorController : public engine::Component {
public:
    static constexpr int TUTOR_EAT_FIRST = 1;
    static constexpr int TUTOR_FIRST_CLAIM_MONEY1 = 2;
    static constexpr int TUTOR_UPGRADE_OPEN = 3;
    /// Cargo that finishes the first step.
    static constexpr float EAT_FIRST_CARGO = 4.f;
    /// The zone the first step opens.
    static constexpr int FIRST_ZONE_ID = 1;
    static constexpr const char* TUTOR_MOVE_TEXT = "tutor_step_1_3";

    // --- scene settings ------------------------------------------------------------------
    /// The hint object of the first step.
    engine::Handle<engine::GameObject> _tutor_1;

    static void Describe(auto& d) { d.Field("_tutor_1", &TutorController::_tutor_1); }

    foundation::ReactiveProperty<bool> IsTutorEatFirstFinished{false};
    foundation::ReactiveProperty<bool> IsTutorFirstClaimMoney2Finished{false};
    foundation::ReactiveProperty<bool> IsTutorUpgradeOpenFinished{false};

    /// Sets up the three steps; the first follows the player's cargo when the map's
    /// player shows one.
    void Init(MapBase* map);
    /// The same with the cargo to follow given (null: the first step never finishes).
    void Init(MapBase* map, const foundation::IReadOnlyReactiveProperty<float>* cargo);

    /// The saved step; 0 without the player model's settings.
    static int SavedStep();
    /// Whether the first catch is behind the player: done before this controller started
    /// or since. The saved step alone cannot tell, as a later step may finish first. Before
    /// `Init` the saved step decides.
    bool IsEatFirstDone() const;

    std::string_view TypeName() const override { return "TutorController"; }

protected:
    void OnDestroy() override;

private:
    void InitTutorEatFirst(const foundation::IReadOnlyReactiveProperty<float>* cargo);
    void InitTutorFirstClaimMoney1();
    void InitTutorUpgradeOpen();
    void OnCargo(float cargo);
    void OnScreen(const std::string& windowName);
    static void SaveStep(int step);
    void ShowHint(bool visible);

    engine::Handle<MapBase> _map;
    bool _started = false;
    bool _eatFirstDoneAtStart = false;
    foundation::Disposable _cargo;
    foundation::Disposable _money;
    foundation::Disposable _screen;
};

} // namespace game
