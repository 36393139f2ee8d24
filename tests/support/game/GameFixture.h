#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/core/Game.h"
#include "support/engine/InputFake.h"
#include "support/engine/ScreenFake.h"
#include "support/engine/TempDir.h"
#include "support/game/LogCapture.h"

namespace game {
class AbstractOperation;
class BaseResponse;
}  // namespace game

namespace game::test {

class AdvertisingFake;
class MapLoaderFake;
class PlatformMobileFake;
class ServiceProviderRecorder;
class UserDataFake;
class WindowsControllerFake;

/// An engine with a fake screen, a central object made with recording doubles, and the
/// log captured. The doubles of the current load are reachable through the pointers.
class GameFixture {
public:
    GameFixture();
    ~GameFixture();

    /// Makes the central object; it starts at the next frame.
    Game& Make();
    void Frames(int n);
    /// The game logger takes the log channel while it runs: look in its records too.
    bool Logged(std::string_view part) const;
    int LoggedErrors() const;

    static constexpr double Dt = 1.0 / 60;
    LogCapture Log;  // before the engine: it outlives the central object
    // Each fixture's device files apart: the saved logs are named by the second, so two
    // tests of one process could otherwise write over each other's files.
    ::test::TempDir DataDir;
    std::shared_ptr<std::vector<std::string>> Calls = std::make_shared<std::vector<std::string>>();
    GameServices Services;
    // Answers as ServiceProviderRecorder::Answer does.
    std::function<std::optional<foundation::Promise<std::shared_ptr<BaseResponse>>>(AbstractOperation&)> onRequest;
    bool tester = false;
    std::optional<bool> music;
    int providersMade = 0;
    int quits = 0;
    ServiceProviderRecorder* Provider = nullptr;
    UserDataFake* User = nullptr;
    MapLoaderFake* Maps = nullptr;
    WindowsControllerFake* Windows = nullptr;
    AdvertisingFake* Ads = nullptr;
    PlatformMobileFake* Mobile = nullptr;
    ::test::ScreenFake* Screen = nullptr;
    ::test::InputFake* Input = nullptr;  // owned by the engine
    engine::Engine Engine;

private:
    static engine::EngineDef MakeDef(GameFixture& self);
};

} // namespace game::test
