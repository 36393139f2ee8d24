#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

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

/// The factory's capacity bar; its click opens the factory window.
class FactoryBarView : public MapObjectPanelView {
public:
    void OnClick() override;
    std::string_view TypeName() const override { return "FactoryBarView"; }
};

/// The factory's bottom bar; stays visible.
class FactoryBottomBarView : public MapObjectPanelView {
public:
    std::string_view TypeName() const override { return "FactoryBottomBarView"; }
};

/// Opens the upgrade market window.
class UpgradeMarketPanelView : public MapObjectPanelView {
public:
    void OnClick() override;
    std::string_view TypeName() const override { return "UpgradeMarketPanelView"; }
};

/// The bot market's button; opens the upgrades window.
class UpgradePanelView : public MapObjectPanelView {
public:
    void OnClick() override;
    std::string_view TypeName() const override { return "UpgradePanelView"; }
};

/// The cloud of the ship-part scene; shows the reward item.
class ShipPartCloudView : public engine::Component {
public:
    void Init(const Item* item) { _item = item; }
    const Item* ShownItem() const { return _item; }
    std::string_view TypeName() const override { return "ShipPartCloudView"; }

private:
    const Item* _item = nullptr;
};

} // namespace game
