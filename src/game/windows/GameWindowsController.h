#pragma once

#include <optional>
#include <string>

#include "game/ui/WindowsController.h"

namespace game {

/// The window stack with the game's own windows: the openers the map, the player and the
/// tutorial call open the real windows and hand back their close promises.
class GameWindowsController : public WindowsController {
public:
    explicit GameWindowsController(engine::GameObject* holder);

    /// Registers the game windows' components for templates. Harmless when repeated.
    static void RegisterComponents();

    std::optional<foundation::Promise<void>> OpenDeadWindow() override;
    std::optional<foundation::Promise<void>> OpenZoneWindow() override;
    std::optional<foundation::Promise<void>> OpenTargetDetectedWindow(const std::string& title, int needLevel) override;
    std::optional<foundation::Promise<void>> OpenTutorHowToMoveWindow() override;
    /// By the giver's entity: the ship part, main, ship or ordinary quest window.
    std::optional<foundation::Promise<void>> OpenQuestWindow(IUserMapObject& giver) override;
    std::optional<foundation::Promise<void>> OpenUpgradesWindow(IUserMapObject& userMapObject) override;
    std::optional<foundation::Promise<void>> OpenUpgradeMarketWindow(IUserMapObject& userMapObject) override;
    std::optional<foundation::Promise<void>> OpenFactoryWindow(IUserMapObject& userMapObject) override;
    std::optional<foundation::Promise<void>> OpenCurrencyChangerWindow(const Entity& entity) override;
    std::optional<foundation::Promise<void>> OpenToxicZoneWindow(ToxicZoneTimerView& view) override;
    void OpenDailyQuestsWindow() override;
    void OpenUnitQuestsWindow() override;
    void OpenEventWindow() override;
    void OpenEventProgressWindow() override;
    void OpenEventVaultWindow() override;
    std::optional<foundation::Promise<void>> OpenEventRewardsWindow(const std::vector<ItemCount>& rewards, bool isFinished,
                                                                   std::function<void()> onCollect) override;
    /// Kept pending while the stack refuses it, opened as soon as it can.
    void OpenForcedUpdateWindow() override;
    void OpenTestWindow() override;
    foundation::Promise<void> GDPRCheck() override;
    std::optional<foundation::Promise<void>> OpenNoAdsWindow(UserOfferNoAds& offer) override;
    std::optional<foundation::Promise<void>> OpenBoostBuyWindow(const Item* boost) override;
    void OpenSettingsWindow() override;
    // The bank and the offer windows.
    void OpenBank() override;
    void OpenBankWindow(const Item& needItem) override;
    bool CloseOpenWindow(const std::string& className) override;
    std::optional<foundation::Promise<void>> OpenChooseOfferWindow(UserOfferChoose& offer) override;
    std::optional<foundation::Promise<void>> OpenKillOfferWindow(UserBankPackItem& pack) override;
    std::optional<foundation::Promise<void>> OpenOneTimeOfferWindow(UserBankPackItem& pack) override;
};

} // namespace game
