#pragma once

#include <optional>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "foundation/promise/Promise.h"
#include "foundation/tween/Tween.h"

namespace game {

class CharacterDeliveryComponent;
class HarpoonController;
class IKManager_Freeform;
class ParticlesView;
class UnitView;

/// One harpoon: a rope whose tip reaches for the held unit, drains it every frame and
/// pulls it in when it dies. Free, holding or collecting. Main thread only.
class HarpoonView : public engine::Component {
public:
    /// The free tip's return to rest, seconds.
    static constexpr float RETURN_TIME = 0.3f;
    /// Seconds the fly-in of a caught unit lasts.
    static constexpr float COLLECT_TIME = 1.f;

    HarpoonView();
    ~HarpoonView() override;

    engine::Handle<IKManager_Freeform> _ikManager;
    engine::Handle<engine::GameObject> _content;
    engine::Handle<ParticlesView> _collectParticles;

    static void Describe(auto& d) {
        d.Field("_ikManager", &HarpoonView::_ikManager);
        d.Field("_content", &HarpoonView::_content);
        d.Field("_collectParticles", &HarpoonView::_collectParticles);
    }

    /// Stores both and builds the rope.
    void Init(HarpoonController* controller, CharacterDeliveryComponent* cargo);

    UnitView* CurrentAttachedBot() const;
    void SetCurrentAttachedBot(UnitView* unit);
    CharacterDeliveryComponent* DeliveryComponent() const;
    HarpoonController* Controller() const;

    /// Health asked of the held unit this frame.
    float GetCatchingSpeed() const;
    /// The fly-in of a caught unit into the harpoon; resolved when the flight ends.
    foundation::Promise<void> MoveUnitAnimation(UnitView& unit, float time);

    std::string_view TypeName() const override { return "HarpoonView"; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void CreateNeck();
    void BecomeFree();
    engine::Transform* Tip() const;

    engine::Handle<UnitView> _currentAttachedBot;
    engine::Handle<CharacterDeliveryComponent> _deliveryComponent;
    engine::Handle<HarpoonController> _harpoonController;
    std::optional<double> _startTime;
    /// The return tween runs once per release, not once per free frame.
    bool _returning = false;
    bool _free = true;
    foundation::Tween _returnTween;
};

} // namespace game
