#pragma once

#include <functional>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/rendering/Renderers.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UiEvent.h"
#include "foundation/reactive/Disposable.h"
#include "foundation/reactive/Observable.h"
#include "foundation/tween/Tween.h"
#include "game/ads/AdTypes.h"
#include "game/ui/IItemDropAnimated.h"


namespace game {

class FloatingText;

/// The game's button: press squash and release wobble, the click sound, the locked look,
/// touchability, the confirmation (double-click) forms, show and hide, and the arrival
/// effect of reward flights. Works over the engine button on the same object when there
/// is one. Main thread only.
class BasicButton : public engine::Component,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IPointerUpHandler,
                    public engine::ui::IPointerEnterHandler,
                    public engine::ui::IPointerExitHandler,
                    public engine::ui::IPointerClickHandler,
                    public IItemDropAnimated {
public:
    using Event = engine::ui::UiEvent<>;
    static constexpr float DOUBLE_CLICK_DELAY = 2.f;      // seconds
    static constexpr float animDropParticleTime = 1.f;    // seconds
    static constexpr float PRESS_TIME = 0.05f;            // seconds

    bool NeedAlphaOnDisabled = false;
    bool NeedAnimateOnClick = true;
    bool NeedAnimateOnUnPress = true;
    float scaleX = 0.95f;
    float scaleY = 0.95f;

    Event OnDownCallback;
    Event OnDoubleClickButton;
    Event OnDoubleDownCallback;

    /// The engine button's click event, or the button's own without one.
    Event& onClick();
    void SetOnClick(std::function<void()> action);
    void SetOnDownCallback(std::function<void()> callback);
    /// Form A: a first click shows `text` (else the localized "second_tap_to_continue"),
    /// a second one within two seconds runs `callback`.
    void SetOnDoubleClick(std::function<void()> callback, const std::optional<std::string>& text = std::nullopt);
    /// Form B: form A with an action on the first click, given the floating text shown
    /// (null when none could be made).
    void SetOnClickAndDoubleClick(std::function<void(FloatingText*)> onFirstClick, std::function<void()> onDoubleClick,
                                  const std::optional<std::string>& text = std::nullopt);
    /// Form C: `callback` runs at the second press within the window.
    void SetOnDoubleDownCallback(std::function<void()> callback);
    void ResetDoubleClick();
    bool DoubleClickOpen() const { return _doubleClickTween.IsActive(); }

    /// Locks (`val`) or unlocks; a locked button stays clickable only with `touchable`.
    void SetLock(bool val, bool touchable);
    bool Enabled() const { return !Locked; }
    void SetEnabled(bool value) { SetLock(!value, false); }
    /// The plain flag: writing it changes neither look nor touchability.
    bool Locked = false;
    bool Touchable() const { return _touchable; }
    void SetTouchable(bool value);

    void SetSound(std::function<void()> soundClickCallback) { _soundClickCallback = std::move(soundClickCallback); }
    void PlaySoundClick();

    void AppearDisappear(bool appear, bool needEffect, float duration);
    void SetVisible(bool visible);
    /// Shows the button, then its effect.
    void ShowEffect();
    /// Activates and plays the effect, or deactivates it; nothing without one.
    void SetEffect(bool appear);
    bool IsVisible() const { return _isVisible; }
    void StopAnim();
    void SetBaseScale();
    const glm::vec3& BaseScale() const { return _baseScale; }

    /// A reward flight landed here.
    void OnItemDropArrival() override;
    glm::vec3 GetPositionGlobal() const override;

    virtual void OnSelectAnimation();
    virtual void OnPressAnimationStart();
    virtual void OnPressAnimationFinished();
    virtual void StartBlinkAnimation(float duration);
    virtual void StartGrowAnimation();

    enum class AdButtonState : std::int32_t { None = 0, Hidden = 1, Loading = 2, Active = 3 };
    /// Follows the player's ad point of `t` every second: hidden (and untouchable) without
    /// an available reward, a loading notice while none is loaded, else a tap shows it.
    void SetupAdRewardButton(UserAdType t, std::function<void(const AdOptions&)> onRewardDone,
                             std::function<void()> onFail, std::function<bool()> canShowReward = {});
    void StopRewardAdButton();
    AdButtonState AdState() const { return _adState; }

    engine::ui::Button* Button() const { return _button.Get(); }
    engine::ParticleSystem* Effect() const { return _effect.Get(); }
    engine::ui::CanvasGroup* Group() const { return _group.Get(); }

    void OnPointerClick(engine::ui::PointerEventData&) override {}
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;
    void OnPointerEnter(engine::ui::PointerEventData& data) override;

    std::string_view TypeName() const override { return "BasicButton"; }

    /// Authored: "need_alpha_on_disabled", "need_animate_on_click", "need_animate_on_unpress",
    /// "scale_x", "scale_y", "effect", "drop_particle_system", "item_drop_local_pos".
    static void Describe(auto& d) {
        d.Field("need_alpha_on_disabled", &BasicButton::NeedAlphaOnDisabled);
        d.Field("need_animate_on_click", &BasicButton::NeedAnimateOnClick);
        d.Field("need_animate_on_unpress", &BasicButton::NeedAnimateOnUnPress);
        d.Field("scale_x", &BasicButton::scaleX);
        d.Field("scale_y", &BasicButton::scaleY);
        d.Field("effect", &BasicButton::_effect);
        d.Field("drop_particle_system", &BasicButton::_dropParticleSystem);
        d.Field("item_drop_local_pos", &BasicButton::_itemDropLocalPos);
    }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void OnAwake() {}

private:
    enum class DoubleForm { A, B, C };
    void SubscribeDoubleClick(DoubleForm form, std::function<void(FloatingText*)> onFirst,
                              std::function<void()> onSecond, std::optional<std::string> text);
    /// Every click listener goes, the double-click handler with them.
    void RemoveClickListeners();
    void OpenDoubleClickWindow();
    FloatingText* ShowFloating(const std::optional<std::string>& text);
    void ScaleSequence(const float (*steps)[3], int count, int loops);

    engine::Handle<engine::ui::Button> _button;
    engine::Handle<engine::ui::CanvasGroup> _group;
    engine::Handle<engine::ParticleSystem> _effect;
    engine::Handle<engine::ParticleSystem> _dropParticleSystem;
    engine::Handle<engine::Transform> _itemDropLocalPos;
    Event _onClick;
    foundation::Tween _doubleClickTween;
    foundation::Disposable _doubleClickSubscription;
    bool _touchable = true;
    bool _isVisible = true;
    glm::vec3 _baseScale{1.f};
    std::function<void()> _resetAction;
    foundation::Tween _appearTween;
    foundation::Sequence _selectTween;
    foundation::Sequence _pressTween;
    std::function<void()> _soundClickCallback;
    bool _wasPointerDown = false;
    bool _wasPointerExit = false;
    foundation::Tween _stopTimer;
    AdButtonState _adState = AdButtonState::None;
    foundation::ScopedDisposable _adUpdate;
};

/// The click event of a button as a stream: subscribing adds a listener to its `onClick`,
/// disposing removes it. One value per click.
namespace RXBasicButtonExtension {
foundation::Observable<foundation::Unit> OnClickAsObservable(BasicButton& button);
} // namespace RXBasicButtonExtension

} // namespace game
