// The store fixture's bodies, compiled once for the test executables that use it (they
// link the loopback game server).
#include "game/store/StoreFixture.h"

#include "game/services/MobileServiceProvider.h"

namespace game::test {

void StoreErrorWindows::OpenNoConnection(std::function<void()> onClosed) {
    opened.push_back({"no connection", std::move(onClosed)});
}

void StoreErrorWindows::OpenError(const std::string& key, const std::string&, std::function<void()> onButton,
                                  const LogParams&) {
    opened.push_back({key, std::move(onButton)});
}

bool StoreErrorWindows::Shown(const std::string& key) const {
    return std::any_of(opened.begin(), opened.end(), [&](const Opened& w) { return w.key == key; });
}

void StoreErrorWindows::CloseAll() {
    while (!opened.empty()) {
        // The callback is moved out and its entry popped before it runs, so it may open another
        // window without disturbing this loop. That new window is then closed too, newest first.
        auto onClose = std::move(opened.back().onClose);
        opened.pop_back();
        if (onClose) onClose();
    }
}

StoreGame::StoreGame() {
    Services.Windows = [this](engine::GameObject* holder) -> std::unique_ptr<IWindowsController> {
        auto windows = std::make_unique<StoreWindowsFake>(holder);
        windows->calls = Calls;
        // Ownership leaves with the returned pointer; the fixture only observes, so these pointers
        // are valid no longer than the controller itself.
        Windows = windows.get();
        ErrorWindows = &windows->errors;
        return windows;
    };
    Services.Mobile = [this]() -> std::unique_ptr<IPlatformMobile> {
        auto store = std::make_unique<sdk::store::StoreServiceStandIn>(&Engine.GetFiles(), StorePath());
        Store = store.get();
        // Lets a test prepare the store before PlatformMobile takes it over.
        if (onStore) onStore(*store);
        auto mobile = std::make_unique<PlatformMobile>(std::move(store), std::make_unique<sdk::messaging::MessagingServiceStandIn>());
        Platform = mobile.get();
        return mobile;
    };
}

void StoreGame::SetUp() {
    ASSERT_TRUE(server.Start());
    Services.Server = server.BaseUrl();
}

void StoreGame::TearDown() {
    // The game quits while the server is still running, so requests sent on the way out still have
    // a listener.
    if (Game* game = Game::Instance()) game->OnApplicationQuit();
    server.Stop();
}

void StoreGame::Start() {
    Load();
    ASSERT_TRUE(FramesUntil([&] { return Real && Real->OnConnect().IsResolved(); })) << "no connection";
    ASSERT_TRUE(FramesUntil([&] { return Purchases() && Purchases()->IsInitedAndRefreshed() && Purchases()->IsInited(); }));
    // Subscribed only once everything is ready, so logs sent during startup do not reach
    // serverLogs.
    logSubscription = Real->ServerLogSent().Subscribe([this](const MobileServiceProvider::ServerLog& log) {
        serverLogs.push_back(log.Action);
    });
}

bool StoreGame::FramesUntil(const std::function<bool()>& done, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The condition is tested before the clock, so one that already holds costs no frame, and one
    // met by the last frame counts even if that frame overran the deadline.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Frames(1);
    }
    return true;
}

void StoreGame::Buy(std::int32_t pos) {
    const UserBankItem* item = Bank().GetById(pos);
    ASSERT_NE(item, nullptr) << pos;
    Bank().Buy(item, std::make_shared<ShopMetaPayment>(item, false));
}

std::size_t StoreGame::Received(const std::string& action) const {
    std::size_t n = 0;
    for (const ReceivedRequest& r : server.Received()) n += r.endpoint == "api.php" && r.action == action;
    return n;
}

std::vector<std::string> StoreGame::LogLines() const {
    std::vector<std::string> out;
    for (const auto& [level, text] : Log.Lines) out.push_back(text);
    if (GameLogger* logger = Game::GameLogger())
        for (const GameLogMessage& m : logger->Messages()) out.push_back(m.Message);
    return out;
}

bool StoreGame::Logged(const std::string& action) const {
    return std::find(serverLogs.begin(), serverLogs.end(), action) != serverLogs.end();
}

} // namespace game::test
