#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "engine/scene/Transform.h"
#include "game/hud/MapObjectPanels.h"
#include "game/ui/ButtonText.h"
#include "game/world/MapObjectBase.h"

namespace game {

/// A building that opens its window once per visit when the player stands still in its
/// area: the panel's click opens it. Leaving the area ends the visit.
class MapObjectWindowBuilding : public MapObjectBase {
public:
    void Init(IUserMapObject* userMapObject, MapBase* map) override;
    void OnPlayerCollideStay(PlayerView& player) override;
    void OnPlayerCollideExit(PlayerView& player) override;

    bool WasWindowOpened() const { return _wasWindowOpened; }

protected:
    /// The panel whose click opens the window; null when the scene gave none.
    virtual MapObjectPanelView* Panel() const = 0;

private:
    bool _wasWindowOpened = false;
};

class MapObjectFactory : public MapObjectWindowBuilding {
public:
    engine::Handle<FactoryBarView> _factoryBarView;
    engine::Handle<FactoryBottomBarView> _factoryBottomBarView;

    static void Describe(auto& d) {
        MapObjectBase::Describe(d);
        d.Field("_factoryBarView", &MapObjectFactory::_factoryBarView);
        d.Field("_factoryBottomBarView", &MapObjectFactory::_factoryBottomBarView);
    }

    void Init(IUserMapObject* userMapObject, MapBase* map) override;
    std::string_view TypeName() const override { return "MapObjectFactory"; }

protected:
    MapObjectPanelView* Panel() const override { return _factoryBarView.Get(); }
};

class MapObjectUpgradeMarket : public MapObjectWindowBuilding {
public:
    engine::Handle<UpgradeMarketPanelView> _panel;

    static void Describe(auto& d) {
        MapObjectBase::Describe(d);
        d.Field("_panel", &MapObjectUpgradeMarket::_panel);
    }
    std::string_view TypeName() const override { return "MapObjectUpgradeMarket"; }

protected:
    MapObjectPanelView* Panel() const override { return _panel.Get(); }
};

class MapObjectBotMarket : public MapObjectWindowBuilding {
public:
    engine::Handle<UpgradePanelView> _panel;
    /// Where new bots start.
    engine::Handle<engine::Transform> _spawnPoint;

    static void Describe(auto& d) {
        MapObjectBase::Describe(d);
        d.Field("_panel", &MapObjectBotMarket::_panel);
        d.Field("_spawnPoint", &MapObjectBotMarket::_spawnPoint);
    }

    engine::Transform* SpawnPoint() const { return _spawnPoint.Get(); }
    std::string_view TypeName() const override { return "MapObjectBotMarket"; }

protected:
    MapObjectPanelView* Panel() const override { return _panel.Get(); }
};

/// The currency changer's button over the building, with the entity's name; opens the
/// currency changer window.
class CurrencyChangerPanelView : public MapObjectPanelView {
public:
    engine::Handle<ButtonText> _button;

    static void Describe(auto& d) { d.Field("_button", &CurrencyChangerPanelView::_button); }

    void Init(MapObjectBase& owner) override;
    void OnClick() override;
    std::string_view TypeName() const override { return "CurrencyChangerPanelView"; }
};

class MapObjectCurrencyChanger : public MapObjectWindowBuilding {
public:
    engine::Handle<CurrencyChangerPanelView> _panel;

    static void Describe(auto& d) {
        MapObjectBase::Describe(d);
        d.Field("_panel", &MapObjectCurrencyChanger::_panel);
    }
    std::string_view TypeName() const override { return "MapObjectCurrencyChanger"; }

protected:
    MapObjectPanelView* Panel() const override { return _panel.Get(); }
};

} // namespace game
