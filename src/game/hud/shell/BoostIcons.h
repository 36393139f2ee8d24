#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/fields/MathFields.h"
#include "foundation/math/Color.h"
#include "foundation/reactive/Disposable.h"

namespace game {

struct AdOptions;
struct Item;
struct ShopItem;
class BasicButton;
struct ServerMap;

/// The rewarded-advert purchase of a shop item: the advert at the item's point, its report
/// to the server, then `buy` with the advert's options. Warned and dropped when the item has
/// no point or no rewarded advert is ready there.
void BuyShopItemForAdvert(const ShopItem& shopItem, std::function<void(const AdOptions&)> buy);
/// A rewarded advert can be shown at the point and the player's point allows a loaded one.
bool IsBoostAdvertReady(const ShopItem& shopItem);

/// The four boost items, in the order the ticker steps them; missing ones are left out.
std::vector<const Item*> BoostItems();
/// The saved state of the current map; null while no map is loaded.
ServerMap* CurrentServerMap();

/// A boost's icon on the HUD: its remaining time while it runs, else an advert start. It
/// only reads the timer; `BoostTimersTicker` counts the timers down.
class BoostTimerIcon : public engine::Component {
public:
    engine::Handle<engine::ui::Image> _fill;
    engine::Handle<engine::ui::Text> _timerText;
    engine::Handle<engine::GameObject> _on;
    engine::Handle<engine::GameObject> _of;
    engine::Handle<engine::ui::Image> _icon;
    foundation::Color _activeColor{1.f, 0.85f, 0.2f, 1.f};

    static void Describe(auto& d) {
        d.Field("_fill", &BoostTimerIcon::_fill);
        d.Field("_timerText", &BoostTimerIcon::_timerText);
        d.Field("_on", &BoostTimerIcon::_on);
        d.Field("_of", &BoostTimerIcon::_of);
        d.Field("_icon", &BoostTimerIcon::_icon);
        d.Field("_activeColor", &BoostTimerIcon::_activeColor);
    }

    virtual const Item* Boost() const = 0;
    virtual bool IsAvailable() const = 0;
    /// Nothing while the boost runs or without an advert shop item; else the advert
    /// purchase.
    void OnClick();
    /// Shows the icon's state: hidden, running with its time, or off with its button.
    virtual void OnTimer();
    /// The current map's remaining seconds of the boost; 0 without a map.
    virtual float GetTimeLeft() const;
    virtual void BuyItem(const ShopItem& shopItem, const AdOptions& adOptions);

    /// The shop item that gives the boost for an advert; none without one.
    const ShopItem* AdShopItem() const;
    BasicButton* Button() const { return _btn.Get(); }

protected:
    void Awake() override;

private:
    engine::Handle<BasicButton> _btn;
    mutable const ShopItem* _adShopItem = nullptr;
};

class BoostCatchIcon : public BoostTimerIcon {
public:
    const Item* Boost() const override;
    bool IsAvailable() const override;
    std::string_view TypeName() const override { return "BoostCatchIcon"; }
};

class BoostMoney1Icon : public BoostTimerIcon {
public:
    const Item* Boost() const override;
    bool IsAvailable() const override;
    std::string_view TypeName() const override { return "BoostMoney1Icon"; }
};

class BoostSpeedupIcon : public BoostTimerIcon {
public:
    const Item* Boost() const override;
    bool IsAvailable() const override;
    std::string_view TypeName() const override { return "BoostSpeedupIcon"; }
};

class BoostXPIcon : public BoostTimerIcon {
public:
    const Item* Boost() const override;
    bool IsAvailable() const override;
    std::string_view TypeName() const override { return "BoostXPIcon"; }
};

/// The one countdown of the boost timers: every second of the game clock it steps the
/// current map's timers of the four boosts, whatever the icons show, then the icons
/// below it redraw.
class BoostTimersTicker : public engine::Component {
public:
    /// One second: the timers, then the icons.
    void Tick();
    /// The icons redraw from the timers.
    void Refresh();

    std::string_view TypeName() const override { return "BoostTimersTicker"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    foundation::Disposable _timer;
    // The icons of the last refresh: the room is kept for the next second's.
    std::vector<BoostTimerIcon*> _icons;
};

void RegisterBoostIconComponents();

} // namespace game
