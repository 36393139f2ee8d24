#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "foundation/reactive/Disposable.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "foundation/reactive/Subject.h"
#include "foundation/tween/Tween.h"
#include "game/hud/IHudController.h"

namespace engine::ui {
class Image;
}

namespace game {

class AbstractWindow;
class HUDContent;

/// The heads-up display: its layers under the scene's "Canvas/HUD", the reward flights and,
/// between `InitHud` and `Free`, one copy of the content template. The HUD is shown while no
/// hide key is held; the window stack holds "def" while its top window hides the HUD. The
/// camera that draws the GUI over the map is on exactly while no window is open. Main
/// thread only.
class HudController : public IHudController {
public:
    static constexpr float HUD_HIDE_TIME = 0.5f;  // seconds of the fade
    static constexpr const char* HIDE_DEF_KEY = "def";
    static constexpr const char* HOLDER_PATH = "Canvas/HUD";
    static constexpr const char* CONTENT_TEMPLATE = "UI/HUDContent";

    /// `locker` is not owned and may be null; `contentTemplate` is the content's resource path.
    explicit HudController(game::Locker* locker = nullptr, std::string contentTemplate = CONTENT_TEMPLATE);
    ~HudController() override;

    void InitHud() override;
    void Free() override;
    void Hide(const std::string& key) override;
    void Show(const std::string& key) override;
    /// Fades the content's offer panels in or out; locked panels stay hidden.
    void SetOffersPanelsVisibility(bool visible) override;
    bool IsShown() const override { return _isShowed; }
    foundation::Observable<bool> ShownChanged() const override { return _shownChanged.AsObservable(); }
    /// Told after each `InitHud` that made content.
    foundation::Observable<foundation::Unit> ContentBuilt() const { return _built.AsObservable(); }
    bool IsInited() const { return _initOnce; }
    const std::vector<std::string>& HideKeys() const { return _hideKeys; }
    /// The running fade, or an inactive handle.
    const foundation::Tween& HudTween() const { return _hudTween; }

    game::Locker* Locker() override { return _locker.Get(); }
    ILoadingOverlay* Loader() override;
    engine::Transform* HudTopLayer() override;
    engine::Transform* HudTopLayerNotSafe();
    engine::Transform* HudHintsLayer();
    /// The controller's own object (under the holder); null without the scene's holder.
    engine::GameObject* Root();
    /// The hit indicator the player's health bar flashes.
    engine::ui::Image* AttackIndicator();
    HUDContent* ContentView() const;

    void DropItemsFromScreenCenter(const std::vector<ItemCount>& items, bool needUp, bool moneyPiles) override;
    game::DropController* DropController() override { return _dropController.get(); }
    engine::Transform* Content() override;
    IItemDropAnimated* Money1Panel() override;
    IItemDropAnimated* Money2Panel() override;
    IItemDropAnimated* Money3Panel() override;
    IItemDropAnimated* OtherResourcesPanel() override;
    IItemDropAnimated* LevelPanel() override;
    void ShowTutorMove(const std::string& text) override;
    void HideTutorMove() override;
    void UpdateEventsPanel() override;
    game::AdOfferIcon* OfferIcon() override;
    /// The content's joystick; the engine input's stick while there is no content.
    IPlayerController* PlayerController() override;
    void BindCargoBar(CharacterDeliveryComponent* cargo) override;
    void ShowCargoFullText() override;
    void BindHealthBar(PlayerView* player) override;
    /// The content's intoxication bar; null without content.
    IIntoxicationBarView* IntoxicationBar() override;
    /// The bar's death handling; without a bar the toxic level and the inside flag still clear.
    void HandlePlayerDeath() override;
    /// `XPIconView.Show` on the map.
    void ShowXPIcon(float value, const glm::vec3& position) override;

private:
    void UpdateVisible();
    void TweenHudAlpha(float endVal);
    void ApplyVisibilityAtOnce();
    void OnTopWindow(AbstractWindow* top);
    engine::GameObject* Layer(engine::Handle<engine::GameObject>& layer, const char* name);

    engine::Handle<game::Locker> _locker;
    std::string _contentTemplate;
    engine::Handle<engine::GameObject> _root;
    engine::Handle<engine::GameObject> _hudHolder;
    engine::Handle<engine::GameObject> _topLayerNotSafe;
    engine::Handle<engine::GameObject> _topLayer;
    engine::Handle<engine::GameObject> _hintsLayer;
    engine::Handle<engine::ui::Image> _attackIndicator;
    engine::Handle<HUDContent> _content;
    engine::Handle<engine::Component> _loader;  // a game::Loader
    std::unique_ptr<game::DropController> _dropController;
    std::unique_ptr<game::AdOfferIcon> _offerIcon;
    std::unique_ptr<IPlayerController> _stick;
    bool _initOnce = false;
    bool _isShowed = true;
    std::vector<std::string> _hideKeys;
    foundation::Tween _hudTween;
    foundation::ScopedDisposable _windowSubscription;
    foundation::Subject<bool> _shownChanged;
    foundation::Subject<foundation::Unit> _built;
};

} // namespace game
