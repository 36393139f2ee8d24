#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/fields/Json.h"
#include "game/core/Game.h"
#include "game/data/items/Item.h"
#include "game/data/static/StaticData.h"
#include "game/net/BaseApiResponse.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/net/operations/UserAccountOperations.h"
#include "game/net/records/ServerUser.h"
#include "game/player/IServerDataUpdater.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/player/UserSettings.h"
#include "support/game/GameFakes.h"

namespace game::test {

/// Records the bank windows the checks open.
class BankWindowsRecorder : public WindowsControllerFake {
public:
    using WindowsControllerFake::WindowsControllerFake;
    void OpenBankWindow(const Item& needItem) override { bankWindows.push_back(needItem.Id); }
    foundation::Promise<void> WhenAllClosed() override { return allClosed; }
    std::vector<std::int32_t> bankWindows;
    foundation::Promise<void> allClosed = foundation::Promise<void>::Resolved();  // a test may hold it
};

/// Raises the applied-record event on demand, as the updater of the next load step will.
class UpdaterFake : public ServerDataUpdaterHeadless {
public:
    void Raise(const std::string& uid, const ServerUser* record, bool byServer) { _updatedUser.OnNext({uid, record, byServer}); }
};

/// The advertising id arrives when the test settles `advertId`.
class MobileAdvertIdFake : public PlatformMobileFake {
public:
    foundation::Promise<std::string> GetAdvertisingId() override { return advertId; }
    foundation::Promise<std::string> advertId;
};

/// Also records the settings saves handed over without an answer, in order.
class PlayerProviderRecorder : public ServiceProviderRecorder {
public:
    void MultiRequest(std::shared_ptr<AbstractOperation> operation) override {
        if (auto* sett = dynamic_cast<SettingsSetOperation*>(operation.get())) settings.push_back(sett->Request()->data);
        if (auto* name = dynamic_cast<UserNameOperation*>(operation.get())) names.push_back(*name->Request());
        ServiceProviderRecorder::MultiRequest(std::move(operation));
    }
    game::ServerUser* ServerUser() override { return &local; }
    std::vector<std::map<std::string, foundation::fields::Json>> settings;
    std::vector<UserNameRequest> names;
    game::ServerUser local;  // the local profile copy's player record
};

/// The game loaded on the built-in data with the real player model. Operations are
/// recorded by the provider; `answers` may answer them.
class PlayerFixture : public ::testing::Test, public GameFixture {
public:
    static constexpr int LOAD_FRAMES = 150;

    PlayerFixture() {
        // The settings map outlives the models: start every test from its defaults.
        UserSettings::Clear();
        Services.UserData = [this]() -> std::shared_ptr<IUserData> {
            auto user = std::make_shared<UserData>();
            Player = user.get();
            return user;
        };
        Services.ServiceProvider = [this]() -> std::unique_ptr<IMobileServiceProvider> {
            auto provider = std::make_unique<PlayerProviderRecorder>();
            provider->calls = Calls;
            if (onRequest) provider->onRequest = onRequest;
            Provider = provider.get();
            Recorder = provider.get();
            return provider;
        };
        Services.ServerDataUpdater = [this]() -> std::unique_ptr<IServerDataUpdater> {
            auto updater = std::make_unique<UpdaterFake>();
            Updater = updater.get();
            return updater;
        };
        Services.Mobile = [this]() -> std::unique_ptr<IPlatformMobile> {
            auto mobile = std::make_unique<MobileAdvertIdFake>();
            mobile->calls = Calls;
            AdvertMobile = mobile.get();
            return mobile;
        };
        Services.Windows = [this](engine::GameObject* holder) -> std::unique_ptr<IWindowsController> {
            auto windows = std::make_unique<BankWindowsRecorder>(holder);
            windows->calls = Calls;
            Bank = windows.get();
            return windows;
        };
    }

    void Load() {
        Make();
        Frames(LOAD_FRAMES);
        ASSERT_TRUE(Game::Instance()->IsLoaded.Value());
        ASSERT_NE(Player, nullptr);
    }

    static ServerUser Record(const std::string& json) {
        ServerUser record;
        auto result = foundation::fields::Read(json, record);
        EXPECT_TRUE(result) << result.Error();
        return record;
    }
    void Apply(const std::string& json, bool byServer = false) {
        ServerUser record = Record(json);
        Player->Update(&record, byServer);
    }
    const Item* ItemByCode(const char* code) const { return Game::Static().Items().Get(code, false); }
    int Requests(const std::string& action) const {
        int n = 0;
        for (const std::string& r : Provider->requests) n += r.find(action) != std::string::npos;
        return n;
    }

    UserData* Player = nullptr;
    PlayerProviderRecorder* Recorder = nullptr;
    UpdaterFake* Updater = nullptr;
    MobileAdvertIdFake* AdvertMobile = nullptr;
    BankWindowsRecorder* Bank = nullptr;
};

} // namespace game::test
