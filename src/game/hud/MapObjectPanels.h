#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/reactive/CompositeDisposable.h"
#include "foundation/reactive/Disposable.h"
#include "game/ui/ButtonText.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class MapObjectBase;
struct Item;

/// A world-space control over a map object (building panels, quest icons and signs).
/// `OnClick` opens the object's window; until the HUD draws them these stand-ins do only
/// that, so standing at a building already opens its window.
class MapObjectPanelView : public engine::Component {
public:
    virtual void Init(MapObjectBase& owner) {
        _owner = &owner;
        _inited = true;
    }
    virtual void OnClick() {}
    bool Inited() const { return _inited; }
    MapObjectBase* Owner() const { return _owner.Get(); }
    void Show(bool visible);

    std::string_view TypeName() const override { return "MapObjectPanelView"; }

private:
    engine::Handle<MapObjectBase> _owner;
    bool _inited = false;
};

/// A building's panel over the map: it faces the camera like any map icon
/// (`MapIconView::FaceMainCamera`).
class MapObjectIconPanelView : public MapObjectPanelView {
public:
    bool _disableScaleChanging = false;

    static void Describe(auto& d) { d.Field("_disableScaleChanging", &MapObjectIconPanelView::_disableScaleChanging); }

protected:
    void OnEnable() override;
    void LateUpdate() override;
};

/// The factory's stock bar with its name button; its click opens the factory window. The
/// stock is redrawn every frame: it grows with time, not with events.
class FactoryBarView : public MapObjectIconPanelView {
public:
    engine::Handle<engine::ui::Slider> _progressBar;
    engine::Handle<engine::ui::Text> _text;
    engine::Handle<ButtonText> _button;
    /// Shown while the factory holds stock.
    engine::Handle<engine::GameObject> _alarm;

    static void Describe(auto& d) {
        MapObjectIconPanelView::Describe(d);
        d.Field("_progressBar", &FactoryBarView::_progressBar);
        d.Field("_text", &FactoryBarView::_text);
        d.Field("_button", &FactoryBarView::_button);
        d.Field("_alarm", &FactoryBarView::_alarm);
    }

    void Init(MapObjectBase& owner) override;
    void OnClick() override;
    void UpdateCurrentCount();
    std::string_view TypeName() const override { return "FactoryBarView"; }

protected:
    void OnDestroy() override { _subscriptions.Dispose(); }

private:
    foundation::CompositeDisposable _subscriptions;
};

/// The factory's bottom fill: stock over capacity, every frame; stays visible.
class FactoryBottomBarView : public MapObjectPanelView {
public:
    engine::Handle<engine::ui::Image> _progress;

    static void Describe(auto& d) { d.Field("_progress", &FactoryBottomBarView::_progress); }

    void Init(MapObjectBase& owner) override;
    /// 0 for a factory without capacity.
    void UpdateFill();
    std::string_view TypeName() const override { return "FactoryBottomBarView"; }

protected:
    void OnDestroy() override { _frames.Dispose(); }

private:
    foundation::Disposable _frames;
};

/// A name button over a building (its entity's name) whose click opens its window.
class BuildingNamePanelView : public MapObjectIconPanelView {
public:
    engine::Handle<ButtonText> _button;

    static void Describe(auto& d) {
        MapObjectIconPanelView::Describe(d);
        d.Field("_button", &BuildingNamePanelView::_button);
    }

    void Init(MapObjectBase& owner) override;
};

/// Opens the upgrade market window.
class UpgradeMarketPanelView : public BuildingNamePanelView {
public:
    void OnClick() override;
    std::string_view TypeName() const override { return "UpgradeMarketPanelView"; }
};

/// The bot market's button; opens the upgrades window.
class UpgradePanelView : public BuildingNamePanelView {
public:
    void OnClick() override;
    std::string_view TypeName() const override { return "UpgradePanelView"; }
};

/// The cloud of the ship-part scene; shows the reward item's icon.
class ShipPartCloudView : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> _spriteRenderer;

    static void Describe(auto& d) { d.Field("_spriteRenderer", &ShipPartCloudView::_spriteRenderer); }

    /// Loads the item's icon into the sprite, aspect kept, hidden without an icon, uncached.
    void Init(const Item* item);
    const Item* ShownItem() const { return _item; }
    std::string_view TypeName() const override { return "ShipPartCloudView"; }

private:
    const Item* _item = nullptr;
};

} // namespace game
