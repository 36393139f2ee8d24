#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "foundation/reactive/CompositeDisposable.h"
#include "foundation/reactive/Disposable.h"

namespace game {

/// An arrow over the player pointing at a target; shown or hidden by its owner. Every
/// frame it turns toward the target on the ground plane; within `NEAR_DISTANCE` the
/// arrow and its distance hide, farther away the distance reads in whole metres.
class DirectionIndicator : public engine::Component {
public:
    static constexpr float NEAR_DISTANCE = 20.f;

    engine::Handle<engine::ui::Text> _textDistance;
    engine::Handle<engine::GameObject> _arrow;

    static void Describe(auto& d) {
        d.Field("_textDistance", &DirectionIndicator::_textDistance);
        d.Field("_arrow", &DirectionIndicator::_arrow);
    }

    void SetDirection(engine::Transform* target) { _target = target; }
    engine::Transform* Target() const { return _target.Get(); }
    void SetShown(bool shown) { GetGameObject().SetActive(shown); }
    bool IsShown() const { return GetGameObject().ActiveSelf(); }
    /// The per-frame step (also run by the frame loop).
    void Step();
    /// The distance last shown in metres; -1 while the arrow is hidden or never shown.
    long long ShownMetres() const { return _shownMetres; }

    std::string_view TypeName() const override { return "DirectionIndicator"; }

protected:
    void LateUpdate() override { Step(); }

private:
    engine::Handle<engine::Transform> _target;
    long long _shownMetres = -1;
};

class PlayerView;
class UnitView;
class MapBase;
struct Quest;

/// The quest arrows over the player: one per quest that has a target on the map (the
/// nearest living unit it needs, its giver once rewardable, the ship for a part whose
/// repair can start, the main and ship givers before their quests start). All hide while
/// the cargo is full. It keeps the units the map announces, the ones an arrow could point at.
class QuestsIndicatorsController : public engine::Component {
public:
    /// The inactive arrow copied for each quest; copies go under its parent.
    engine::Handle<DirectionIndicator> _indicator;

    static void Describe(auto& d) { d.Field("_indicator", &QuestsIndicatorsController::_indicator); }

    void Init(PlayerView* player);
    void OnQuestUpdate(const Quest* quest);
    void UpdateByActiveQuests();
    void UpdateByDeliveryComponent();
    /// A unit came to / left the map; a unit told twice is kept once.
    void OnUnitCreated(UnitView* unit);
    void OnUnitDied(UnitView* unit);
    /// The announced units that have not died and still live, in the order they came.
    std::vector<UnitView*> Units() const;
    PlayerView* Player() const { return _player.Get(); }
    /// The quest's arrow; null when it has none.
    DirectionIndicator* IndicatorOf(const Quest& quest) const;
    std::size_t IndicatorCount() const { return _questIndicators.size(); }

    std::string_view TypeName() const override { return "QuestsIndicatorsController"; }

protected:
    void OnDestroy() override;

private:
    engine::Transform* TargetOf(const Quest& quest) const;
    void RemoveIndicator(const Quest* quest);

    engine::Handle<PlayerView> _player;
    std::vector<engine::Handle<UnitView>> _units;
    std::map<const Quest*, engine::Handle<DirectionIndicator>> _questIndicators;
    foundation::CompositeDisposable _subscriptions;
};

} // namespace game
