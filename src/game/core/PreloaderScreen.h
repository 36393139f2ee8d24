#pragma once

#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "foundation/promise/Promise.h"
#include "foundation/tween/Tween.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class RectTransform;
class Slider;
class Text;
} // namespace engine::ui

namespace game {

class LoadingScreenSpawner;

class ILocalizer;
struct Settings;

/// What the preloader reads from and asks of the rest of the game. The defaults are
/// those of a game with nothing loaded yet: no texts, no settings, offline, no social
/// network that saves progress, so the save-progress prompt is never shown.
class IPreloaderHost {
public:
    virtual ~IPreloaderHost() = default;
    virtual std::string AppVersion() const { return "0.0.0"; }
    /// The static data's current group.
    virtual int StaticGroup() const { return 0; }
    virtual const ILocalizer& Localizer() const;
    /// Opens the store page of the application.
    virtual void UpdateBuild() {}
    /// The social network layer can save the player's progress.
    virtual bool CanSaveProgress() const { return false; }
    /// The social adapter has a logged-in user.
    virtual bool IsSocialLogged() const { return false; }
    /// The user data is marked as registered by the server.
    virtual bool WasRegisterFromServer() const { return false; }
    /// The loaded settings block; null while none is loaded.
    virtual const Settings* GetSettings() const { return nullptr; }
    virtual bool IsOnline() const { return false; }
    /// A server log of the event without data.
    virtual void SendLog(std::string_view /*event*/) {}
};

/// The full-screen loading view: version, progress as a number and a bar, the user id,
/// build markers, the outdated-version message, the save-progress prompt and the fade
/// out at the end of a load. Reused for every load. Main thread only.
class PreloaderScreen final : public engine::Component {
public:
    engine::Handle<engine::ui::Text> version;
    engine::Handle<engine::ui::Text> progressText;
    engine::Handle<engine::ui::Text> message;
    engine::Handle<engine::GameObject> messageContainer;
    engine::Handle<engine::GameObject> test;
    engine::Handle<engine::GameObject> cheats;
    engine::Handle<engine::GameObject> editor;
    engine::Handle<engine::ui::Slider> ProgressBar;
    engine::Handle<engine::ui::Text> uid;
    engine::Handle<engine::ui::RectTransform> _bottomImage;
    /// Text buttons: the label is the first text on or below the button's object.
    engine::Handle<engine::ui::Button> updateBtn;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    float fadeDuration = 1.f;
    engine::Handle<engine::ui::Button> saveButton;
    engine::Handle<engine::ui::Button> playButton;
    engine::Handle<engine::ui::Button> languageButton;
    /// The illustrated screens behind the bar; one is spawned each time the view is shown.
    engine::Handle<LoadingScreenSpawner> loadingScreens;

    static constexpr const char* SAVE_BUTTONS_LOG = "preloader_show_save_buttons";

    /// Not owned; null goes back to the defaults of `IPreloaderHost`.
    void SetHost(IPreloaderHost* host);

    /// Resets the view for a new load.
    void Initialize();

    int Progress() const { return _progress; }
    /// Raises the shown percentage to `value` (at most 100); never lowers it.
    void SetProgress(int value);
    /// Shows the application version with the given and the current static data group.
    void SetGroup(int group);
    void SetUID(std::string_view value);
    bool IsSocialLogged() const;

    /// Fades the view out and deactivates it; resolves once, at once without a fader.
    foundation::Promise<void> FadeOut();
    /// The outdated-application state: the message and the update button, no bar.
    void OnVersionError();
    /// Holds the player with the save-progress prompt when it applies; resolves when
    /// play is pressed, or at once when the prompt does not apply.
    foundation::Promise<void> CheckSocialSave();

    std::string_view TypeName() const override { return "PreloaderScreen"; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    IPreloaderHost& Host() const;
    void ShowProgress();
    void SetUpdateButton(const std::string& label);

    IPreloaderHost* _host = nullptr;
    int _progress = 0;
    foundation::Promise<void> _checkSavePromise;
    foundation::Tween _fade;
};

} // namespace game
