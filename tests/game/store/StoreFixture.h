#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/GameTestServer.h"
#include "game/core/logging/GameLogger.h"
#include "game/player/MetaPayments.h"
#include "game/player/UserBank.h"
#include "game/player/UserData.h"
#include "game/store/mobile/PlatformMobile.h"
#include "sdk/messaging/MessagingService.h"
#include "sdk/store/StoreServiceStandIn.h"
#include "game/net/IQueryManagerHost.h"
#include "support/game/GameFakes.h"
#include "support/game/LocalGameFixture.h"

namespace game::test {

/// The request layer's error windows, recorded; a test closes them as the player would.
class StoreErrorWindows : public IErrorWindows {
public:
    struct Opened {
        std::string key;  ///< "no connection" for the plain window
        std::function<void()> onClose;
    };
    void HolderSetTopOrder() override {}
    void HolderSetBaseOrder() override {}
    void RemoveAllNewWindowsCreationAvailableLocks(const std::string&) override {}
    void OpenNoConnection(std::function<void()> onClosed) override;
    void OpenError(const std::string& key, const std::string&, std::function<void()> onButton, const LogParams&) override;
    bool Shown(const std::string& key) const;
    /// Closes every open window, the last first.
    void CloseAll();
    std::vector<Opened> opened;
};

/// The recording windows with the request layer's error windows.
class StoreWindowsFake : public WindowsControllerFake {
public:
    using WindowsControllerFake::WindowsControllerFake;
    IErrorWindows* ErrorWindows() override { return &errors; }
    StoreErrorWindows errors;
};

/// The game on the built-in data with the real provider, player model and store frame over
/// the store stand-in (its file in the data directory), its server a loopback game server.
class StoreGame : public LocalGameFixture {
public:
    static constexpr const char* STORE_FILE = "store_pending.json";
    static constexpr std::int32_t MONEY2 = 2;
    static constexpr std::int32_t POS = 101;  // 20 of money 2 on the store build
    static constexpr float POS_MONEY2 = 20;

    StoreGame();
    void SetUp() override;
    void TearDown() override;

    std::string StorePath() const { return Engine.GetFiles().PersistentDataPath() + "/" + STORE_FILE; }

    /// Loads and waits for the connection and the store's first refresh.
    void Start();
    bool FramesUntil(const std::function<bool()>& done, int seconds = 10);
    StorePurchases* Purchases() const { return Platform ? Platform->Store() : nullptr; }
    UserBank& Bank() const { return *dynamic_cast<UserBank*>(Player->Bank()); }
    /// Buys the position through the bank, as a buy button does.
    void Buy(std::int32_t pos = POS);
    double LocalMoney2() const { return LocalItems().GetCount(MONEY2); }
    std::size_t Received(const std::string& action) const;
    /// Every line logged so far, from the log channel and the game logger's records.
    std::vector<std::string> LogLines() const;
    bool Logged(const std::string& action) const;

    GameTestServer server;
    sdk::store::StoreServiceStandIn* Store = nullptr;
    PlatformMobile* Platform = nullptr;
    StoreErrorWindows* ErrorWindows = nullptr;
    std::function<void(sdk::store::StoreServiceStandIn&)> onStore;
    std::vector<std::string> serverLogs;
    foundation::Disposable logSubscription;
};

} // namespace game::test
