/*
 * Drives three pieces of tutorial UI: a "how to move" hint window, an animated pointing arrow, and
 * a full-screen shade with a hole in it. The hint is opened through the windows stack, wires its
 * press handler and blinking text in Init, and releases both on destruction. The screen owns the
 * placing of the arrow, while the arrow owns its clips and bounce, so SetArrow first positions it
 * and then asks it to show itself. Callbacks that outlive a call capture engine handles and look
 * the object up again, because the object can be destroyed before they run.
 */
#include "game/windows/tutorial/TutorialWindows.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/Game.h"
#include "game/core/util/ObservableUtils.h"
#include "game/ui/Util.h"
#include "game/ui/WindowsController.h"
#include "game/world/animation/AbstractAnimationController.h"
#include "game/world/animation/AnimationControllerFactory.h"

namespace game {

namespace {

// Picks the camera for hit tests on a rect. Null is a valid answer: it stands for an overlay
// canvas, which is drawn straight in screen space, and also for a rect with no canvas above it.
// The render mode is read from the root canvas, since a nested canvas does not decide how the tree
// is rendered.
const engine::ui::ICanvasCamera* EventCamera(const engine::ui::RectTransform& rect) {
    engine::ui::Canvas* canvas = rect.GetGameObject().GetComponentInParent<engine::ui::Canvas>();
    if (!canvas) return nullptr;
    engine::ui::Canvas& root = canvas->RootCanvas();
    return root.GetRenderMode() == engine::ui::RenderMode::ScreenSpaceOverlay ? nullptr : root.WorldCamera();
}

// Gives the arrow methods a failure of the same type as a running animation, so callers handle
// "cannot play" through the promise and not through a separate return value.
foundation::Promise<void> Rejected(const char* why) {
    return foundation::Promise<void>::Rejected(std::make_exception_ptr(std::runtime_error(why)));
}

} // namespace

// --- TutorHowToMoveWindow ----------------------------------------------------------------------

TutorHowToMoveWindow* TutorHowToMoveWindow::Of() {
    // The game instance is tested before the controller is asked for, so calling this with no game
    // running gives null. Callers must be ready for that null.
    WindowsController* stack = Game::Instance() ? WindowsController::Current() : nullptr;
    return stack ? stack->ScreenChange<TutorHowToMoveWindow>(false, [](TutorHowToMoveWindow& w) { w.Init(); }) : nullptr;
}

void TutorHowToMoveWindow::Init() {
    engine::ui::Text* text = _text.Get();
    if (text) text->SetText(Game::Localize("tutor_how_to_move"));
    if (auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>()) {
        ObservableUtils::Context context;
        context.Input = &GetEngine().GetInput();
        context.Pump = &foundation::FramePump::Default();
        Util::FeedPointerQuery(context);
        // The hit test runs later, on pointer input, so it keeps a handle. Once the rect is gone
        // the lookup gives null and the test answers false, which means no press counts as inside.
        engine::Handle<engine::ui::RectTransform> area(rect);
        PointerRect pointerRect{rect->Lifetime(), [area](glm::vec2 p) {
                                    engine::ui::RectTransform* r = area.Get();
                                    return r && engine::ui::RectTransformUtility::RectangleContainsScreenPoint(
                                                    *r, p, EventCamera(*r));
                                }};
        engine::Handle<TutorHowToMoveWindow> self(this);
        _press = ObservableUtils(context).DoWhenMouseDown(std::move(pointerRect), [self] {
            if (TutorHowToMoveWindow* window = self.Get()) window->Close();
        });
    }
    if (text) {
        // All four channels are interpolated, so the text drifts towards white while it fades.
        // With a start red of 0.2 and alpha of 1, halfway through (t = 0.5) red is 0.6 and alpha
        // is 0.5.
        const foundation::Color from = text->GetColor();
        const foundation::Color to{1.f, 1.f, 1.f, 0.f};
        engine::Handle<engine::ui::Text> handle(text);
        _blink = foundation::TweenEngine::Default().Float(0.f, 1.f, BLINK_TIME, [handle, from, to](float t) {
            if (engine::ui::Text* label = handle.Get())
                label->SetColor(foundation::Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                                                  from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t});
        });
        // Endless yoyo: one BLINK_TIME out and one back, so a full blink takes 1 second. The link
        // ties the tween to this window's object, as no other step would end an endless loop by
        // itself.
        _blink.SetLoops(-1, foundation::LoopType::Yoyo).SetLink(GetGameObject().Lifetime());
    }
}

void TutorHowToMoveWindow::OnDestroy() {
    // The press handler and the blink are released before the base class tears the window down, so
    // neither can act on a half-destroyed window.
    _press = foundation::ScopedDisposable{};
    if (_blink.IsActive()) _blink.Kill();
    AbstractWindow::OnDestroy();
}

// --- TutorArrow --------------------------------------------------------------------------------

void TutorArrow::Awake() {
    if (engine::SkeletonGraphic* graphic = _arrowGraphic.Get())
        _animationController = AnimationControllerFactory::CreateAnimationController(graphic->GetGameObject());
    // The arrow sorts on its own, on the same layer as the tutorial screen but at order 304
    // against the screen's 8, which keeps it drawn above the shade.
    if (engine::ui::Canvas* canvas = _arrowCanvas.Get()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName(UniversalTutorScreen::FOREGROUND_LAYER);
        canvas->SetSortingOrder(CANVAS_ORDER);
    }
    // Leaves a new arrow hidden and paused until one of the show calls turns it on.
    Stop();
}

void TutorArrow::OnDestroy() {
    if (_intensiveTween.IsActive()) _intensiveTween.Kill();
}

// Guard for the play methods. They dereference the animation controller without another check, so
// each has to call this first and return a rejected promise when it is false.
bool TutorArrow::CanPlay() const {
    return !GetGameObject().IsDestroying() && _arrowGraphic.Get() && _animationController.Get();
}

// Acts on whatever entry holds index 0 at the moment of the call and does nothing if there is
// none. The position of this call relative to Play therefore matters.
void TutorArrow::SetTimeScale(float scale) {
    if (engine::SkeletonGraphic* graphic = _arrowGraphic.Get())
        if (auto entry = graphic->Skeleton().GetCurrent(0)) entry->SetTimeScale(scale);
}

void TutorArrow::Stop() {
    if (_intensiveTween.IsActive()) _intensiveTween.Kill();
    if (AbstractAnimationController* controller = _animationController.Get()) controller->Pause();
    if (engine::SkeletonGraphic* graphic = _arrowGraphic.Get()) graphic->GetGameObject().SetActive(false);
}

void TutorArrow::TurnOnArrow() {
    if (engine::SkeletonGraphic* graphic = _arrowGraphic.Get()) graphic->GetGameObject().SetActive(true);
}

// Plays the opening clip once and chains the looping idle after it; the returned promise then
// follows the idle clip. The arrow is looked up again in the continuation because it may be
// destroyed while it is opening.
foundation::Promise<void> TutorArrow::ShowArrow() {
    if (!CanPlay()) return Rejected("the arrow is gone");
    TurnOnArrow();
    SetTimeScale(1.f);
    engine::Handle<TutorArrow> self(this);
    return _animationController.Get()->Play(AnimationData(ANIM_OPEN), false).Then([self] {
        TutorArrow* arrow = self.Get();
        return arrow ? arrow->PlayIfCan(ANIM_IDLE, true) : Rejected("the arrow is gone");
    });
}

foundation::Promise<void> TutorArrow::ShowArrowIntensive() {
    if (!CanPlay()) return Rejected("the arrow is gone");
    TurnOnArrow();
    SetTimeScale(1.f);
    engine::Handle<TutorArrow> self(this);
    return _animationController.Get()->Play(AnimationData(ANIM_OPEN), false).Then([self] {
        TutorArrow* arrow = self.Get();
        if (!arrow) return Rejected("the arrow is gone");
        // The bounce waits for the opening clip to finish. The speed of 3 is set after idle has
        // been started, because SetTimeScale changes the current entry; set earlier, it would land
        // on the opening clip.
        arrow->PlayIntensive(true);
        foundation::Promise<void> idle = arrow->PlayIfCan(ANIM_IDLE, true);
        arrow->SetTimeScale(3.f);
        return idle;
    });
}

foundation::Promise<void> TutorArrow::PlayAnim(const std::string& animation, bool loop) {
    if (!CanPlay()) return Rejected("the arrow is gone");
    TurnOnArrow();
    SetTimeScale(1.f);
    return _animationController.Get()->Play(AnimationData(animation), loop);
}

// Unlike PlayAnim, this leaves visibility and speed untouched, which suits a follow-up clip on an
// arrow that is already showing.
foundation::Promise<void> TutorArrow::PlayIfCan(const std::string& animation, bool loop) {
    if (!CanPlay()) return Rejected("the arrow is gone");
    return _animationController.Get()->Play(AnimationData(animation), loop);
}

void TutorArrow::PlayIntensive(bool loop) {
    engine::SkeletonGraphic* graphic = _arrowGraphic.Get();
    if (GetGameObject().IsDestroying() || !graphic) return;
    // Two tweens writing the same coordinate would fight, so the running one is killed first. From
    // a local y of 100 the graphic moves to 75 in 0.4 seconds; with loop it swings between the
    // two, without it the graphic stays at 75.
    if (_intensiveTween.IsActive()) _intensiveTween.Kill();
    engine::Transform& t = graphic->GetTransform();
    _intensiveTween = engine::DOLocalMoveY(t, t.LocalPosition().y - INTENSIVE_DELTA, INTENSIVE_DURATION);
    if (loop) _intensiveTween.SetLoops(-1, foundation::LoopType::Yoyo);
}

// --- UniversalTutorScreen ------------------------------------------------------------------------

UniversalTutorScreen& UniversalTutorScreen::Init() {
    // Starts from a neutral look: no hole until SetMask and a transparent shade until SetFade.
    // Calling Init after either of those would undo it.
    if (engine::ui::RectTransform* hole = _reverseMask.Get()) hole->GetGameObject().SetActive(false);
    SetCanvas();
    if (engine::ui::CanvasGroup* shade = _shadeGroup.Get()) shade->SetAlpha(0.f);
    return *this;
}

UniversalTutorScreen& UniversalTutorScreen::SetCanvas() {
    engine::ui::Canvas* canvas = _screenCanvas.Get();
    // Falls back to a canvas on the screen's own object when no canvas was assigned. With neither,
    // the stored sorting layer keeps its earlier value.
    if (!canvas) canvas = GetGameObject().GetComponent<engine::ui::Canvas>();
    if (canvas) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName(FOREGROUND_LAYER);
        canvas->SetSortingOrder(BACKGROUND_CANVAS_ORDER);
        _foregroundSortingLayer = canvas->SortingLayerValue();
    }
    return *this;
}

UniversalTutorScreen& UniversalTutorScreen::SetFade(float fadeTime) {
    engine::ui::CanvasGroup* shade = _shadeGroup.Get();
    if (!shade) return *this;
    // An older fade has to stop first, or it would keep overwriting the alpha set below. A
    // positive time restarts from 0 and reaches 1 after that many seconds; zero or a negative time
    // shows the full shade at once.
    if (_shadeFade.IsActive()) _shadeFade.Kill();
    if (fadeTime > 0.f) {
        shade->SetAlpha(0.f);
        engine::Handle<engine::ui::CanvasGroup> handle(shade);
        _shadeFade = foundation::TweenEngine::Default().Float(0.f, 1.f, fadeTime, [handle](float a) {
            if (engine::ui::CanvasGroup* g = handle.Get()) g->SetAlpha(a);
        });
        _shadeFade.SetLink(shade->GetGameObject().Lifetime());
    } else {
        shade->SetAlpha(1.f);
    }
    return *this;
}

UniversalTutorScreen& UniversalTutorScreen::SetMask(glm::vec2 position, glm::vec2 size) {
    if (engine::ui::RectTransform* hole = _reverseMask.Get()) {
        hole->GetGameObject().SetActive(true);
        hole->SetLocalPosition(glm::vec3(position, 0.f));
        hole->SetSizeDelta(size);
    }
    return *this;
}

// Converts the target's world position into this screen's local space and adds the offset there: a
// local point of (120, -40) with a delta of (0, 60) gives (120, 20), z unchanged. The result is
// written as the arrow's local position, so the two match only while the arrow's parent shares the
// screen's space.
void UniversalTutorScreen::PlaceArrow() {
    engine::Transform* target = _arrowTarget.Get();
    TutorArrow* arrow = _tutorArrow.Get();
    if (!target || !arrow) return;
    const glm::vec3 local = GetTransform().InverseTransformPoint(target->Position());
    arrow->GetTransform().SetLocalPosition(glm::vec3(local.x + _delta.x, local.y + _delta.y, local.z));
    arrow->GetTransform().SetLocalRotation(_direction);
}

UniversalTutorScreen& UniversalTutorScreen::SetArrow(engine::Transform* arrowTarget, glm::vec2 delta,
                                                     const glm::quat& direction, bool intensive) {
    // A null target changes nothing: an earlier target, its offset and its resize subscription all
    // stay in force.
    if (!arrowTarget) return *this;
    // Stored before PlaceArrow, which reads these fields now and again after each screen resize.
    _arrowTarget = arrowTarget;
    _delta = delta;
    _direction = direction;
    PlaceArrow();
    if (TutorArrow* arrow = _tutorArrow.Get()) {
        foundation::Promise<void> shown = intensive ? arrow->ShowArrowIntensive() : arrow->ShowArrow();
        // Showing the arrow is best effort. The promise rejects when the arrow cannot play or
        // disappears while opening, and that must not break the chain of setup calls.
        shown.Catch([](const std::exception_ptr&) {});
    }
    if (Game* game = Game::Instance()) {
        engine::Handle<UniversalTutorScreen> self(this);
        // A new screen size can shift the target relative to this screen, so the arrow is placed
        // again. Assigning here also replaces the subscription of an earlier SetArrow call.
        _resize = game->OnScreenResize().Subscribe([self](const foundation::Unit&) {
            if (UniversalTutorScreen* screen = self.Get()) screen->ResizeForArrow();
        });
        _resizeRegistered = true;
    }
    return *this;
}

UniversalTutorScreen& UniversalTutorScreen::ResizeForArrow() {
    PlaceArrow();
    return *this;
}

UniversalTutorScreen& UniversalTutorScreen::SetOnClick(std::function<void()> onClick) {
    if (BasicButton* button = _backgroundButton.Get()) button->SetOnClick(std::move(onClick));
    return *this;
}

void UniversalTutorScreen::OnDestroy() {
    // The resize handler and the fade are dropped before the promise is resolved, so code waiting
    // on ClosePromise finds them already stopped. TryResolve is used because the promise is public
    // and may have been settled elsewhere.
    _resize = foundation::ScopedDisposable{};
    _resizeRegistered = false;
    if (_shadeFade.IsActive()) _shadeFade.Kill();
    ClosePromise.TryResolve();
}

} // namespace game
