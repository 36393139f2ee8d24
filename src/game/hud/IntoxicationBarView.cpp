/*
 * Moves the exposure slider through a chain of tweens, each ending in a callback that changes the
 * level and may start the next one. StartPoisoning and IncreaseToxicLevel form the climb,
 * FinishPoisoning and DecreaseToxicLevel the fall. Both directions share one tween, so starting
 * either replaces the other and goes on from the slider's present value. Targets, floors and label
 * are computed from the level in the player record, so the level has to change before they are
 * refreshed.
 */
#include "game/hud/IntoxicationBarView.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/Game.h"
#include "game/data/static/tables/Settings.h"
#include "game/net/records/ServerUser.h"

namespace game {

namespace {

game::ServerUser* Record() { return Game::Instance() ? Game::ServerUser() : nullptr; }
const game::Settings* Table() { return Game::Instance() ? Game::Settings() : nullptr; }

} // namespace

std::int32_t IntoxicationBarView::ToxicLevel() const {
    const game::ServerUser* user = Record();
    return user ? user->ToxicLevel.Value() : 0;
}

void IntoxicationBarView::SetToxicLevel(std::int32_t level) {
    if (game::ServerUser* user = Record()) user->ToxicLevel.SetValue(level);
}

std::int32_t IntoxicationBarView::TopLevel() const {
    const game::Settings* settings = Table();
    const auto count = settings ? static_cast<std::int32_t>(settings->ToxicZoneSettings.size()) : 0;
    return std::max(0, count - 1);
}

bool IntoxicationBarView::HasLevels() const { return TopLevel() > 0; }

float IntoxicationBarView::TimeOf(std::int32_t index) const {
    const game::Settings* settings = Table();
    const ToxicZoneSetting* setting = settings ? settings->GetToxicZoneSetting(index) : nullptr;
    return setting ? static_cast<float>(setting->Time) : 0.f;
}

// Looks the record up by level, while TimeOf looks it up by index.
const ToxicZoneSetting* IntoxicationBarView::CurrentSetting() const {
    const game::Settings* settings = Table();
    return settings ? settings->GetToxicZoneSettingOfLevel(ToxicLevel()) : nullptr;
}

float IntoxicationBarView::SliderValue() const {
    const engine::ui::Slider* slider = _slider.Get();
    return slider ? slider->Value() : 0.f;
}

bool IntoxicationBarView::IsShown() const { return GetGameObject().ActiveSelf(); }

void IntoxicationBarView::SetShown(bool shown) {
    if (GetGameObject().ActiveSelf() != shown) GetGameObject().SetActive(shown);
}

// Uses >= so that a stored level above the top also counts as the maximum; without levels, level 0
// does.
bool IntoxicationBarView::IsMaxToxicLevel() const { return ToxicLevel() >= TopLevel(); }

void IntoxicationBarView::Init() {
    if (engine::ui::Text* caption = _toxicLevelText.Get()) caption->SetText(Game::Localize("intoxication_lvl"));
    SetShown(false);
    InitSlider();
}

void IntoxicationBarView::InitSlider() {
    engine::ui::Slider* slider = _slider.Get();
    if (!slider || !HasLevels()) {
        SetShown(false);
        return;
    }
    // Level L lies between the marks of records L - 1 and L. With four records marked 10, 20, 30
    // and 40 the top level is 3 and the slider ends at 30, the mark where level 3 is reached.
    slider->SetMaxValue(TimeOf(TopLevel() - 1));
    // Only the level is restored, not the progress within it: level 2 starts again at 20 with the
    // marks above, and level 0 gives an empty, hidden bar.
    const float value = TimeOf(ToxicLevel() - 1);
    slider->SetValue(value);
    SetShown(value > 0.f);
    UpdateToxicLevelLabel(false);
    const game::ServerUser* user = Record();
    // Recovery resumes after a restart.
    if (value > 0.f && user && !user->ToxicZoneEntered) FinishPoisoning();
}

// The old tween is killed even when the slider is gone; in that case `onComplete` is never called
// and the chain stops.
void IntoxicationBarView::DOSliderValue(float value, float duration, std::function<void()> onComplete) {
    if (_tween.IsActive()) _tween.Kill();
    engine::ui::Slider* slider = _slider.Get();
    if (!slider) return;
    engine::Handle<engine::ui::Slider> handle(slider);
    _tween = foundation::TweenEngine::Default()
                 .Float(slider->Value(), value, std::max(0.f, duration),
                        [handle](float v) {
                            if (engine::ui::Slider* s = handle.Get()) s->SetValue(v);
                        })
                 .SetEase(foundation::Ease::Linear)
                 .SetLink(slider->GetGameObject().Lifetime());
    if (onComplete) _tween.OnComplete(std::move(onComplete));
}

void IntoxicationBarView::StartPoisoning() {
    if (!HasLevels() || !_slider.Get()) return;
    SetShown(true);
    // The level never rises above the top one, also on a new visit at the top; a recovery
    // still running from the last visit stops there too.
    if (IsMaxToxicLevel()) {
        if (_tween.IsActive()) _tween.Kill();
        return;
    }
    const float target = TimeOf(ToxicLevel());
    engine::Handle<IntoxicationBarView> self(this);
    // The distance doubles as the duration, which gives one unit per second: from 4 to a mark of
    // 10 takes 6 seconds.
    DOSliderValue(target, target - SliderValue(), [self] {
        if (IntoxicationBarView* view = self.Get()) view->IncreaseToxicLevel();
    });
}

void IntoxicationBarView::IncreaseToxicLevel() {
    SetToxicLevel(std::min(ToxicLevel() + 1, TopLevel()));
    UpdateToxicLevelLabel(true);
    // Each level climbed starts the tween to the next mark; at the top the chain ends and the
    // slider rests at its maximum.
    if (!IsMaxToxicLevel()) StartPoisoning();
}

void IntoxicationBarView::FinishPoisoning() {
    if (!HasLevels() || !_slider.Get()) return;
    const float floor = TimeOf(ToxicLevel() - 1);
    const ToxicZoneSetting* setting = CurrentSetting();
    const float factor = setting ? setting->RecoveryDurationFactor() : 0.f;
    engine::Handle<IntoxicationBarView> self(this);
    // The factor is seconds per unit of exposure: falling from 16 to a floor of 10 at 0.5 takes 3
    // seconds. Without a setting the duration is 0.
    DOSliderValue(floor, (SliderValue() - floor) * factor, [self] {
        if (IntoxicationBarView* view = self.Get()) view->DecreaseToxicLevel();
    });
}

void IntoxicationBarView::DecreaseToxicLevel() {
    // At level 0 the level stays put, but the slider may still have had exposure to lose, so
    // emptiness is judged by the slider and not by the level.
    if (ToxicLevel() > 0) SetToxicLevel(ToxicLevel() - 1);
    if (SliderValue() <= 0.f) {
        SetShown(false);
        return;
    }
    UpdateToxicLevelLabel(true);
    FinishPoisoning();
}

void IntoxicationBarView::UpdateToxicLevelLabel(bool animated) {
    const ToxicZoneSetting* setting = CurrentSetting();
    if (engine::ui::Text* message = _poisoningText.Get())
        message->SetText(Game::Localize("poisoning", {std::to_string(setting ? setting->CatchingSpeedDebuff : 0)}));
    if (engine::ui::Text* label = _toxicLevelLabel.Get())
        label->SetText(IsMaxToxicLevel() ? std::string("MAX")
                                         : std::to_string(ToxicLevel()) + "/" + std::to_string(TopLevel()));
    engine::ui::CanvasGroup* group = _poisoningTextCanvasGroup.Get();
    if (!animated || !group) return;
    if (_messageSequence.IsActive()) _messageSequence.Kill();
    const float d = _poisoningTextShowingDuration;
    engine::Handle<engine::ui::CanvasGroup> handle(group);
    // The tweens hold a handle to the group, not a pointer, as the group can be destroyed while
    // they run.
    auto fade = [handle, d](float from, float to) {
        return foundation::TweenEngine::Default().Float(from, to, d, [handle](float a) {
            if (engine::ui::CanvasGroup* g = handle.Get()) g->SetAlpha(a);
        });
    };
    _messageSequence = foundation::TweenEngine::Default().CreateSequence();
    // Starts from the present alpha, so a message cut short does not jump. With d at 0.5 it takes
    // 0.5 + 2.5 + 0.5 = 3.5 seconds.
    _messageSequence.Append(fade(group->Alpha(), 1.f)).AppendInterval(5.f * d).Append(fade(1.f, 0.f));
    _messageSequence.SetLink(group->GetGameObject().Lifetime());
}

void IntoxicationBarView::HandlePlayerDeath() {
    SetToxicLevel(0);
    if (game::ServerUser* user = Record()) user->ToxicZoneEntered = false;
    // The tween has to stop before the slider is zeroed, or its next step would write the old
    // exposure back.
    if (_tween.IsActive()) _tween.Kill();
    if (engine::ui::Slider* slider = _slider.Get()) slider->SetValue(0.f);
    UpdateToxicLevelLabel(false);
    SetShown(false);
}

// Both tweens are linked to the lifetimes of the slider and the message group, not to this view,
// so the view ends them itself.
void IntoxicationBarView::OnDestroy() {
    if (_tween.IsActive()) _tween.Kill();
    if (_messageSequence.IsActive()) _messageSequence.Kill();
}

} // namespace game
