#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/Subject.h"
#include "game/world/character/CharacterBase.h"

namespace game {

class HarpoonView;
struct UnitData;

/// A catchable creature of the map. This is the side the harpoons link to: who holds it,
/// whether it is dead or being collected, where the rope's tip holds it, and its end.
/// The creature's own behaviour builds on it.
class UnitView : public CharacterBase {
public:
    UnitView();
    ~UnitView() override;

    engine::Handle<engine::Transform> _catchBone;
    engine::Handle<engine::GameObject> _currentContent;

    static void Describe(auto& d) {
        CharacterBase::Describe(d);
        d.Field("_catchBone", &UnitView::_catchBone);
        d.Field("_currentContent", &UnitView::_currentContent);
    }

    // --- harpoon link --------------------------------------------------------------------
    /// The harpoons on the unit, in the order they latched; not owned.
    const std::vector<HarpoonView*>& Harpoons() const { return _harpoons; }
    void AddHarpoon(HarpoonView* harpoon);
    void RemoveHarpoon(HarpoonView* harpoon);
    bool IsUnderAttack() const { return !_harpoons.empty(); }

    bool IsDead = false;
    bool IsCollecting = false;
    /// Set while the unit is inside some catching sphere.
    bool IsPlayerNear = false;

    /// Where the rope's tip holds the unit: the catch bone, else the unit itself.
    engine::Transform& CatchBone() const;
    /// The unit's visual object: the content, else its own object.
    engine::GameObject& CurrentContent() const;

    /// The unit's static record; null until its spawner (or a test) sets it.
    const UnitData* Data = nullptr;
    /// The spawner that made the unit; null for units without one (the speed boost unit).
    MapObjectBase* Spawner() const { return _spawner.Get(); }
    void SetSpawner(MapObjectBase* spawner) { _spawner = spawner; }
    /// The boost offer unit is never caught.
    virtual bool IsBoostOfferUnit() const { return false; }
    /// Catching the speed boost unit offers the speed boost.
    virtual bool IsBoostSpeedUnit() const { return false; }
    /// The level the map zone of the spawner's unit zone needs; 0 without one.
    virtual int ZoneNeedLevel() const { return 0; }

    /// Resolved when the unit is disposed.
    foundation::Promise<void> OnDead;
    /// Told when the unit's object is deactivated.
    foundation::Observable<UnitView*> OnDisabled() const { return _onDisabled.AsObservable(); }

    /// A harpoon asks to take `health` this frame. The default takes it and dies at 0.
    virtual void Attack(float health);
    /// Resolves `OnDead`, leaves the map and goes.
    void Dispose() override;

    /// Health left; the behaviour sets it from the data when the unit spawns.
    float Health = 0.f;

    // The link part moves nothing: the behaviour overrides these.
    float Speed() const override { return 0.f; }
    void SetSpeed(float) override {}
    bool IsMoving() const override { return false; }
    glm::vec2 MoveDirection() const override { return {0.f, 0.f}; }
    void Move() override {}

    std::string_view TypeName() const override { return "UnitView"; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<HarpoonView*> _harpoons;
    engine::Handle<MapObjectBase> _spawner;
    foundation::Subject<UnitView*> _onDisabled;
};

} // namespace game
