#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/tween/Tween.h"
#include "game/hud/WorldViews.h"

namespace game {

struct ToxicZoneSetting;

/// The HUD's intoxication bar. The slider is the exposure in seconds: inside the toxic zone it
/// rises one per second towards the next level's time mark and raises the toxic level there;
/// outside it falls back to the level's floor at the level's recovery speed and lowers the
/// level, until it is empty and hidden. The level lives in the player record
/// (`ServerUser.ToxicLevel`), so a restart restores the bar from it. With fewer than two
/// toxic records there are no levels to climb: the bar stays hidden and nothing starts.
class IntoxicationBarView : public engine::Component, public IIntoxicationBarView {
public:
    engine::Handle<engine::ui::Slider> _slider;
    engine::Handle<engine::ui::Text> _toxicLevelLabel;
    engine::Handle<engine::ui::Text> _poisoningText;
    engine::Handle<engine::ui::Text> _toxicLevelText;
    engine::Handle<engine::ui::CanvasGroup> _poisoningTextCanvasGroup;
    float _poisoningTextShowingDuration = 0.5f;  // seconds of each fade of the message

    static void Describe(auto& d) {
        d.Field("_slider", &IntoxicationBarView::_slider);
        d.Field("_toxicLevelLabel", &IntoxicationBarView::_toxicLevelLabel);
        d.Field("_poisoningText", &IntoxicationBarView::_poisoningText);
        d.Field("_toxicLevelText", &IntoxicationBarView::_toxicLevelText);
        d.Field("_poisoningTextCanvasGroup", &IntoxicationBarView::_poisoningTextCanvasGroup);
        d.Field("_poisoningTextShowingDuration", &IntoxicationBarView::_poisoningTextShowingDuration);
    }

    void Init() override;
    void InitSlider();
    void StartPoisoning() override;
    void FinishPoisoning() override;
    void HandlePlayerDeath() override;
    void IncreaseToxicLevel();
    void DecreaseToxicLevel();
    bool IsMaxToxicLevel() const;
    void UpdateToxicLevelLabel(bool animated);
    /// Replaces the running slider tween by a linear one to `value` over `duration` seconds.
    void DOSliderValue(float value, float duration, std::function<void()> onComplete);

    /// `ServerUser.ToxicLevel`; 0 without a player record.
    std::int32_t ToxicLevel() const;
    void SetToxicLevel(std::int32_t level);
    /// The top level: the number of toxic records less one (0 without records).
    std::int32_t TopLevel() const;
    float SliderValue() const;
    bool IsShown() const;
    const foundation::Tween& SliderTween() const { return _tween; }

    std::string_view TypeName() const override { return "IntoxicationBarView"; }

protected:
    void OnDestroy() override;

private:
    /// Two records at least: the top level is above 0.
    bool HasLevels() const;
    /// The time mark of record `index` through the settings' lookup; 0 for none.
    float TimeOf(std::int32_t index) const;
    const ToxicZoneSetting* CurrentSetting() const;
    void SetShown(bool shown);

    foundation::Tween _tween;
    foundation::Sequence _messageSequence;
};

} // namespace game
