/*
 * Declares the hint window, the pointing arrow and the overlay screen that together show tutorial
 * steps. The overlay holds a handle to the arrow and passes it a target, offset and rotation,
 * while the arrow runs its own animation and reports through promises. The overlay's setters
 * return the screen itself so that setup reads as one chain, which should begin with Init.
 * References to scene objects are handles, so they have to be looked up and tested for null at
 * each use.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/animation/SkeletonComponent.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/Disposable.h"
#include "foundation/tween/Tween.h"
#include "game/ui/AbstractWindow.h"
#include "game/ui/BasicButton.h"
#include "game/world/animation/AnimationData.h"

namespace game {

// A forward declaration is enough here, as this header holds just a handle to the controller.
class AbstractAnimationController;

/// The first hint of the game: how to move. Any press on it closes it; it leaves without a
/// closing animation.
class TutorHowToMoveWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "TutorHowToMoveWindow";
    static constexpr float BLINK_TIME = 0.5f;  // seconds each way

    engine::Handle<engine::ui::Text> _text;

    // The base class describes its fields first, then this class adds its own.
    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_text", &TutorHowToMoveWindow::_text);
    }

    /// Keeps the other windows open; none while new windows are locked.
    static TutorHowToMoveWindow* Of();
    // Sets the text and starts the press handler and the blink. Of passes it as the set-up step
    // for the window, so callers of Of need not call it again.
    void Init();
    bool AnimationOnDisappear() const override { return false; }
    std::string_view TypeName() const override { return TYPE; }

protected:
    void OnDestroy() override;

private:
    // Both are assigned in Init and released in OnDestroy, and keep the handler and the blink
    // alive in between.
    foundation::ScopedDisposable _press;
    foundation::Tween _blink;
};

/// The animated pointing arrow of the tutorial overlay.
class TutorArrow : public engine::Component {
public:
    static constexpr const char* ANIM_OPEN = "open";
    static constexpr const char* ANIM_IDLE = "Idle";
    static constexpr const char* ANIM_CLOSE = "close";
    static constexpr float INTENSIVE_DELTA = 25.f;     // canvas units
    static constexpr float INTENSIVE_DURATION = 0.4f;  // seconds
    // Must stay above UniversalTutorScreen::BACKGROUND_CANVAS_ORDER, since both canvases use the
    // same sorting layer and a lower order would put the arrow behind the shade.
    static constexpr int CANVAS_ORDER = 304;

    engine::Handle<engine::SkeletonGraphic> _arrowGraphic;
    engine::Handle<engine::ui::Canvas> _arrowCanvas;

    // The animation controller is not described here because Awake creates it from the graphic's
    // object.
    static void Describe(auto& d) {
        d.Field("_arrowGraphic", &TutorArrow::_arrowGraphic);
        d.Field("_arrowCanvas", &TutorArrow::_arrowCanvas);
    }

    // Hides the graphic as well as pausing it and ending the bounce, so a later start has to go
    // through a call that turns the graphic on again.
    void Stop();
    foundation::Promise<void> ShowArrow();
    foundation::Promise<void> ShowArrowIntensive();
    // Changes visibility alone; no clip is started.
    void TurnOnArrow();
    foundation::Promise<void> PlayAnim(const std::string& animation, bool loop);
    foundation::Promise<void> PlayIfCan(const std::string& animation, bool loop);
    void PlayIntensive(bool loop);
    // True while the bounce tween runs, whatever clip is playing at the time.
    bool IsBouncing() const { return _intensiveTween.IsActive(); }

    std::string_view TypeName() const override { return "TutorArrow"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool CanPlay() const;
    void SetTimeScale(float scale);

    // Empty until Awake has run, and also when no graphic is assigned; CanPlay then makes the play
    // calls return rejected promises.
    engine::Handle<AbstractAnimationController> _animationController;
    foundation::Tween _intensiveTween;
};

/// The full-screen tutorial overlay: a shade with a see-through hole, an arrow at a target
/// and a tap handler, configured by chained calls and closed by its owner.
class UniversalTutorScreen : public engine::Component {
public:
    static constexpr const char* SCREEN_PATH = "Windows/UniversalTutorScreen";
    static constexpr int BACKGROUND_CANVAS_ORDER = 8;
    static constexpr float BACK_FADE_TIME = 0.35f;  // seconds
    static constexpr const char* BUTTON_BOOST_CLICK_LOCK = "FirstQuestTutor_boost";
    static constexpr const char* FOREGROUND_LAYER = "Foreground";

    enum class TextAnchorPositionX { Left = 0, Middle = 1, Right = 2 };
    enum class TextAnchorPositionY { Top = 0, Middle = 1, Bot = 2 };

    engine::Handle<engine::ui::CanvasGroup> _shadeGroup;
    engine::Handle<BasicButton> _backgroundButton;
    engine::Handle<TutorArrow> _tutorArrow;
    engine::Handle<engine::ui::Canvas> _screenCanvas;
    engine::Handle<engine::ui::RectTransform> _reverseMask;
    engine::Handle<engine::ui::Text> _text;
    engine::Handle<engine::ui::RectTransform> _textPos;

    // Lists the scene references alone. The arrow's target, offset and rotation are run-time state
    // and come in through SetArrow.
    static void Describe(auto& d) {
        d.Field("_shadeGroup", &UniversalTutorScreen::_shadeGroup);
        d.Field("_backgroundButton", &UniversalTutorScreen::_backgroundButton);
        d.Field("_tutorArrow", &UniversalTutorScreen::_tutorArrow);
        d.Field("_screenCanvas", &UniversalTutorScreen::_screenCanvas);
        d.Field("_reverseMask", &UniversalTutorScreen::_reverseMask);
        d.Field("_text", &UniversalTutorScreen::_text);
        d.Field("_textPos", &UniversalTutorScreen::_textPos);
    }

    /// Resolved once, when the screen is destroyed.
    foundation::Promise<void> ClosePromise;

    // Belongs first in the chain: it hides the hole and clears the shade, which would cancel an
    // earlier SetMask or SetFade.
    UniversalTutorScreen& Init();
    UniversalTutorScreen& SetCanvas();
    UniversalTutorScreen& SetFade(float fadeTime);
    UniversalTutorScreen& SetMask(glm::vec2 position, glm::vec2 size);
    // The offset is in the screen's local units, not in world units. With intensive set, the arrow
    // also bounces and idles at triple speed.
    UniversalTutorScreen& SetArrow(engine::Transform* arrowTarget, glm::vec2 delta, const glm::quat& direction,
                                   bool intensive);
    UniversalTutorScreen& SetOnClick(std::function<void()> onClick);
    UniversalTutorScreen& ResizeForArrow();
    bool HasResizeHandler() const { return _resizeRegistered; }
    // Stays 0 until SetCanvas, which Init also calls, has found a canvas.
    int ForegroundSortingLayer() const { return _foregroundSortingLayer; }

    std::string_view TypeName() const override { return "UniversalTutorScreen"; }

protected:
    void OnDestroy() override;

private:
    void PlaceArrow();

    int _foregroundSortingLayer = 0;
    // A handle, because the target belongs to someone else and may be destroyed first. PlaceArrow
    // then leaves the arrow where it is.
    engine::Handle<engine::Transform> _arrowTarget;
    glm::vec2 _delta{0.f};
    // The first component is w, so the default is the identity, meaning no rotation.
    glm::quat _direction{1.f, 0.f, 0.f, 0.f};
    foundation::ScopedDisposable _resize;
    bool _resizeRegistered = false;
    foundation::Tween _shadeFade;
};

} // namespace game
