#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Handle.h"
#include "foundation/reactive/Disposable.h"
#include "game/hud/WorldViews.h"

namespace game {

struct Zone;
class MapObjectToxicZone;

/// The timer over the toxic entrance: counts down the paid visit and keeps the gate open
/// in short steps while the player is still inside when the time is up.
class ToxicZoneTimerView : public MapIconView {
public:
    /// Seconds the visit is extended while the player is inside.
    static constexpr std::int64_t _additionalSeconds = 5;

    // --- scene settings ------------------------------------------------------------------
    engine::Handle<engine::ui::Text> _timerText;

    static void Describe(auto& d) {
        MapIconView::Describe(d);
        d.Field("_timerText", &ToxicZoneTimerView::_timerText);
    }

    /// True while a paid visit runs.
    bool IsOpened = false;

    /// The entrance's zone record; null without an entrance or its zone.
    const game::Zone* Zone() const;
    MapObjectToxicZone* Entrance() const { return _mapObjectToxicZone.Get(); }

    void Init(MapObjectToxicZone* entrance);
    void TryStartTimer();
    void FinishTimer();
    /// Game-clock now plus the seconds.
    static std::int64_t GetTimerSeconds(std::int64_t seconds);
    /// One tick of the 1 s timer.
    void OnTimer();

    std::string_view TypeName() const override { return "ToxicZoneTimerView"; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void SetText(const std::string& text);

    engine::Handle<MapObjectToxicZone> _mapObjectToxicZone;
    foundation::Disposable _timer;
};

} // namespace game
