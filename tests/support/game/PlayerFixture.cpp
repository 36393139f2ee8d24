// The player fixture's bodies, compiled once for every test executable that uses it.
#include "game/player/PlayerFixture.h"

#include "game/net/operations/ProfileOperations.h"
#include "game/net/operations/UserAccountOperations.h"

namespace game::test {

// Runs the game with the real player model among recording doubles. The fixture's constructor
// replaces the factories, and each one stores a raw pointer to its newest object, so after a
// reload the pointers follow the new set. Load makes the game and steps it until loaded; then
// Apply feeds the player records written as JSON, and Requests counts what reached the provider.
// The recorder also keeps the contents of settings and name operations before passing them to its
// base.
PlayerProviderRecorder::PlayerProviderRecorder() = default;
PlayerProviderRecorder::~PlayerProviderRecorder() = default;

void PlayerProviderRecorder::MultiRequest(std::shared_ptr<AbstractOperation> operation) {
    if (auto* sett = dynamic_cast<SettingsSetOperation*>(operation.get())) settings.push_back(sett->Request()->data);
    if (auto* name = dynamic_cast<UserNameOperation*>(operation.get())) names.push_back(*name->Request());
    // Comes last, because the move leaves `operation` empty for the casts above.
    ServiceProviderRecorder::MultiRequest(std::move(operation));
}

PlayerFixture::PlayerFixture() {
    // The settings map outlives the models: start every test from its defaults.
    UserSettings::Clear();
    Services.UserData = [this]() -> std::shared_ptr<IUserData> {
        auto user = std::make_shared<UserData>();
        Player = user.get();
        return user;
    };
    Services.ServiceProvider = [this]() -> std::unique_ptr<IMobileServiceProvider> {
        auto provider = std::make_unique<PlayerProviderRecorder>();
        // The provider, the mobile platform and the windows share one list, so calls of different
        // doubles can be compared in order.
        provider->calls = Calls;
        // Copied when the provider is made: a handler set on the fixture later reaches only the
        // next provider.
        if (onRequest) provider->onRequest = onRequest;
        // Two views of one object: the base fixture's pointer and one of the derived type, for the
        // settings and names.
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

void PlayerFixture::Load() {
    Make();
    Frames(LOAD_FRAMES);
    ASSERT_TRUE(Game::Instance()->IsLoaded.Value());
    ASSERT_NE(Player, nullptr);
}

ServerUser PlayerFixture::Record(const std::string& json) {
    ServerUser record;
    auto result = foundation::fields::Read(json, record);
    // Not fatal, as a function that returns a value cannot use ASSERT; on bad JSON the test fails
    // but still gets a record.
    EXPECT_TRUE(result) << result.Error();
    return record;
}

void PlayerFixture::Apply(const std::string& json, bool byServer) {
    ServerUser record = Record(json);
    Player->Update(&record, byServer);
}

const Item* PlayerFixture::ItemByCode(const char* code) const { return Game::Static().Items().Get(code, false); }

int PlayerFixture::Requests(const std::string& action) const {
    int n = 0;
    // Matches part of the text: asking for "save" would also count a request that contains
    // "save_data".
    for (const std::string& r : Provider->requests) n += r.find(action) != std::string::npos;
    return n;
}

} // namespace game::test
