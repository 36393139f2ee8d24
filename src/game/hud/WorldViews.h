#pragma once

#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/reactive/Disposable.h"
#include "game/ui/BasicButton.h"
#include "game/ui/ItemCountView.h"
#include "game/world/TimeDelayChecker.h"

namespace engine {
class Transform;
class GameObject;
}

namespace game {

struct Zone;
class MapObjectZone;

/// A world-space icon over a map object: every frame it lies parallel to the main
/// camera's image plane and keeps its size on screen by scaling with the distance to the
/// camera (distance / 350), unless its scale is fixed.
class MapIconView : public engine::Component {
public:
    static constexpr float SCALE_DISTANCE = 350.f;

    /// Keeps the icon's own scale.
    bool _disableScaleChanging = false;

    static void Describe(auto& d) { d.Field("_disableScaleChanging", &MapIconView::_disableScaleChanging); }
    std::string_view TypeName() const override { return "MapIconView"; }

    /// The icon step for any transform: turned like the main camera, scaled by its distance
    /// unless `keepScale`. Nothing without a main camera.
    static void FaceMainCamera(engine::Transform& self, bool keepScale);

protected:
    /// Places the icon at once, so a newly shown one never shows a stale pose.
    void OnEnable() override { FaceCamera(); }
    void LateUpdate() override { FaceCamera(); }
    /// The per-frame step.
    virtual void FaceCamera();
};

/// The needed-level text over a closed zone: it fades in while the player is near and out
/// again when the player has gone, checking the distance about once a second.
class MapZoneLockText : public MapIconView {
public:
    /// Squared distance below which the label shows (about 44.7 units).
    static constexpr float VISIBLE_SQR_DISTANCE = 2000.f;
    static constexpr float FADE_TIME = 0.5f;  // seconds
    /// The distance check's period is drawn from this range, so labels do not all check in
    /// the same frame.
    static constexpr float MIN_DELAY = 0.9f, MAX_DELAY = 1.f;  // seconds

    engine::Handle<engine::ui::Text> _text;
    engine::Handle<engine::ui::CanvasGroup> _canvasGroup;

    static void Describe(auto& d) {
        MapIconView::Describe(d);
        d.Field("_text", &MapZoneLockText::_text);
        d.Field("_canvasGroup", &MapZoneLockText::_canvasGroup);
    }
    std::string_view TypeName() const override { return "MapZoneLockText"; }

    /// Shows the localized needed level of the zone and starts hidden.
    virtual void Init(MapObjectZone& zone);
    MapObjectZone* Zone() const;
    bool IsVisible() const { return _isVisible; }
    const TimeDelayChecker& DelayChecker() const { return _playerDelayChecker; }

protected:
    void FaceCamera() override;

private:
    engine::Handle<MapObjectZone> _zone;
    bool _isVisible = false;
    TimeDelayChecker _playerDelayChecker{MAX_DELAY};
};

/// The "+N" experience label over a caught unit: it grows from nothing, stays a moment and
/// goes, about a second in all.
class XPIconView : public engine::Component {
public:
    static constexpr float SCALE_TIME = 0.5f;  // seconds
    static constexpr float STAY_TIME = 0.5f;   // seconds

    engine::Handle<engine::ui::Text> _text;

    static void Describe(auto& d) { d.Field("_text", &XPIconView::_text); }
    std::string_view TypeName() const override { return "XPIconView"; }

    /// A copy of the base templates' XP icon at the world position under `parent` (the scene
    /// root when null); null without the template.
    static XPIconView* Show(const glm::vec3& position, float value, engine::GameObject* parent = nullptr);
};

/// The player's amount of the event item against a stage's cumulative requirement (the
/// player's current stage for -1); hidden without a current event. Set up once.
class EventItemCounter : public engine::Component {
public:
    std::int32_t _eventType = 1;
    bool _showTotalItemsAmount = true;
    engine::Handle<ItemCountView> _itemCountView;
    engine::Handle<engine::ui::Slider> _slider;
    engine::Handle<BasicButton> _bankButton;

    static void Describe(auto& d) {
        d.Field("_eventType", &EventItemCounter::_eventType);
        d.Field("_showTotalItemsAmount", &EventItemCounter::_showTotalItemsAmount);
        d.Field("_itemCountView", &EventItemCounter::_itemCountView);
        d.Field("_slider", &EventItemCounter::_slider);
        d.Field("_bankButton", &EventItemCounter::_bankButton);
    }
    std::string_view TypeName() const override { return "EventItemCounter"; }

    /// Later calls are ignored.
    virtual void Initialize(std::int32_t stageIndex);
    void UpdateView();
    void ShowBankWindow();
    bool Initialized() const { return _initialized; }
    std::int32_t StageIndex() const { return _stageIndex; }
    /// The slider's maximum; -1 without a slider.
    float Requirement() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _initialized = false;
    std::int32_t _stageIndex = -1;
    foundation::Disposable _received, _rewarded;
};

/// The HUD's intoxication bar.
class IIntoxicationBarView {
public:
    virtual ~IIntoxicationBarView() = default;
    virtual void Init() = 0;
    /// Fills the bar level by level from the toxic-zone records.
    virtual void StartPoisoning() = 0;
    /// Drains the bar at the recovery multiplier.
    virtual void FinishPoisoning() = 0;
    /// The player died: the toxic level and the inside flag are cleared, the bar emptied
    /// and hidden.
    virtual void HandlePlayerDeath() = 0;
};

} // namespace game
