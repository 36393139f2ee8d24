#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Handle.h"
#include "engine/scene/Transform.h"
#include "foundation/reactive/Observable.h"
#include "game/data/items/ItemCount.h"
#include "game/core/Locker.h"

namespace game {

class ILoadingOverlay;
class DropController;
class IIntoxicationBarView;
class Loader;
class IItemDropAnimated;
class AdOfferIcon;
class CharacterDeliveryComponent;
class PlayerView;

/// The joystick: each axis from -1 to 1, 0 when released.
class IPlayerController {
public:
    virtual ~IPlayerController() = default;
    virtual float Horizontal() const = 0;
    virtual float Vertical() const = 0;
};

/// The heads-up display controller (`Game.HUD`), as far as the application core calls
/// it. The HUD subsystem implements it. Main thread only.
class IHudController {
public:
    virtual ~IHudController() = default;
    /// Builds the HUD content; once per load (repeated calls do nothing).
    virtual void InitHud() = 0;
    /// Destroys the HUD content so that `InitHud` builds it again.
    virtual void Free() = 0;
    /// The input locker under the HUD; null when there is none.
    virtual game::Locker* Locker() = 0;
    /// The busy indicator; null when there is none.
    virtual ILoadingOverlay* Loader() = 0;
    /// The HUD's top layer, on which flights and floating texts are drawn; null when
    /// there is none.
    virtual engine::Transform* HudTopLayer() = 0;
    /// `DropController.DropItems` from the centre of the screen: the items fly into their
    /// counters. The amounts were already added; the flight only shows them arriving.
    virtual void DropItemsFromScreenCenter(const std::vector<ItemCount>& items, bool needUp, bool moneyPiles) = 0;
    /// The reward flights, made when the HUD initialises; null before that.
    virtual game::DropController* DropController() { return nullptr; }
    /// The HUD content; its position is the default start of a flight. Null when none.
    virtual engine::Transform* Content() { return nullptr; }
    /// The flight targets of the counters; null when the HUD has none.
    virtual IItemDropAnimated* Money1Panel() { return nullptr; }
    virtual IItemDropAnimated* Money2Panel() { return nullptr; }
    virtual IItemDropAnimated* Money3Panel() { return nullptr; }
    virtual IItemDropAnimated* OtherResourcesPanel() { return nullptr; }
    virtual IItemDropAnimated* LevelPanel() { return nullptr; }

    // --- what the map's zones, tutorial and events reach of the HUD ---
    /// The intoxication bar; null when the HUD has none.
    virtual IIntoxicationBarView* IntoxicationBar() { return nullptr; }
    /// The tutorial text line (`TutorMove`): shown with the text, or hidden.
    virtual void ShowTutorMove(const std::string& /*text*/) {}
    virtual void HideTutorMove() {}
    /// `EventsPanelView.UpdateViews`.
    virtual void UpdateEventsPanel() {}
    // --- map ---------------------------------------------------------------------------
    /// The advert offer icon (`AdOfferIcon`); null when the HUD has none.
    virtual game::AdOfferIcon* OfferIcon() { return nullptr; }
    // --- what the player character binds and shows ---------------------------------------
    /// The joystick (`HUDContent.PlayerController`); null when the HUD has none.
    virtual IPlayerController* PlayerController() { return nullptr; }
    /// `CargoBarView.Init`; the cargo is not owned and may go first.
    virtual void BindCargoBar(CharacterDeliveryComponent* /*cargo*/) {}
    /// `CargoBarView.ShowFullText`.
    virtual void ShowCargoFullText() {}
    /// `HPBarView.Init`.
    virtual void BindHealthBar(PlayerView* /*player*/) {}
    /// `XPIconView.Show`: "+" and the amount at the world position.
    virtual void ShowXPIcon(float /*value*/, const glm::vec3& /*position*/) {}
    /// `IntoxicationBarView.HandlePlayerDeath`: toxic level 0 and the toxic zone left.
    virtual void HandlePlayerDeath();

    // --- visibility ------------------------------------------------------------------------
    /// Holds a hide key (once); the HUD fades out while any key is held.
    virtual void Hide(const std::string& /*key*/) {}
    /// Releases a hide key; the HUD fades in when none is left.
    virtual void Show(const std::string& /*key*/) {}
    /// Shows or hides the offer panels; nothing without them.
    virtual void SetOffersPanelsVisibility(bool /*visible*/) {}
    /// The visibility last applied (true while no key is held).
    virtual bool IsShown() const { return true; }
    /// `IsShown` after each change.
    virtual foundation::Observable<bool> ShownChanged() const { return {}; }
};

/// The busy overlay the HUDs make on first use: hidden, a dimmed back over `holder`.
game::Loader& MakeLoaderOverlay(engine::GameObject& holder);
/// The joystick of a HUD without one: the engine input's stick.
std::unique_ptr<IPlayerController> MakeInputStickController();

/// No HUD content of its own: the top layer and content are the scene's "Canvas/HUD", and
/// the flight targets plain squashing objects on it; the input locker it is given is the
/// one under the HUD holder.
class HudControllerHeadless : public IHudController {
public:
    static constexpr const char* TOP_LAYER_PATH = "Canvas/HUD";
    /// `locker` is not owned and may be null.
    explicit HudControllerHeadless(game::Locker* locker = nullptr);
    ~HudControllerHeadless() override;
    /// Makes the drop controller and the flight targets.
    void InitHud() override;
    /// Ends the flights and removes the targets.
    void Free() override;
    game::Locker* Locker() override { return _locker.Get(); }
    /// The busy overlay, made hidden under the HUD holder on first use.
    ILoadingOverlay* Loader() override;
    game::Loader* LoaderView() const;
    /// The scene's "Canvas/HUD".
    engine::Transform* HudTopLayer() override {
        engine::Engine* engine = engine::Engine::Current();
        engine::GameObject* hud = engine ? engine->Find(TOP_LAYER_PATH) : nullptr;
        return hud ? &hud->GetTransform() : nullptr;
    }
    /// The items fly from the content's centre once the HUD is initialised.
    void DropItemsFromScreenCenter(const std::vector<ItemCount>& items, bool needUp, bool moneyPiles) override;
    game::DropController* DropController() override { return _dropController.get(); }
    engine::Transform* Content() override { return HudTopLayer(); }
    IItemDropAnimated* Money1Panel() override { return Target(0); }
    IItemDropAnimated* Money2Panel() override { return Target(1); }
    IItemDropAnimated* Money3Panel() override { return Target(2); }
    IItemDropAnimated* OtherResourcesPanel() override { return Target(3); }
    IItemDropAnimated* LevelPanel() override { return Target(4); }
    bool IsInited() const { return _inited; }
    /// An icon without offers until someone sets one.
    game::AdOfferIcon* OfferIcon() override;
    /// The engine input's stick.
    IPlayerController* PlayerController() override;

protected:
    IItemDropAnimated* Target(std::size_t index) const;

    engine::Handle<game::Locker> _locker;
    bool _inited = false;
    std::unique_ptr<game::DropController> _dropController;
    std::vector<engine::Handle<engine::GameObject>> _targets;
    std::unique_ptr<game::AdOfferIcon> _offerIcon;
    std::unique_ptr<IPlayerController> _playerController;
    engine::Handle<engine::Component> _loader;  // a game::Loader
};

} // namespace game
