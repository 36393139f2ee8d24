#pragma once

namespace engine {
class Engine;
class GameObject;
}

namespace game {

class PreloaderScreen;

/// The plain preloader view made when the scene has none and no template is named:
/// a full-screen canvas with the version, progress, uid and message texts, the bar, the
/// marker objects and the update, save, play and language buttons.
class PreloaderView {
public:
    /// The built-in loading screens.
    static constexpr const char* LOADING_SCREEN_1 = "UI/LoadingScreen_1";
    static constexpr const char* LOADING_SCREEN_2 = "UI/LoadingScreen_2";
    /// Under `holder`, or a new root object when null.
    static PreloaderScreen& Build(engine::Engine& engine, engine::GameObject* holder);
};

} // namespace game
