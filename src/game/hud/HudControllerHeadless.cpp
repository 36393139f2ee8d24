/*
 * Stands in for a HUD that has no content of its own: it makes bare flight targets on the top
 * layer, a busy overlay, an offer icon and a joystick fed by the engine's stick. `InitHud` builds
 * the drop controller and the targets and `Free` takes them down, so the pair can be repeated; the
 * overlay, icon and joystick are made at first request and left alone by `Free`. The interface's
 * default reaction to the player's death is defined here as well.
 */
#include "engine/ui/RectTransform.h"
#include "game/core/Game.h"
#include "game/net/records/ServerUser.h"
#include "game/hud/IHudController.h"

#include "game/ads/IAdvertisingController.h"
#include "game/ui/DropController.h"
#include "game/ui/Loader.h"
#include "engine/ui/Image.h"
#include "game/ui/SimpleItemDropAnimated.h"

namespace game {

namespace {
// The order is tied to the header, where the panel getters pass indexes 0 to 4 to `Target`; a
// swapped name here would label another counter's target.
constexpr const char* TARGET_NAMES[] = {"Money1Panel", "Money2Panel", "Money3Panel", "OtherResourcesPanel",
                                        "LevelPanel"};
}

HudControllerHeadless::HudControllerHeadless(game::Locker* locker) : _locker(locker) {}

HudControllerHeadless::~HudControllerHeadless() = default;

game::Loader* HudControllerHeadless::LoaderView() const { return static_cast<game::Loader*>(_loader.Get()); }

ILoadingOverlay* HudControllerHeadless::Loader() {
    if (game::Loader* loader = LoaderView(); loader && !loader->GetGameObject().IsDestroying()) return loader;
    engine::GameObject* holder = nullptr;
    // The locker's parent is preferred; the top layer serves when there is no locker or it has no
    // parent.
    if (game::Locker* locker = _locker.Get()) holder = locker->GetGameObject().Parent();
    if (!holder)
        if (engine::Transform* layer = HudTopLayer()) holder = &layer->GetGameObject();
    if (!holder) return nullptr;
    game::Loader& loader = MakeLoaderOverlay(*holder);
    _loader = engine::Handle<engine::Component>(&loader);
    return &loader;
}

game::Loader& MakeLoaderOverlay(engine::GameObject& holder) {
    // A full-screen dimmed back that catches taps, with the spinner in its centre.
    engine::GameObject& overlay = holder.GetEngine().CreateObject("Loader", &holder);
    // Switched off before its parts are added, so a half-built overlay does not show.
    overlay.SetActive(false);
    auto& rect = overlay.AddComponent<engine::ui::RectTransform>();
    // Anchors from 0 to 1 with no extra size stretch the overlay over its holder whatever the
    // holder's size.
    rect.SetAnchors(glm::vec2(0.f), glm::vec2(1.f));
    rect.SetSizeDelta(glm::vec2(0.f));
    auto& back = overlay.AddComponent<engine::ui::Image>();
    back.SetColor(foundation::Color{0.f, 0.f, 0.f, 0.f});
    engine::GameObject& spinnerObject = overlay.CreateChild("Image");
    spinnerObject.AddComponent<engine::ui::RectTransform>().SetSizeDelta(glm::vec2(96.f));
    auto& spinner = spinnerObject.AddComponent<engine::ui::Image>();
    auto& loader = overlay.AddComponent<game::Loader>();
    loader.SetParts(&spinner, &back);
    return loader;
}

void HudControllerHeadless::InitHud() {
    if (_inited) return;
    _inited = true;
    _dropController = std::make_unique<game::DropController>(*this);
    engine::Transform* layer = HudTopLayer();
    // With no layer the HUD still counts as initialised, so the targets stay absent until `Free`
    // and another `InitHud`.
    if (!layer) return;
    for (const char* name : TARGET_NAMES) {
        engine::GameObject& target = layer->GetGameObject().GetEngine().CreateObject(name, &layer->GetGameObject());
        target.AddComponent<engine::ui::RectTransform>();
        target.AddComponent<SimpleItemDropAnimated>();
        _targets.emplace_back(&target);
    }
}

void HudControllerHeadless::Free() {
    _inited = false;
    // Flights end first, while the targets they fly to still exist.
    if (_dropController) _dropController->Free();
    _dropController.reset();
    for (auto& target : _targets) {
        if (engine::GameObject* o = target.Get(); o && !o->IsDestroying()) o->GetEngine().Destroy(*o);
    }
    _targets.clear();
}

void HudControllerHeadless::DropItemsFromScreenCenter(const std::vector<ItemCount>& items, bool needUp,
                                                      bool moneyPiles) {
    if (_dropController) _dropController->DropItems(items, glm::vec3(0.f), needUp, moneyPiles);
}

IItemDropAnimated* HudControllerHeadless::Target(std::size_t index) const {
    // Covers the time before `InitHud` and after `Free`, when the list is empty.
    if (index >= _targets.size()) return nullptr;
    engine::GameObject* o = _targets[index].Get();
    return o ? o->GetComponent<SimpleItemDropAnimated>() : nullptr;
}

game::AdOfferIcon* HudControllerHeadless::OfferIcon() {
    if (!_offerIcon) _offerIcon = std::make_unique<game::AdOfferIcon>();
    return _offerIcon.get();
}

namespace {
/// The joystick of a HUD without one: the engine input's stick.
class InputStickController final : public IPlayerController {
public:
    float Horizontal() const override { return Axis().x; }
    float Vertical() const override { return Axis().y; }

private:
    static glm::vec2 Axis() {
        // Looked up at each read, so the stick follows whichever engine is current and rests at 0
        // without one.
        engine::Engine* engine = engine::Engine::Current();
        return engine ? engine->GetInput().Stick() : glm::vec2(0.f);
    }
};
} // namespace

IPlayerController* HudControllerHeadless::PlayerController() {
    if (!_playerController) _playerController = MakeInputStickController();
    return _playerController.get();
}

std::unique_ptr<IPlayerController> MakeInputStickController() { return std::make_unique<InputStickController>(); }

void IHudController::HandlePlayerDeath() {
    ServerUser* user = Game::Instance() ? Game::ServerUser() : nullptr;
    if (!user) return;
    user->ToxicLevel.SetValue(0);
    user->ToxicZoneEntered = false;
}

} // namespace game
