#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "engine/core/Handle.h"
#include "foundation/reactive/CompositeDisposable.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "game/world/animation/AnimationData.h"
#include "game/world/bots/BotRecordSlot.h"
#include "game/world/bots/BotToxicStop.h"
#include "game/world/units/Bot.h"

namespace game {

class BotDeliveryPanelView;
class CharacterDeliveryComponent;
struct ServerPlayer;

/// A helper bot that waits at the home base, runs to the player while the player carries
/// money, takes over a share of the goods on contact and brings it home. Its position and
/// cargo live in its saved record (an entry of the profile's "delivers"). Main thread only.
class BotDelivery : public Bot {
public:
    /// "cargo": bool, the bot carries something.
    static const AnimationData& FULL();

    BotDelivery();
    ~BotDelivery() override;

    engine::Handle<BotDeliveryPanelView> _deliveryPanelView;

    static void Describe(auto& d) {
        CharacterBase::Describe(d);
        d.Field("_deliveryPanelView", &BotDelivery::_deliveryPanelView);
    }

    using RecordLookup = bots::RecordSlot::Lookup;

    using Bot::Init;
    /// As `BotCatcher::Init`.
    void Init(ServerPlayer* playerData, MapBase* map, RecordLookup lookup = {});

    CharacterDeliveryComponent* DeliveryComponent() const;
    /// Where the bot writes its position and cargo; never null once initialised.
    ServerPlayer* ServerData() const;
    /// The avoidance priority drawn at `Init` (1..99): bots step aside for each other.
    int AvoidancePriority() const { return _avoidancePriority; }

    void OnPlayerCollideStay(PlayerView& player) override;
    void Move() override;
    void CheckNoneState() override;

    std::string_view TypeName() const override { return "BotDelivery"; }

protected:
    void FixedUpdate() override { _physicsRan = true; }
    void OnDestroy() override;

private:
    bool HasGoods() const;
    void WriteCargo();

    engine::Handle<CharacterDeliveryComponent> _deliveryComponent;
    bots::RecordSlot _record;
    std::map<std::int32_t, float> _keptItems;
    int _avoidancePriority = 0;
    BotToxicStop _toxicStop;
    bool _physicsRan = false;
    foundation::ReactiveProperty<float> _noCapacity{0.f};
    foundation::CompositeDisposable _subscriptions;
};

} // namespace game
