#pragma once

#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace game {

struct Zone;

/// A world-space icon over a map object: every frame it faces the main camera and keeps
/// its size on screen by scaling with the distance to the camera.
class MapIconView : public engine::Component {
public:
    /// Camera distance at which the icon has its authored scale; 0 keeps the scale.
    float _referenceDistance = 0.f;

    static void Describe(auto& d) { d.Field("_referenceDistance", &MapIconView::_referenceDistance); }
    std::string_view TypeName() const override { return "MapIconView"; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    glm::vec3 _baseScale{1.f};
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
