#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

/// What request and response records read from and write to the game around them: the
/// player's identity, clocks, data group, session key, last window and server logs.
/// The central object installs its own with `NetEnvironment::Set`; until then a
/// headless one answers (no player, no group, device clocks). Main thread only.
class INetEnvironment {
public:
    virtual ~INetEnvironment() = default;

    /// Ids and key of the player; none while no player model exists.
    virtual std::optional<std::string> Uid() const = 0;
    virtual std::optional<std::string> MobileUid() const = 0;
    virtual std::optional<std::string> AuthKey() const = 0;
    /// Code of the social network the game runs under.
    virtual std::optional<std::string> SocialNetwork() const = 0;
    virtual std::string AppVersion() const = 0;
    /// Data group of the loaded static data; 0 while there is none.
    virtual std::int64_t LoadedGroup() const = 0;
    /// Device UTC time, Unix seconds.
    virtual std::int64_t DeviceTime() const = 0;
    /// Last server time the game stored, Unix seconds.
    virtual std::int64_t ServerTime() const = 0;
    /// Seconds of engine time since the application started.
    virtual float EngineTime() const = 0;
    /// Class name of the last window opened; empty before any.
    virtual std::string LastWindow() const = 0;

    virtual std::optional<int> SessionKey() const = 0;
    virtual void SetSessionKey(int key) = 0;
    /// Keeps the game clock in step with an answer's "tm" (0 is ignored).
    virtual void UpdateServerTime(std::int64_t serverSeconds) = 0;
    /// Reports a named game event to the server.
    virtual void SendServerLog(const std::string& event, const nlohmann::ordered_json& data) = 0;
};

/// The inert environment: no player, device clocks, a session key kept in memory; the
/// last window and server logs go through `ServerLogs`.
class NetEnvironmentHeadless : public INetEnvironment {
public:
    NetEnvironmentHeadless();

    std::optional<std::string> Uid() const override { return std::nullopt; }
    std::optional<std::string> MobileUid() const override { return std::nullopt; }
    std::optional<std::string> AuthKey() const override { return std::nullopt; }
    std::optional<std::string> SocialNetwork() const override { return std::nullopt; }
    /// No build version is known here; the central object's environment gives the real one.
    std::string AppVersion() const override { return "0.0.0"; }
    std::int64_t LoadedGroup() const override { return 0; }
    std::int64_t DeviceTime() const override;
    std::int64_t ServerTime() const override { return _serverTime; }
    float EngineTime() const override;
    /// The window `ServerLogs` last saw opening.
    std::string LastWindow() const override;
    std::optional<int> SessionKey() const override { return _sessionKey; }
    void SetSessionKey(int key) override { _sessionKey = key; }
    void UpdateServerTime(std::int64_t serverSeconds) override {
        if (serverSeconds != 0) _serverTime = serverSeconds;
    }
    /// Through `ServerLogs`, which drops it while there is no service provider.
    void SendServerLog(const std::string& event, const nlohmann::ordered_json& data) override;

private:
    std::optional<int> _sessionKey;
    std::int64_t _serverTime = 0;
    double _startSeconds = 0;
};

/// The process-wide slot of the environment (the central object's view of itself).
class NetEnvironment {
public:
    static INetEnvironment& Current();
    /// Null restores the headless environment. The caller keeps ownership.
    static void Set(INetEnvironment* environment);
};

} // namespace game
