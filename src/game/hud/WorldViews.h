#pragma once

#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace game {

struct Zone;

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

protected:
    /// Places the icon at once, so a newly shown one never shows a stale pose.
    void OnEnable() override { FaceCamera(); }
    void LateUpdate() override { FaceCamera(); }
    /// The per-frame step.
    virtual void FaceCamera();
};

/// The needed-level text over a closed zone.
class MapZoneLockText : public engine::Component {
public:
    engine::Handle<engine::ui::Text> _text;

    static void Describe(auto& d) { d.Field("_text", &MapZoneLockText::_text); }
    std::string_view TypeName() const override { return "MapZoneLockText"; }

    /// Shows the localized needed level of the zone; nothing for no zone.
    virtual void Init(const Zone* zone);
    const Zone* ZoneData() const { return _zone; }

private:
    const Zone* _zone = nullptr;
};

/// The counter of the event's item on an event object; set up once.
class EventItemCounter : public engine::Component {
public:
    std::string_view TypeName() const override { return "EventItemCounter"; }

    /// Later calls are ignored.
    virtual void Initialize(std::int32_t stageIndex);
    bool Initialized() const { return _initialized; }
    std::int32_t StageIndex() const { return _stageIndex; }

private:
    bool _initialized = false;
    std::int32_t _stageIndex = 0;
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
