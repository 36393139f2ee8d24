#pragma once

#include <vector>

#include "engine/Engine.h"
#include "engine/core/Handle.h"
#include "engine/scene/Transform.h"
#include "game/data/items/ItemCount.h"
#include "game/core/Locker.h"

namespace game {

class ILoadingOverlay;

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
};

/// No HUD content; the input locker it is given is the one under the HUD holder.
class HudControllerHeadless : public IHudController {
public:
    static constexpr const char* TOP_LAYER_PATH = "Canvas/HUD";
    /// `locker` is not owned and may be null.
    explicit HudControllerHeadless(game::Locker* locker = nullptr) : _locker(locker) {}
    void InitHud() override { _inited = true; }
    void Free() override { _inited = false; }
    game::Locker* Locker() override { return _locker.Get(); }
    ILoadingOverlay* Loader() override { return nullptr; }
    /// The scene's "Canvas/HUD".
    engine::Transform* HudTopLayer() override {
        engine::Engine* engine = engine::Engine::Current();
        engine::GameObject* hud = engine ? engine->Find(TOP_LAYER_PATH) : nullptr;
        return hud ? &hud->GetTransform() : nullptr;
    }
    /// Nothing flies without a HUD.
    void DropItemsFromScreenCenter(const std::vector<ItemCount>&, bool, bool) override {}
    bool IsInited() const { return _inited; }

protected:
    engine::Handle<game::Locker> _locker;
    bool _inited = false;
};

} // namespace game
