/*
 * Enters the small interface controls into the engine's component registry, each C++ type under a
 * string name, so that templates can refer to them by that name. There is one free function and no
 * state of its own: all it changes is the registry, through one Register call per type.
 */
#include "game/ui/UiKitComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/ui/BasicToggle.h"
#include "game/ui/ButtonCheckboxText.h"
#include "game/ui/ButtonInnerScaleAnim.h"
#include "game/ui/ButtonTextIconTimer.h"
#include "game/ui/Hints.h"
#include "game/ui/Label.h"
#include "game/ui/Loader.h"
#include "game/ui/ScrollRectController.h"
#include "game/ui/ScrollViewAdvanced.h"
#include "game/ui/StickyScroll.h"
#include "game/ui/SettingsToggler.h"
#include "game/ui/TweenSlider.h"

namespace game {

// Run it before templates that use these controls are built: until then none of these calls has
// put its name in the registry.
void RegisterUiKitComponents() {
    using engine::ComponentRegistry;
    // In each of these calls the string equals the class name without its namespace. The two are
    // tied only by standing on the same line, so renaming a class leaves the registered name as it
    // was, while editing the string changes the name that templates must use.
    ComponentRegistry::Register<ButtonTextIconTimer>("ButtonTextIconTimer");
    ComponentRegistry::Register<BasicToggle>("BasicToggle");
    ComponentRegistry::Register<ButtonCheckboxText>("ButtonCheckboxText");
    ComponentRegistry::Register<LanguageButton>("LanguageButton");
    ComponentRegistry::Register<ButtonInnerScaleAnim>("ButtonInnerScaleAnim");
    ComponentRegistry::Register<TweenSliderFloat>("TweenSliderFloat");
    ComponentRegistry::Register<ParticlesForTweenSlider>("ParticlesForTweenSlider");
    ComponentRegistry::Register<SettingsToggler>("SettingsToggler");
    ComponentRegistry::Register<Loader>("Loader");
    ComponentRegistry::Register<Label>("Label");
    // The text holders have no header of their own name among the includes; they come in through
    // the headers of related controls.
    ComponentRegistry::Register<TextHolder>("TextHolder");
    ComponentRegistry::Register<CaptionedTextHolder>("CaptionedTextHolder");
    ComponentRegistry::Register<IconTextHolder>("IconTextHolder");
    ComponentRegistry::Register<CaptionedIconTextHolder>("CaptionedIconTextHolder");
    ComponentRegistry::Register<SimpleMouseDownHint>("SimpleMouseDownHint");
    ComponentRegistry::Register<TextHint>("TextHint");
    ComponentRegistry::Register<SimpleHintView>("SimpleHintView");
    ComponentRegistry::Register<TimerTitlePanel>("TimerTitlePanel");
    ComponentRegistry::Register<PlaceholderHider>("PlaceholderHider");
    ComponentRegistry::Register<DisplayPanel>("DisplayPanel");
    ComponentRegistry::Register<ActionOnEnableComponent>("ActionOnEnableComponent");
    ComponentRegistry::Register<ScrollRectController>("ScrollRectController");
    ComponentRegistry::Register<ScrollBtnsController>("ScrollBtnsController");
    ComponentRegistry::Register<ScrollViewAdvanced>("ScrollViewAdvanced");
    ComponentRegistry::Register<ScrollItemViewAdvanced>("ScrollItemViewAdvanced");
    ComponentRegistry::Register<VisibilityController>("VisibilityController");
    ComponentRegistry::Register<StickyScrollController>("StickyScrollController");
    ComponentRegistry::Register<StickyScrollElement>("StickyScrollElement");
}

} // namespace game
