#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameTestServer.h"
#include "game/core/logging/GameLogger.h"
#include "game/player/MetaPayments.h"
#include "game/player/UserBank.h"
#include "game/store/mobile/PlatformMobile.h"
#include "sdk/messaging/MessagingService.h"
#include "sdk/store/StoreServiceStandIn.h"
#include "game/net/IQueryManagerHost.h"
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
    void OpenNoConnection(std::function<void()> onClosed) override { opened.push_back({"no connection", std::move(onClosed)}); }
    void OpenError(const std::string& key, const std::string&, std::function<void()> onButton, const LogParams&) override {
        opened.push_back({key, std::move(onButton)});
    }
    bool Shown(const std::string& key) const {
        return std::any_of(opened.begin(), opened.end(), [&](const Opened& w) { return w.key == key; });
    }
    /// Closes every open window, the last first.
    void CloseAll() {
        while (!opened.empty()) {
            auto onClose = std::move(opened.back().onClose);
            opened.pop_back();
            if (onClose) onClose();
        }
    }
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

    StoreGame() {
        Services.Windows = [this](engine::GameObject* holder) -> std::unique_ptr<IWindowsController> {
            auto windows = std::make_unique<StoreWindowsFake>(holder);
            windows->calls = Calls;
            Windows = windows.get();
            ErrorWindows = &windows->errors;
            return windows;
        };
        Services.Mobile = [this]() -> std::unique_ptr<IPlatformMobile> {
            auto store = std::make_unique<sdk::store::StoreServiceStandIn>(&Engine.GetFiles(), StorePath());
            Store = store.get();
            if (onStore) onStore(*store);
            auto mobile = std::make_unique<PlatformMobile>(std::move(store), std::make_unique<sdk::messaging::MessagingServiceStandIn>());
            Platform = mobile.get();
            return mobile;
        };
    }
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        Services.Server = server.BaseUrl();
    }
    void TearDown() override {
        if (Game* game = Game::Instance()) game->OnApplicationQuit();
        server.Stop();
    }

    std::string StorePath() const { return Engine.GetFiles().PersistentDataPath() + "/" + STORE_FILE; }

    /// Loads and waits for the connection and the store's first refresh.
    void Start() {
        Load();
        ASSERT_TRUE(FramesUntil([&] { return Real && Real->OnConnect().IsResolved(); })) << "no connection";
        ASSERT_TRUE(FramesUntil([&] { return Purchases() && Purchases()->IsInitedAndRefreshed() && Purchases()->IsInited(); }));
        logSubscription = Real->ServerLogSent().Subscribe([this](const MobileServiceProvider::ServerLog& log) {
            serverLogs.push_back(log.Action);
        });
    }
    bool FramesUntil(const std::function<bool()>& done, int seconds = 10) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
        }
        return true;
    }
    StorePurchases* Purchases() const { return Platform ? Platform->Store() : nullptr; }
    UserBank& Bank() const { return *dynamic_cast<UserBank*>(Player->Bank()); }
    /// Buys the position through the bank, as a buy button does.
    void Buy(std::int32_t pos = POS) {
        const UserBankItem* item = Bank().GetById(pos);
        ASSERT_NE(item, nullptr) << pos;
        Bank().Buy(item, std::make_shared<ShopMetaPayment>(item, false));
    }
    double LocalMoney2() const { return LocalItems().GetCount(MONEY2); }
    std::size_t Received(const std::string& action) const {
        std::size_t n = 0;
        for (const ReceivedRequest& r : server.Received()) n += r.endpoint == "api.php" && r.action == action;
        return n;
    }
    /// Every line logged so far, from the log channel and the game logger's records.
    std::vector<std::string> LogLines() const {
        std::vector<std::string> out;
        for (const auto& [level, text] : Log.Lines) out.push_back(text);
        if (GameLogger* logger = Game::GameLogger())
            for (const GameLogMessage& m : logger->Messages()) out.push_back(m.Message);
        return out;
    }
    bool Logged(const std::string& action) const {
        return std::find(serverLogs.begin(), serverLogs.end(), action) != serverLogs.end();
    }

    GameTestServer server;
    sdk::store::StoreServiceStandIn* Store = nullptr;
    PlatformMobile* Platform = nullptr;
    StoreErrorWindows* ErrorWindows = nullptr;
    std::function<void(sdk::store::StoreServiceStandIn&)> onStore;
    std::vector<std::string> serverLogs;
    foundation::Disposable logSubscription;
};

} // namespace game::test
