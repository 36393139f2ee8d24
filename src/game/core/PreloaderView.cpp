/*
 * Builds a plain preloader screen in code and hands it back ready wired. Build makes the root
 * object, adds the PreloaderScreen to it, then creates the parts as children and stores their
 * addresses in the screen's fields. Those pointers refer to objects in the root's tree, so they
 * must not be used once that tree is destroyed.
 */
#include "game/core/PreloaderView.h"

#include "game/hud/shell/LoadingScreenSpawner.h"

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/PreloaderScreen.h"

namespace game {

namespace {

engine::GameObject& MakeRect(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& object = parent.CreateChild(name);
    object.AddComponent<engine::ui::RectTransform>();
    return object;
}

engine::ui::Text& MakeText(engine::GameObject& parent, const std::string& name) {
    return MakeRect(parent, name).AddComponent<engine::ui::Text>();
}

// Returns the button component, not its object. The caption sits on a child named "Label", which
// gets no text here.
engine::ui::Button& MakeButton(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& object = MakeRect(parent, name);
    MakeText(object, "Label");
    return object.AddComponent<engine::ui::Button>();
}

} // namespace

PreloaderScreen& PreloaderView::Build(engine::Engine& engine, engine::GameObject* holder) {
    engine::GameObject& root = holder ? holder->CreateChild("PreloaderScreen") : engine.CreateObject("PreloaderScreen");
    root.AddComponent<engine::ui::RectTransform>();
    // Only a screen without a holder gets its own canvas and sorting order; under a holder, what
    // it draws on is up to the holder's own hierarchy.
    if (!holder) root.AddComponent<engine::ui::Canvas>().SetSortingOrder(1000);
    root.AddComponent<engine::ui::CanvasGroup>();
    PreloaderScreen& screen = root.AddComponent<PreloaderScreen>();
    // First, so the texts and the bar draw over the picture.
    auto& screens = MakeRect(root, "LoadingScreens").AddComponent<LoadingScreenSpawner>();
    screens._templates = {LOADING_SCREEN_1, LOADING_SCREEN_2};
    screen.loadingScreens = &screens;
    screen.version = &MakeText(root, "Version");
    screen.progressText = &MakeText(root, "Progress");
    screen.uid = &MakeText(root, "Uid");
    // The message text hangs under this container, not under the root, and the screen keeps a
    // pointer to each of the two.
    engine::GameObject& container = MakeRect(root, "MessageContainer");
    screen.messageContainer = &container;
    screen.message = &MakeText(container, "Message");
    screen.test = &MakeRect(root, "Test");
    screen.cheats = &MakeRect(root, "Cheats");
    screen.editor = &MakeRect(root, "Editor");
    screen.ProgressBar = &MakeRect(root, "ProgressBar").AddComponent<engine::ui::Slider>();
    screen.updateBtn = &MakeButton(root, "UpdateButton");
    screen.saveButton = &MakeButton(root, "SaveButton");
    screen.playButton = &MakeButton(root, "PlayButton");
    screen.languageButton = &MakeButton(root, "LanguageButton");
    return screen;
}

} // namespace game
