#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/fields/Json.h"
#include "foundation/reactive/Disposable.h"
#include "foundation/reactive/Observable.h"
#include "game/data/items/ItemCount.h"
#include "game/services/IServiceProvider.h"

namespace game {

class FileResourcesLoader;
class ServerLogsParams;

/// Something whose log parameters a purchase may remember. Nothing in the game implements it yet.
class IServerLogsClip {
public:
    virtual ~IServerLogsClip() = default;
    virtual std::string ClassName() const = 0;
    virtual const ServerLogsParams& LogParams() const = 0;
};

/// What the event reports need of a window.
class IServerLogsWindow {
public:
    virtual ~IServerLogsWindow() = default;
    virtual std::string ClassName() const = 0;
    /// The window's log parameters; none: the window is not reported.
    virtual std::optional<ServerLogsParams> LogParams() const = 0;
};

/// A parameter map (text → any) with the builders the windows and the bank use.
class ServerLogsParams {
public:
    using Map = foundation::fields::Json;

    ServerLogsParams();
    /// Wraps `map`; a null or non-object value gives an empty map.
    explicit ServerLogsParams(Map map);

    static ServerLogsParams OfWindow(const IServerLogsWindow* window);
    static ServerLogsParams OfData(const Map& map);
    static Map OfNeedItems(const std::vector<ItemCount>& items);
    static Map OfFor(const std::string& text);
    /// Nothing without a clip; else "target" and the clip's "obj" when it has one.
    static std::optional<Map> OfTarget(const IServerLogsClip* clip);
    static Map OfUser(bool byUser);
    /// "Empty", or "key : value" pairs joined by ", ".
    static std::string ToText(const Map& map);

    ServerLogsParams& AddWinToParams(const IServerLogsWindow* window);
    ServerLogsParams& AddBankTab(int tab);
    ServerLogsParams& AddCustomParams(const std::optional<Map>& map);
    ServerLogsParams& AddNeedBuyRef(const std::optional<std::string>& ref);
    ServerLogsParams& AddBankRef(bool byUser);
    ServerLogsParams& AddByUser(bool byUser);
    /// Bank item ids; nothing when empty.
    ServerLogsParams& AddBankItems(const std::vector<std::int32_t>& bankItemIds);
    /// The bank item ids of each offer, in order, appended to "pos".
    ServerLogsParams& AddOffer(const std::vector<std::vector<std::int32_t>>& offersBankItemIds);

    Map Params;
};

/// "1:5|7:2" for item 1 × 5 and item 7 × 2.
std::string ItemCountsVectorToString(const std::vector<ItemCount>& items);

/// What the event reports reach in the game around them. Every member has an inert answer.
class IServerLogsHost {
public:
    virtual ~IServerLogsHost() = default;
    /// The central object's service provider; null while there is none.
    virtual IServiceProvider* ServiceProvider() const { return nullptr; }
    /// The player model is marked as newly registered by the server.
    virtual bool WasRegisterFromServer() const { return false; }
    /// The device id of the attribution SDK.
    virtual std::string AttributionUid() const { return {}; }
    /// Keeps the attribution partner's conversion data for a later registration.
    virtual void StoreConversionData(const foundation::fields::Json&) {}
    using WindowPtr = std::shared_ptr<const IServerLogsWindow>;
    virtual foundation::Observable<WindowPtr> WindowOpened() const;
    virtual foundation::Observable<WindowPtr> WindowClosed() const;
    /// The device's file stores (group-less store, group folders, client logs); null while
    /// there are none.
    virtual FileResourcesLoader* FileStore() const { return nullptr; }
    /// Free storage as the platform's free-disk query gives it, whole megabytes; -1 unknown.
    virtual std::int64_t FreeDiskSpace() const { return -1; }
    /// Absolute path of the persistent data directory.
    virtual std::string PersistentDataPath() const { return {}; }
};

/// The one entry for reporting game events to the server. One instance, made by the central
/// object, installs the host and follows the windows; the reports themselves are static.
class ServerLogs {
public:
    using Data = foundation::fields::Json;

    static constexpr std::string_view WIN_OPEN = "winOpen";
    static constexpr std::string_view WIN_CLOSE = "winClose";
    static constexpr std::string_view START_BUY = "startBuy";
    static constexpr std::string_view SAVES_LOGS_OCCUPIED_SPACE = "files_mem";
    static constexpr std::string_view APP_OPEN_AD_LOADING_STARTED = "app_open_ad_loading_started";
    static constexpr std::string_view APP_OPEN_AD_LOADING_FINISHED = "app_open_ad_loading_finished";
    static constexpr std::string_view APP_OPEN_AD_SHOWING_STARTED = "app_open_ad_showing_started";
    static constexpr std::string_view APP_OPEN_AD_SHOWING_FINISHED = "app_open_ad_showing_finished";
    static constexpr std::string_view ANALYTICS_START_INIT_ACTION = "start init";
    static constexpr std::string_view ANALYTICS_END_INIT_ACTION = "end init";

    /// Class name of the window that last opened with log parameters.
    static inline std::optional<std::string> LAST_WINDOW;
    static inline std::shared_ptr<const IServerLogsClip> LAST_LOG_CLIP;

    explicit ServerLogs(IServerLogsHost& host);
    ~ServerLogs();
    ServerLogs(const ServerLogs&) = delete;
    ServerLogs& operator=(const ServerLogs&) = delete;

    /// Hands one "fllogs" operation to the service provider; dropped while there is none.
    static void SendLog(const std::string& action, const std::optional<Data>& data = std::nullopt);

    static std::optional<std::string> GetLastWindow() { return LAST_WINDOW; }
    static std::optional<Data> GetLastLogParams();
    static void ResetLastLogClip() { LAST_LOG_CLIP.reset(); }

    static void OnWindowOpen(const IServerLogsWindow* window);
    static void OnWindowClose(const IServerLogsWindow* window);

    static void SendAppsFlyerConversionData(const std::string& text);
    static void LoadGame();
    static void OnShowInterstitial(const Data& map);
    static void SendFPS(int fps);
    static void SendActivate();
    static void SendDeactivate();
    static void PaymentErrorFromAne(const std::string& text);
    static void PaymentBefore(const std::string& productId, int bankId);
    static void PaymentGotAlreadyProvidedFromServer(const std::string& productId, int bankId);
    static void PaymentGotGoodAnswerFromServer(const std::string& productId, int bankId);
    static void PaymentGotBadAnswerFromServer(const std::string& productId, int bankId);
    static void PaymentGotGoodAnswerFromLocal(const std::string& productId);
    static void PaymentGotBadAnswerFromLocal(const std::string& productId);
    static void OnFriendsLoadError(const std::exception& error);
    static void StartBuy(std::int32_t bankItemId);
    static void SocialConnect(const std::string& network);
    static void OnChangeArea(int areaId, const std::string& uid);
    static void BankShowPos(bool showAll);
    static void Feedback(int stars, const std::string& email, const std::string& message);
    static void InviteSuccessFromLocation(const std::string& text);
    static void SocketConnect();
    /// `kind` below 0: no reason.
    static void SocketDisconnect(int kind);
    static void GDPRClick(const std::string& text);
    static void LevelTutor(int level, int step);
    static void WinLevelClick(int level, const std::string& button);
    static void StarsClick(int level, const std::string& button);
    static void StartLevelClick(int level, const std::string& button);
    static void ZonesClick(int level);
    static void TasksClick(int level, const std::string& button);
    static void QuestClick(int quest);
    static void QuestAdditionalStart(int quest, int stars);
    static void SkipSuperBoomClick(int level);
    static void MenuSliderClick(int button);
    static void FieldMove(int move, int chip, const std::string& combination);
    static void AnalyticsInitEvent(const std::string& text);
    static void LoadGameProgress(const std::string& step);
    static void StartLoadingProfile(const std::string& path);
    static void CantLoadProfile(const std::string& error);
    static void AppOpenAdLoadingStarted();
    static void AppOpenAdLoadingFinished();
    static void AppOpenAdShowingStarted();
    static void AppOpenAdShowingFinished(const std::string& currencyCode, int precision, std::int64_t value,
                                         int adPoint);
    /// "files_mem": free space, the sizes of the device files, of each downloaded data group
    /// and of the client logs, and the data directory's path. Sizes are -1 when unreadable.
    static void SavesLogsOccupiedSpace();
    static void ShareSuccess();
    static void SendRatingsTab(const std::string& tab, const std::vector<std::string>& values);
    static void EventItemReceived(int id, int eventId, float received, float total);
    static void SendBankLogs(const Data&) {}

private:
    static Data OccupiedSpaceReport();

    static inline IServerLogsHost* _host = nullptr;
    foundation::Disposable _opened;
    foundation::Disposable _closed;
};

} // namespace game
