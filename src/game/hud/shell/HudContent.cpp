/*
 * Turns touches on the HUD stick into movement for the character and registers the HUD's component
 * types. A press moves the stick's background under the finger before the base joystick handles
 * it, input past the dead zone marks a drag, and a release without a drag runs the tap action.
 * GuiPlayerController reads the stick while it is held and the engine's input otherwise. The
 * background's rest position is taken once in Start and restored on each release.
 */
#include "game/hud/shell/HudContent.h"

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/hud/offers/Offers.h"
#include "game/hud/shell/HudButtons.h"
#include "game/hud/shell/LoadingScreenSpawner.h"
#include "game/hud/shell/QuestsPanel.h"
#include "game/hud/shell/ResourcePanels.h"

namespace game {

namespace {

// Gives the camera for converting screen points, or null for an overlay canvas or no canvas at
// all. Mode and camera come from the root canvas, as the nearest one may be nested.
const engine::ui::ICanvasCamera* EventCamera(const engine::Component& c) {
    engine::ui::Canvas* canvas = c.GetGameObject().GetComponentInParent<engine::ui::Canvas>();
    if (!canvas) return nullptr;
    engine::ui::Canvas& root = canvas->RootCanvas();
    return root.GetRenderMode() == engine::ui::RenderMode::ScreenSpaceOverlay ? nullptr : root.WorldCamera();
}

} // namespace

// --- JoystickView ---------------------------------------------------------------------------

void JoystickView::Start() {
    // The base class gets its rects first, because Background() below reads back what was set
    // here.
    if (engine::ui::RectTransform* bg = _backgroundRect.Get()) SetBackground(bg);
    if (engine::ui::RectTransform* handle = _handleRect.Get()) SetHandle(handle);
    SetDeadZone(DEAD_ZONE);
    // Must be read before any press moves the background, as every release returns it to this
    // place.
    if (engine::ui::RectTransform* bg = Background()) baseAnchoredPosition = bg->AnchoredPosition();
}

void JoystickView::OnPointerDown(engine::ui::PointerEventData& data) {
    _pressed = true;
    // The stick comes up under the finger.
    if (engine::ui::RectTransform* bg = Background()) {
        engine::GameObject* parentObject = bg->GetGameObject().Parent();
        auto* parent = parentObject ? parentObject->GetComponent<engine::ui::RectTransform>() : nullptr;
        // Holds a usable value only once the conversion has returned true, which is why it is
        // tested in the same condition.
        glm::vec2 local;
        if (parent &&
            engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, data.position, EventCamera(*this),
                                                                                 local)) {
            const engine::ui::Rect r = parent->GetRect();
            // The local point is measured from the parent's origin, but an anchored position from
            // the anchor, so the anchor's place is subtracted. For a parent rect with minimum
            // (-100, -50) and anchors at (0, 0), the local point (-40, 10) becomes (60, 60). With
            // stretched anchors the midpoint of the two serves.
            const glm::vec2 anchor = (bg->AnchorMin() + bg->AnchorMax()) * 0.5f;
            bg->SetAnchoredPosition(local - (r.Min() + r.Size() * anchor));
        }
    }
    // Called after the move, so anything the base reads from the background's position is already
    // the new one.
    engine::ui::Joystick::OnPointerDown(data);
}

void JoystickView::HandleInput(float magnitude, glm::vec2 normalised) {
    engine::ui::Joystick::HandleInput(magnitude, normalised);
    // The mark stays until release, so moving the stick back to the centre does not turn a drag
    // into a tap. A magnitude equal to the dead zone is not yet a drag.
    if (magnitude > DeadZone()) isDrag = true;
}

void JoystickView::OnPointerUp(engine::ui::PointerEventData& data) {
    engine::ui::Joystick::OnPointerUp(data);
    // Cleared before the tap action runs, so an action that reads the axes already finds the stick
    // released.
    _pressed = false;
    if (!isDrag && _onClick) _onClick();
    // Reset only after the tap test above; earlier, every drag would end as a tap.
    isDrag = false;
    if (engine::ui::RectTransform* bg = Background()) bg->SetAnchoredPosition(baseAnchoredPosition);
}

// --- GuiPlayerController ----------------------------------------------------------------------

glm::vec2 GuiPlayerController::Axis() const {
    // Being held decides, not the direction: a held stick at its centre still overrides the
    // engine's input. Without an engine the axes are zero.
    if (JoystickView* stick = _joystickView.Get(); stick && stick->IsPressed()) return stick->Direction();
    engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->GetInput().Stick() : glm::vec2(0.f);
}

float GuiPlayerController::Horizontal() const { return Axis().x; }
float GuiPlayerController::Vertical() const { return Axis().y; }

void GuiPlayerController::SetOnButtonClick(std::function<void()> action) {
    // The action is passed on, not kept here, so without a stick it is dropped.
    if (JoystickView* stick = _joystickView.Get()) stick->SetOnButtonClick(std::move(action));
}

void GuiPlayerController::SetOnDropResourceClick(std::function<void()> action) {
    engine::ui::Button* button = _btnResourceDrop.Get();
    if (!button) return;
    // Clearing first makes a second call replace the action instead of adding to it. An empty
    // action therefore just leaves the button without listeners.
    button->OnClick().RemoveAllListeners();
    if (action) button->OnClick().AddListener([action = std::move(action)] { action(); });
}

void GuiPlayerController::ResetView() {
    if (JoystickView* stick = _joystickView.Get()) stick->ResetInput();
    if (engine::GameObject* view = _viewTransform.Get()) view->SetActive(true);
}

// A key must equal the name its type returns from TypeName(), as HUDContent shows, so rename both
// together. The event views are not in this list; they have RegisterEventHudComponents.
void RegisterHudComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<HUDContent>("HUDContent");
    ComponentRegistry::Register<JoystickView>("JoystickView");
    ComponentRegistry::Register<GuiPlayerController>("GuiPlayerController");
    ComponentRegistry::Register<Money1Panel>("Money1Panel");
    ComponentRegistry::Register<Money2Panel>("Money2Panel");
    ComponentRegistry::Register<Money3Panel>("Money3Panel");
    ComponentRegistry::Register<LevelPanel>("LevelPanel");
    ComponentRegistry::Register<OtherResourcesPanel>("OtherResourcesPanel");
    ComponentRegistry::Register<AlarmWithText>("AlarmWithText");
    ComponentRegistry::Register<ButtonWithTextLabel>("ButtonWithTextLabel");
    ComponentRegistry::Register<ShopButton>("ShopButton");
    ComponentRegistry::Register<UpgradesButton>("UpgradesButton");
    ComponentRegistry::Register<DailyQuestsButton>("DailyQuestsButton");
    ComponentRegistry::Register<UnitQuestsButton>("UnitQuestsButton");
    ComponentRegistry::Register<OneTimeOfferButton>("OneTimeOfferButton");
    ComponentRegistry::Register<ChooseOfferButton>("ChooseOfferButton");
    ComponentRegistry::Register<NoAdsButton>("NoAdsButton");
    ComponentRegistry::Register<SettingsButton>("SettingsButton");
    ComponentRegistry::Register<NoConnectionPanel>("NoConnectionPanel");
    ComponentRegistry::Register<LoadingScreenSpawner>("LoadingScreenSpawner");
    ComponentRegistry::Register<LoadingScreenSpawnItem>("LoadingScreenSpawnItem");
    ComponentRegistry::Register<QuestsPanel>("QuestsPanel");
    ComponentRegistry::Register<QuestItemView>("QuestItemView");
    ComponentRegistry::Register<IntoxicationBarView>("IntoxicationBarView");
    ComponentRegistry::Register<XPIconView>("XPIconView");
    RegisterOfferHudComponents();
}

} // namespace game
