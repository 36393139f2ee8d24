#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/fields/FieldTraits.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "foundation/websocket/IWebSocket.h"

namespace engine {
class GameObject;
}

namespace sdk {
class IMobileAds;
class IVibration;
}

namespace game {

// Only declared: this header reaches most of the game through Game.h.
class IAdvertisingController;
class IConsentController;
class IDebugConsole;
class IEventsController;
class IHudController;
class IMapLoader;
class IMobileServiceProvider;
class IPlatformMobile;
class IServerDataUpdater;
class ISocialNetwork;
class IUserData;
class IWindowsController;
class Locker;
class MapBase;

/// How the central object makes the services of the later subsystems. Every missing
/// factory gives the headless stand-in; tests give recording doubles, the runner gives
/// what exists.
struct GameServices {
    using CurrentMapProperty = foundation::ReactiveProperty<std::shared_ptr<MapBase>>;

    /// New at every load.
    std::function<std::unique_ptr<IMobileServiceProvider>()> ServiceProvider;
    /// New at every load.
    std::function<std::shared_ptr<IUserData>()> UserData;
    std::function<std::unique_ptr<IServerDataUpdater>()> ServerDataUpdater;
    std::function<std::unique_ptr<IMapLoader>(CurrentMapProperty& currentMap)> MapLoader;
    /// `locker`: the input locker under the HUD holder.
    std::function<std::unique_ptr<IHudController>(Locker* locker)> Hud;
    /// `holder`: the scene's window holder, or null.
    std::function<std::unique_ptr<IWindowsController>(engine::GameObject* holder)> Windows;
    std::function<std::unique_ptr<ISocialNetwork>()> Social;
    std::function<std::unique_ptr<IAdvertisingController>()> AdvertisingController;
    std::function<std::unique_ptr<IConsentController>()> ConsentController;
    std::function<std::unique_ptr<IPlatformMobile>()> Mobile;
    std::function<std::unique_ptr<IEventsController>()> EventsController;
    /// The phone's vibration; empty: the headless one.
    std::function<std::unique_ptr<sdk::IVibration>()> Vibration;
    /// The mobile ads SDK with its consent service; empty: the headless (scripted, empty) one.
    std::function<std::shared_ptr<sdk::IMobileAds>()> MobileAds;
    /// The in-game developer console; null: none.
    IDebugConsole* Console = nullptr;
    /// Seed of the data-group draw.
    std::uint64_t Seed = 0;
    /// The game server entry point; empty: the build's default (`GameConsts::DefaultServer`:
    /// offline, no network at all, unless the build asks for its entry point).
    std::string Server;
    /// Ends the application (the native quit); empty: only logged.
    std::function<void()> OnQuit;
    /// Makes the push channel's sockets; empty: the websocketpp client.
    foundation::WebSocketFactory SocketFactory;
    /// The social-network build's loader with these page variables instead of the mobile one.
    bool SocialBuild = false;
    foundation::fields::Json IframeVars = foundation::fields::Json::object();
};

} // namespace game
