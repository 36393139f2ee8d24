#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/scene/Component.h"
#include "foundation/reactive/CompositeDisposable.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "foundation/reactive/Subject.h"
#include "game/data/items/Upgrades.h"

namespace game {

class CharacterBase;
class CharacterDeliveryComponent;
class HarpoonView;
class UnitView;

/// The automatic catcher of a character: its sphere trigger is the catch radius; each
/// free harpoon latches onto the most suitable unit inside. Lives on a child of the
/// character; its harpoons are its children. Main thread only.
class HarpoonController : public engine::Component, public engine::ITriggerHandler {
public:
    HarpoonController();
    ~HarpoonController() override;

    engine::Handle<engine::Collider> _collider;
    engine::Handle<HarpoonView> _harpoonTemplate;
    engine::Handle<CharacterDeliveryComponent> _deliveryComponent;

    static void Describe(auto& d) {
        d.Field("_collider", &HarpoonController::_collider);
        d.Field("_harpoonTemplate", &HarpoonController::_harpoonTemplate);
        d.Field("_deliveryComponent", &HarpoonController::_deliveryComponent);
    }

    /// The three values are not owned and must outlive the controller (upgrade values).
    void Init(UpgradeHero hero, foundation::ReactiveProperty<float>* catchingRadius,
              foundation::ReactiveProperty<float>* rodsCount, foundation::ReactiveProperty<float>* rodsGroup);

    bool IsActive() const { return _isActive; }
    /// False lets go of the units' hold; no harpoon latches while false.
    void SetIsActive(bool value);

    /// In creation order; never shrinks.
    const std::vector<HarpoonView*>& Harpoons() const { return _harpoons; }
    /// The units inside the sphere, in the order they entered.
    const std::vector<UnitView*>& BotsInside() const { return _botsInside; }
    UpgradeHero GetUpgradeHero() const { return _hero; }
    CharacterDeliveryComponent* DeliveryComponent() const;
    /// Told when units are inside but none fits into the cargo.
    foundation::Observable<foundation::Unit> OnFullSpace() const { return _onFullSpace.AsObservable(); }

    HarpoonView* CreateHarpoon();
    HarpoonView* GetFirstEmptyHarpoon() const;
    bool TryGetFirstEmptyHarpoon(HarpoonView*& harpoon) const;
    bool TryGetNearestAvailableBotInside(UnitView*& unit);
    bool IsUnitAvailableToCatch(const UnitView& unit) const;
    void RemoveBot(UnitView* unit);
    void HandleBotDisabling(UnitView* unit);
    void UpdateCollider();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    std::string_view TypeName() const override { return "HarpoonController"; }

protected:
    void OnDestroy() override;

private:
    // What every unit's check of one scan would read alike, read once for the scan.
    struct CatchScan {
        const CharacterBase* owner = nullptr;
        std::int32_t playerLevel = 0;
        bool levelRead = false;
    };
    CatchScan BeginScan() const;
    bool IsAvailable(const UnitView& unit, CatchScan& scan) const;
    int RodsGroup() const;
    void Forget(UnitView* unit);

    UpgradeHero _hero = UpgradeHero::MAIN;
    foundation::ReactiveProperty<float>* _catchingRadius = nullptr;
    foundation::ReactiveProperty<float>* _rodsCount = nullptr;
    foundation::ReactiveProperty<float>* _rodsGroup = nullptr;
    std::vector<HarpoonView*> _harpoons;
    std::vector<UnitView*> _botsInside;
    /// Per unit met: its disabling is heard while it is inside (`inside`), and its end once
    /// however often it comes back (`endAwaited` until then). The watch is kept when the
    /// unit leaves, so that units walking in and out of the radius subscribe nothing anew.
    struct UnitWatch {
        engine::Handle<UnitView> unit;
        bool inside = false;
        bool endAwaited = false;
    };
    // Units' deactivations and ends are heard through one subscription each, made at the
    // first unit met, and looked up in the watches.
    void HearUnits();
    foundation::CompositeDisposable _unitsHeard;
    bool _hearsUnits = false;
    UnitWatch* WatchOf(const engine::Handle<UnitView>& unit);
    void PruneWatches();
    std::vector<UnitWatch> _watches;
    std::size_t _pruneWatchesAt = 64;
    foundation::Subject<foundation::Unit> _onFullSpace;
    foundation::CompositeDisposable _subscriptions;
    bool _isActive = true;
};

} // namespace game
