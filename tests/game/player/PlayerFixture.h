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
#include "game/net/records/ServerUser.h"
#include "game/player/IServerDataUpdater.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/player/UserSettings.h"
#include "support/game/GameFakes.h"

namespace game {
struct UserNameRequest;
}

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
    PlayerProviderRecorder();
    ~PlayerProviderRecorder() override;
    void MultiRequest(std::shared_ptr<AbstractOperation> operation) override;
    game::ServerUser* ServerUser() override { return &local; }
    std::vector<std::map<std::string, foundation::fields::Json>> settings;
    std::vector<UserNameRequest> names;  // complete in UserAccountOperations.h
    game::ServerUser local;  // the local profile copy's player record
};

/// The game loaded on the built-in data with the real player model. Operations are
/// recorded by the provider; `answers` may answer them.
class PlayerFixture : public ::testing::Test, public GameFixture {
public:
    static constexpr int LOAD_FRAMES = 150;

    PlayerFixture();

    void Load();

    static ServerUser Record(const std::string& json);
    void Apply(const std::string& json, bool byServer = false);
    const Item* ItemByCode(const char* code) const;
    int Requests(const std::string& action) const;

    UserData* Player = nullptr;
    PlayerProviderRecorder* Recorder = nullptr;
    UpdaterFake* Updater = nullptr;
    MobileAdvertIdFake* AdvertMobile = nullptr;
    BankWindowsRecorder* Bank = nullptr;
};

} // namespace game::test
