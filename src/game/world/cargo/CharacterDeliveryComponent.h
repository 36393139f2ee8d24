#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "foundation/reactive/CompositeDisposable.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "foundation/reactive/Subject.h"

namespace game {

class CharacterBase;
struct Entity;
struct Item;
class UnitView;
struct UnitData;

/// The cargo of a character: `Cargo`, the used capacity in unit sizes (at most
/// `CargoCapacity`), and the goods inside. A caught unit adds its size and its rewards;
/// its experience is credited at once. Unloaded at the home base, handed to quest givers
/// and delivery bots, lost on death (quest items stay). Main thread only.
class CharacterDeliveryComponent : public engine::Component {
public:
    /// One kind of goods inside; amounts may be fractional.
    struct Entry {
        const Item* item = nullptr;
        float amount = 0.f;
    };

    /// Most eaten-unit figures one unload flies.
    static constexpr int MAX_DEAD_UNITS = 20;

    CharacterDeliveryComponent();
    ~CharacterDeliveryComponent() override;

    /// `capacity` is not owned and must outlive the component (an upgrade value).
    void Init(CharacterBase* character, foundation::ReactiveProperty<float>* capacity);

    float CargoCapacity() const { return _capacity ? _capacity->Value() : 0.f; }
    /// The capacity as an observable value; null before `Init`.
    foundation::ReactiveProperty<float>* CapacityProperty() const { return _capacity; }
    foundation::ReactiveProperty<float> Cargo{0.f};
    float CargoCapacityLeft() const { return CargoCapacity() - Cargo.Value(); }
    /// The goods inside, in the order they first came in.
    const std::vector<Entry>& ItemsInside() const { return _items; }
    /// Told after every change of the goods.
    foundation::Observable<foundation::Unit> OnItemsChanged() const { return _onItemsChanged.AsObservable(); }
    CharacterBase* Character() const;

    float Money1Inside() const;
    float ExpFactor() const;
    float Money1Factor() const;

    /// Restores a saved cargo. Unknown ids and amounts that are not above 0 are skipped.
    void SetItems(const std::map<std::int32_t, float>* items, float cargo);
    /// Makes `saved` the goods inside as id -> amount over the entries of `kept` (those the
    /// cargo did not take): as a fresh copy of `kept` with the goods written over it, but in
    /// place, so that the ids it holds already keep their entries.
    void WriteItems(std::map<std::int32_t, float>& saved, const std::map<std::int32_t, float>& kept) const;
    void AddItems(const Item* item, float count, float cargo);
    void RemoveItems(const Item* item, float count, float cargo);
    float GetItemsInside(const Item* item) const;
    bool IsUnitAvailable(const UnitData& unit) const;
    /// A unit was caught (by a harpoon of the character).
    void ConsumeUnit(UnitView& unit);
    /// Unloads at the home base (every physics step while inside it).
    void CollectToMain();
    /// Hands quest items to the quest giver; true when something was handed over.
    bool CollectToQuestGiver(const Entity* questGiverEntity);
    /// Hands a share of the goods to a delivery bot.
    void MoveItemsToDelivery(CharacterDeliveryComponent& target);
    void OnDie();
    void HandleEventFinishing();
    /// The finished event's item leaves the cargo; the space of the goods that stay is kept.
    void HandleEventFinishing(const Item* eventItem);
    void MoveDeadUnits(int count);

    /// Unit id -> units the player caught since the last save; emptied by every save.
    static inline std::map<std::int32_t, std::int32_t> LAST_CONSUME_UNITS;
    static void AddConsumeUnitToLogs(const UnitData& unit);
    static void ClearConsumeUnitsLogs() { LAST_CONSUME_UNITS.clear(); }

    int ConsumedUnitsCount() const { return _consumedUnitsCount; }

    std::string_view TypeName() const override { return "CharacterDeliveryComponent"; }

protected:
    void OnDestroy() override;

private:
    bool IsPlayer() const;
    Entry* Find(const Item* item);
    void Erase(const Item* item);
    void TellChanged() { _onItemsChanged.OnNext(foundation::Unit{}); }

    engine::Handle<CharacterBase> _character;
    foundation::ReactiveProperty<float>* _capacity = nullptr;
    std::vector<Entry> _items;
    foundation::Subject<foundation::Unit> _onItemsChanged;
    foundation::CompositeDisposable _subscriptions;
    int _consumedUnitsCount = 0;
};

} // namespace game
