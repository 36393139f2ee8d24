#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/promise/Promise.h"
#include "foundation/reactive/Observable.h"
#include "foundation/reactive/Subject.h"
#include "game/data/items/ItemCount.h"

namespace engine {
class GameObject;
}

namespace game {

struct Item;
struct Entity;
class IErrorWindows;
class IUserMapObject;
class IServerLogsWindow;
class ToxicZoneTimerView;
class UserBankPackItem;
class UserOfferChoose;
class UserOfferNoAds;

/// An information window as the core opens it (`InfoWindow.Of` with its buttons): texts
/// already localized, each button closes the window.
struct InfoWindowDef {
    std::string Title;
    std::string Text;
    bool CanClose = true;
    bool ShowCloseButton = false;
    bool CloseAllOther = false;
    bool Minimize = true;
    /// Labels of green square text buttons, in order.
    std::vector<std::string> Buttons;
};

/// The window system and the game windows (`Game.Windows`), as far as the application
/// core calls them. The UI and game-window subsystems implement it. Main thread only.
class IWindowsController {
public:
    using WindowPtr = std::shared_ptr<const IServerLogsWindow>;
    virtual ~IWindowsController() = default;

    /// Pops every open window (`force` makes each closable) and resolves with true when all
    /// closed; with false at once, nothing closed, while a creation lock is held.
    virtual foundation::Promise<bool> CloseAllScreensPromise(const std::string& tag, bool force) = 0;
    /// Resolved when no creation lock is held: at once, or when the last one goes.
    virtual foundation::Promise<void> WhenCreationAvailable() { return foundation::Promise<void>::Resolved(); }
    /// Resolved when no window is open: at once, or when the last one has left.
    virtual foundation::Promise<void> WhenAllClosed() = 0;
    /// Reopens the windows queued for reopening after a restart.
    virtual foundation::Promise<void> CheckRestartWindowQueue() = 0;
    /// Opens an information window; the promise resolves when it closes. Nothing when no
    /// window results.
    virtual std::optional<foundation::Promise<void>> OpenInfoWindow(const InfoWindowDef& def) = 0;
    /// `ForcedUpdateWindow.Of`.
    virtual void OpenForcedUpdateWindow() = 0;
    /// `TestWindow.Of`: the developer test window.
    virtual void OpenTestWindow() = 0;
    /// `GDPRWindow.GDPRCheck`: resolves at once, or when the consent window is answered.
    virtual foundation::Promise<void> GDPRCheck() = 0;
    /// `BankWindow.Of(needItem)`: opens the bank on the item, or scrolls the open one to it.
    virtual void OpenBankWindow(const Item& needItem) = 0;
    /// The request manager's windows; null while there are none.
    virtual IErrorWindows* ErrorWindows() = 0;
    /// Parent of a created preloader view; null: the scene root.
    virtual engine::GameObject* Holder() = 0;
    virtual foundation::Observable<WindowPtr> WindowOpened() const = 0;
    virtual foundation::Observable<WindowPtr> WindowClosed() const = 0;

    // The timed event's windows; nothing until the game windows bring them.
    /// `ZodUzEdevaEventWindow.Of()`.
    virtual void OpenEventWindow() {}
    /// `ZodUzEdevaProgressWindow.Of()`.
    virtual void OpenEventProgressWindow() {}
    /// `ZodUzEdevaVaultWindow.Of()`.
    virtual void OpenEventVaultWindow() {}
    /// `ZodUzEdevaEventRewardsWindow.Of`: adds the rewards to the open rewards window or
    /// opens it; `onCollect` runs when the player collects. The promise settles when the
    /// window closes; none when no window opened.
    virtual std::optional<foundation::Promise<void>> OpenEventRewardsWindow(const std::vector<ItemCount>& /*rewards*/,
                                                                           bool /*isFinished*/,
                                                                           std::function<void()> /*onCollect*/) {
        return std::nullopt;
    }

    // --- what the map opens; nothing (no close promise) while the windows are not built ---
    /// Windows now open (`WindowsController.OpenedWindowsCount`).
    virtual int OpenedWindowsCount() const { return 0; }
    /// `FactoryWindow.Of`: the factory's window; its close promise, or nothing when none opened.
    virtual std::optional<foundation::Promise<void>> OpenFactoryWindow(IUserMapObject& /*userMapObject*/) {
        return std::nullopt;
    }
    /// `TargetDetectedWindow.Of`: what the camera looks at; its close promise, or nothing.
    virtual std::optional<foundation::Promise<void>> OpenTargetDetectedWindow(const std::string& /*title*/,
                                                                              int /*needLevel*/) {
        return std::nullopt;
    }

    // --- what the zones and the tutorial open; nothing while the windows are not built ---
    /// The class name of the upgrades window, watched by the tutorial.
    static constexpr const char* UPGRADES_WINDOW = "UpgradesWindow";
    /// `OpenZoneWindow.Of()`: its close promise, or nothing when none opened.
    virtual std::optional<foundation::Promise<void>> OpenZoneWindow() { return std::nullopt; }
    /// `ToxicZoneWindow.Of(timerView)`: the price and time of the view's zone; on purchase
    /// the window starts the view's timer. Its close promise, or nothing.
    virtual std::optional<foundation::Promise<void>> OpenToxicZoneWindow(ToxicZoneTimerView& /*view*/) {
        return std::nullopt;
    }
    /// `TutorHowToMoveWindow.Of()` (others stay open): its close promise, or nothing.
    virtual std::optional<foundation::Promise<void>> OpenTutorHowToMoveWindow() { return std::nullopt; }
    /// The class name of the current window; empty when none.
    virtual std::string CurrentScreenName() const { return {}; }
    /// `CurrentScreenName` after each change of the current window.
    virtual foundation::Observable<std::string> CurrentScreenNameChanged() const { return {}; }
    // --- map buildings and quest givers; nothing while the windows are not built ---------
    /// `UpgradeMarketWindow.Of`.
    virtual std::optional<foundation::Promise<void>> OpenUpgradeMarketWindow(IUserMapObject& /*userMapObject*/) {
        return std::nullopt;
    }
    /// `UpgradesWindow.Of` (the bot market's).
    virtual std::optional<foundation::Promise<void>> OpenUpgradesWindow(IUserMapObject& /*userMapObject*/) {
        return std::nullopt;
    }
    /// `CurrencyChangerWindow.Of`.
    virtual std::optional<foundation::Promise<void>> OpenCurrencyChangerWindow(const Entity& /*entity*/) {
        return std::nullopt;
    }
    /// The quest window of a giver (ship child, main, ship or ordinary, by its entity).
    virtual std::optional<foundation::Promise<void>> OpenQuestWindow(IUserMapObject& /*giver*/) {
        return std::nullopt;
    }
    // --- the offers' windows; nothing (no close promise) while the windows are not built ---
    /// `NoAdsWindow.Of(offer)`: its buy button calls `offer.BuyBankItem()`, its close button
    /// `offer.ShowAd()`. The window's close promise, or nothing when none opened.
    virtual std::optional<foundation::Promise<void>> OpenNoAdsWindow(UserOfferNoAds& /*offer*/) { return std::nullopt; }
    /// `ChooseOfferWindow.Of(offer)`.
    virtual std::optional<foundation::Promise<void>> OpenChooseOfferWindow(UserOfferChoose& /*offer*/) {
        return std::nullopt;
    }
    // --- the HUD's buttons; nothing while the windows are not built ------------------------
    /// `BankWindow.Of()`: the bank on its first page.
    virtual void OpenBank() {}
    /// `DailyQuestsWindow.Of()`.
    virtual void OpenDailyQuestsWindow() {}
    /// `UnitQuestsWindow.Of()`.
    virtual void OpenUnitQuestsWindow() {}
    /// `OneTimeOfferWindow.Of(pack)`: its close promise, or nothing when no window opened.
    virtual std::optional<foundation::Promise<void>> OpenOneTimeOfferWindow(UserBankPackItem& /*pack*/) {
        return std::nullopt;
    }
    /// `SettingsWindow.Of()`.
    virtual void OpenSettingsWindow() {}
    /// Closes the open window of that class ("BankWindow", "NoAdsWindow"); false when none is.
    virtual bool CloseOpenWindow(const std::string& /*className*/) { return false; }
    // --- what the player character opens; nothing while the windows are not built ---
    /// `DeadWindow.Of`: its close promise, or nothing when none opened.
    virtual std::optional<foundation::Promise<void>> OpenDeadWindow() { return std::nullopt; }
    /// `BoostBuyWindow.Of`: the purchase window of the speed boost; nothing for other items.
    virtual std::optional<foundation::Promise<void>> OpenBoostBuyWindow(const Item* /*boost*/) { return std::nullopt; }
    /// `KillOfferWindow.Of(pack)`: the pack offered after a death; its close promise, or
    /// nothing when none opened.
    virtual std::optional<foundation::Promise<void>> OpenKillOfferWindow(UserBankPackItem& /*pack*/) {
        return std::nullopt;
    }
};

/// No windows: closing resolves at once, an information window closes as soon as it
/// opens, the consent check passes, the forced-update and test windows are only logged.
class WindowsControllerHeadless : public IWindowsController {
public:
    explicit WindowsControllerHeadless(engine::GameObject* holder = nullptr) : _holder(holder) {}

    foundation::Promise<bool> CloseAllScreensPromise(const std::string& tag, bool force) override;
    foundation::Promise<void> WhenAllClosed() override { return foundation::Promise<void>::Resolved(); }
    foundation::Promise<void> CheckRestartWindowQueue() override { return foundation::Promise<void>::Resolved(); }
    std::optional<foundation::Promise<void>> OpenInfoWindow(const InfoWindowDef& def) override;
    void OpenForcedUpdateWindow() override;
    void OpenTestWindow() override;
    foundation::Promise<void> GDPRCheck() override { return foundation::Promise<void>::Resolved(); }
    /// No bank window yet.
    void OpenBankWindow(const Item&) override {}
    IErrorWindows* ErrorWindows() override { return nullptr; }
    engine::GameObject* Holder() override { return _holder; }
    foundation::Observable<WindowPtr> WindowOpened() const override { return _opened.AsObservable(); }
    foundation::Observable<WindowPtr> WindowClosed() const override { return _closed.AsObservable(); }

protected:
    engine::GameObject* _holder;
    foundation::Subject<WindowPtr> _opened;
    foundation::Subject<WindowPtr> _closed;
};

} // namespace game
