#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/reactive/CompositeDisposable.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "game/world/bots/BotRecordSlot.h"
#include "game/world/bots/BotToxicStop.h"
#include "game/world/units/Bot.h"

namespace game {

class BotDeliveryPanelView;
class CharacterDeliveryComponent;
class HarpoonController;
struct ServerPlayer;
class UnitView;

/// A helper bot that walks to units, catches them with its own harpoon and carries the
/// goods to the home base, which unloads them. Its position and cargo live in its saved
/// record (an entry of the profile's "catchers"). Main thread only.
class BotCatcher : public Bot {
public:
    BotCatcher();
    ~BotCatcher() override;

    engine::Handle<BotDeliveryPanelView> _deliveryPanelView;

    static void Describe(auto& d) {
        CharacterBase::Describe(d);
        d.Field("_deliveryPanelView", &BotCatcher::_deliveryPanelView);
    }

    /// Finds the bot's saved record each time it is written: the list holding it may grow
    /// or be replaced by the profile, so no address of an entry is kept.
    using RecordLookup = bots::RecordSlot::Lookup;

    using Bot::Init;
    /// Called by the map right after creating the bot, before it is placed. `playerData`
    /// (not owned) is read here; later writes go to what `lookup` finds, or to
    /// `playerData` without a lookup. With neither the bot keeps a record of its own.
    void Init(ServerPlayer* playerData, MapBase* map, RecordLookup lookup = {});

    HarpoonController* GetHarpoonController() const;
    CharacterDeliveryComponent* DeliveryComponent() const;
    /// Where the bot writes its position and cargo; never null once initialised.
    ServerPlayer* ServerData() const;
    /// The unit the bot walks to; null when none (or it is gone).
    UnitView* TargetUnit() const;
    void SetTargetUnit(UnitView* unit);
    bool IsGoingHome() const { return _isGoingHome; }
    /// The walking speed the bot was given (`Speed` reads 0 while the agent is stopped).
    float MoveSpeed() const { return _moveSpeed; }

    /// The units of the map's open spawners the bot may aim at, nearest first.
    std::vector<UnitView*> TargetCandidates() const;

    void OnSand() override;
    void OnWater() override;
    void Move() override;
    void CheckNoneState() override;

    std::string_view TypeName() const override { return "BotCatcher"; }

protected:
    void FixedUpdate() override { _physicsRan = true; }
    void OnDestroy() override;

private:
    // A unit the bot may aim at, with its order among the candidates found: sorted by
    // (distance, order), the candidates come in the order a stable sort by distance gives.
    struct Candidate {
        float distance = 0.f;
        std::uint32_t order = 0;
        UnitView* unit = nullptr;
        friend bool operator<(const Candidate& a, const Candidate& b) {
            return a.distance < b.distance || (a.distance == b.distance && a.order < b.order);
        }
    };
    /// The candidates unsorted, in spawner and creation order, into `out`.
    void CollectCandidates(std::vector<Candidate>& out) const;
    bool HasGoods() const;
    void WriteCargo();

    engine::Handle<HarpoonController> _harpoonController;
    engine::Handle<CharacterDeliveryComponent> _deliveryComponent;
    engine::Handle<UnitView> _targetUnit;
    bots::RecordSlot _record;
    std::map<std::int32_t, float> _keptItems;
    bool _isGoingHome = false;
    float _moveSpeed = 0.f;
    BotToxicStop _toxicStop;
    bool _physicsRan = false;
    /// Kept between the target choices, so that choosing allocates nothing once grown.
    std::vector<Candidate> _candidates;
    // The harpoon's fixed values: one harpoon, one per unit, the catch radius.
    foundation::ReactiveProperty<float> _catchingRadius{0.f};
    foundation::ReactiveProperty<float> _rodsCount{1.f};
    foundation::ReactiveProperty<float> _rodsGroup{1.f};
    foundation::ReactiveProperty<float> _noCapacity{0.f};
    foundation::CompositeDisposable _subscriptions;
};

} // namespace game
