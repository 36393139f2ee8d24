/*
 * Declares the root component of the HUD template along with the stick and the controller that
 * steer the character. JoystickView keeps the touch state, and GuiPlayerController offers it as
 * horizontal and vertical axes through IPlayerController. HUDContent holds handles to the HUD's
 * parts so that other code can reach them from one place. Each Describe pairs fields with the
 * names a visitor sees, and those strings are separate from the C++ names.
 */
#pragma once

#include <functional>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/hud/Bars.h"
#include "game/hud/IntoxicationBarView.h"
#include "game/hud/IHudController.h"
#include "game/hud/shell/EventsPanelView.h"
#include "game/hud/shell/HudButtons.h"
#include "game/hud/shell/ResourcePanels.h"

namespace engine::ui {
// Only handles to these types are held here, so the declarations are enough and the full headers
// stay in the source file.
class Button;
class RectTransform;
}

namespace game {

class CargoBarView;
class HPBarView;
class LevelPanel;
class Money1Panel;
class Money2Panel;
class Money3Panel;
class OneTimeOfferButton;
class OffersController;
class OtherResourcesPanel;

/// The on-screen stick that comes up under the finger and tells a tap from a drag.
class JoystickView : public engine::ui::Joystick {
public:
    // Start passes this to the base joystick; the stick must go beyond it for a press to count as
    // a drag.
    static constexpr float DEAD_ZONE = 0.1f;

    // The names shown to the visitor differ from the member names, so renaming a member must leave
    // these strings alone.
    static void Describe(auto& d) {
        d.Field("background", &JoystickView::_backgroundRect);
        d.Field("handle", &JoystickView::_handleRect);
    }

    // Replaces the earlier action. An empty function is allowed, since the release tests it before
    // calling.
    void SetOnButtonClick(std::function<void()> action) { _onClick = std::move(action); }
    // True from the moment the stick passes the dead zone until the release ends; inside the tap
    // action it is false.
    bool IsDrag() const { return isDrag; }
    /// A finger holds the stick.
    bool IsPressed() const { return _pressed; }
    // Zero until Start has found a background.
    glm::vec2 BaseAnchoredPosition() const { return baseAnchoredPosition; }

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    std::string_view TypeName() const override { return "JoystickView"; }

protected:
    void Start() override;
    // Lets the base apply the input first, then marks a drag.
    void HandleInput(float magnitude, glm::vec2 normalised) override;

private:
    // These two are only handed to the base in Start; after that the code works through
    // Background().
    engine::Handle<engine::ui::RectTransform> _backgroundRect;
    engine::Handle<engine::ui::RectTransform> _handleRect;
    std::function<void()> _onClick;
    bool isDrag = false;
    // Spans pointer down to pointer up, even with the stick at its centre, so it cannot be
    // replaced by a test of the direction.
    bool _pressed = false;
    glm::vec2 baseAnchoredPosition{0.f};
};

/// The joystick as the character's input. While the on-screen stick is released the
/// engine input's stick steers, so the keyboard and scripted input still move the player.
class GuiPlayerController : public engine::Component, public IPlayerController {
public:
    engine::Handle<JoystickView> _joystickView;
    // May be unset; SetOnDropResourceClick then does nothing.
    engine::Handle<engine::ui::Button> _btnResourceDrop;
    engine::Handle<engine::GameObject> _viewTransform;

    static void Describe(auto& d) {
        d.Field("_joystickView", &GuiPlayerController::_joystickView);
        d.Field("_btnResourceDrop", &GuiPlayerController::_btnResourceDrop);
        d.Field("_viewTransform", &GuiPlayerController::_viewTransform);
    }

    // Both axes come from Axis(), which chooses between stick and engine input anew on each call.
    float Horizontal() const override;
    float Vertical() const override;
    void SetOnButtonClick(std::function<void()> action);
    // Replaces the button's listeners; an empty action removes them.
    void SetOnDropResourceClick(std::function<void()> action);
    void ResetView();
    // Null when no stick is assigned, so callers must test it.
    JoystickView* Joystick() const { return _joystickView.Get(); }

    std::string_view TypeName() const override { return "GuiPlayerController"; }

protected:
    // Each enabling resets the stick's input and switches the view object on, even if it was off
    // before.
    void OnEnable() override { ResetView(); }

private:
    glm::vec2 Axis() const;
};

/// The root of the HUD content template: every panel, counter, button and bar of the HUD.
class HUDContent : public engine::Component {
public:
    // Several members bear the name of their own type. The game:: prefix is needed there, because
    // inside the class the plain name means the member.
    engine::Handle<game::Money1Panel> Money1Panel;
    engine::Handle<game::Money2Panel> Money2Panel;
    engine::Handle<game::Money3Panel> Money3Panel;
    engine::Handle<game::OtherResourcesPanel> OtherResourcesPanel;
    engine::Handle<game::LevelPanel> LevelPanel;
    engine::Handle<engine::ui::Text> TutorMove;
    engine::Handle<game::OneTimeOfferButton> OneTimeOfferButton;
    // No prefix here, as the member's name differs from its type's.
    engine::Handle<GuiPlayerController> PlayerController;
    engine::Handle<game::CargoBarView> CargoBarView;
    engine::Handle<game::HPBarView> HPBarView;
    engine::Handle<engine::ui::CanvasGroup> CanvasGroup;
    engine::Handle<game::IntoxicationBarView> IntoxicationBarView;
    engine::Handle<game::EventsPanelView> EventsPanelView;
    engine::Handle<game::OffersController> offersController;

    // The strings repeat the member names exactly, including the lower-case start of
    // offersController. A new handle needs a line here too, or the visitor will not see it.
    static void Describe(auto& d) {
        d.Field("Money1Panel", &HUDContent::Money1Panel);
        d.Field("Money2Panel", &HUDContent::Money2Panel);
        d.Field("Money3Panel", &HUDContent::Money3Panel);
        d.Field("OtherResourcesPanel", &HUDContent::OtherResourcesPanel);
        d.Field("LevelPanel", &HUDContent::LevelPanel);
        d.Field("TutorMove", &HUDContent::TutorMove);
        d.Field("OneTimeOfferButton", &HUDContent::OneTimeOfferButton);
        d.Field("PlayerController", &HUDContent::PlayerController);
        d.Field("CargoBarView", &HUDContent::CargoBarView);
        d.Field("HPBarView", &HUDContent::HPBarView);
        d.Field("CanvasGroup", &HUDContent::CanvasGroup);
        d.Field("IntoxicationBarView", &HUDContent::IntoxicationBarView);
        d.Field("EventsPanelView", &HUDContent::EventsPanelView);
        d.Field("offersController", &HUDContent::offersController);
    }

    std::string_view TypeName() const override { return "HUDContent"; }
};

/// Registers the HUD content's components for templates. Harmless when repeated.
void RegisterHudComponents();

} // namespace game
