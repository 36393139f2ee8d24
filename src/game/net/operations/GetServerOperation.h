#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "game/net/Operation.h"
#include "game/net/operations/DeviceInfo.h"

namespace game {

struct GetServerRequest : RequestRecord<GetServerRequest, BaseApiRequest> {
    foundation::fields::Json deviceInfo = foundation::fields::Json::object();  ///< "deviceInfo"
    bool CleanSeq = false;  ///< "clean_seq": the provider started without a saved action log

    GetServerRequest() : RequestRecord("server") {}

    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("deviceInfo", &GetServerRequest::deviceInfo);
        d.Field("clean_seq", &GetServerRequest::CleanSeq).OmitDefault();
    }
};
FIELDS_RECORD(GetServerRequest);

/// The push channel's address.
struct WebSocketSettings {
    std::string host;   ///< "host"
    std::int32_t port = 0;  ///< "port"
    std::string vhost;  ///< "vhost"

    static void Describe(auto& d) {
        d.Field("host", &WebSocketSettings::host).OmitDefault();
        d.Field("port", &WebSocketSettings::port).OmitDefault();
        d.Field("vhost", &WebSocketSettings::vhost).OmitDefault();
    }
};
FIELDS_RECORD(WebSocketSettings);

/// The settings of the backend answer that the game keeps; the login chain applies an
/// answer over the current values.
struct BackendSettings {
    std::string Server;
    bool NativeQuit = false;
    std::int32_t CrashLogInterval = 60;  ///< seconds
    std::string PartsUrl;
    std::string Addressables;
    std::vector<std::string> PreloadCatalogs;
    std::int32_t TargetFrameRate = 60;
    std::int32_t PingInterval = 0;       ///< seconds; 0: the push channel's own
    std::int32_t LogsBatch = 0;          ///< most logged operations per upload; 0: the provider's own
    std::int32_t RequestTimeout = 15;    ///< seconds
    std::vector<std::string> ProfileUpdateActions;
    std::optional<bool> AppsFlyerEvents;
    std::optional<bool> FirebaseEvents;
    std::optional<bool> FacebookEvents;
    std::int32_t WaitModel = 0;          ///< seconds
    std::vector<std::string> Locales;
    bool NeedFbDelete = false;
    std::optional<bool> NeedAdditionalEndStars;
    std::optional<WebSocketSettings> WebSocket;
    std::string CrashUrl;
    std::int32_t MaxCrashForSession = 20;
};

/// "fb_delete": only 1 or "1" asks for the deletion; true and every other value do not,
/// so an account is never logged out on a value the server does not send for it.
struct FbDeleteConverter {
    foundation::fields::Json Write(const bool& value) const { return value ? 1 : 0; }
    bool Read(const foundation::fields::Json& json, bool& value, std::string&) const {
        value = (json.is_number_integer() && json.get<std::int64_t>() == 1) ||
                (json.is_number_unsigned() && json.get<std::uint64_t>() == 1) ||
                (json.is_string() && json.get_ref<const std::string&>() == "1");
        return true;
    }
};

struct GetServerResponse : ResponseRecord<GetServerResponse, BaseApiResponse> {
    std::string server;                  ///< "server"
    bool native_quit = false;            ///< "native_quit"
    std::int32_t timeout = 0;            ///< "timeout"
    std::int32_t attempts = 0;           ///< "attempts"
    std::int32_t crashlog_tm = 0;        ///< "crashlog_tm"
    std::string fb_og_url;               ///< "fb_og_url"
    std::string fb_invite_url;           ///< "fb_invite_url"
    std::string partsurl;                ///< "partsurl"
    std::string addressables;            ///< "addressables"
    std::vector<std::string> preload_catalogs;  ///< "preload_catalogs"
    std::int32_t fps = 0;                ///< "fps"
    std::int32_t ping_int = 0;           ///< "ping_int"
    std::optional<std::int32_t> logs_batch;    ///< "logs_batch"
    std::optional<std::int32_t> req_timeout;   ///< "req_timeout"
    bool log_moves_efficiency = false;   ///< "log_moves_efficiency"
    std::vector<std::string> profile_update_actions;  ///< "profile_update_actions"
    std::optional<bool> IsAppsFlyerAnalyticsAvailable;  ///< "af_event"
    std::optional<bool> IsFirebaseAnalyticsAvailable;   ///< "fb_event"
    std::optional<bool> IsFacebookAnalyticsAvailable;   ///< "facebook_event"
    std::optional<std::int32_t> Wait_Model;             ///< "wait_model"
    std::vector<std::string> Locales;                   ///< "langs"
    bool NeedFbDelete = false;                          ///< "fb_delete"
    std::optional<std::int32_t> Group;                  ///< "grp"
    std::optional<bool> NeedAdditionalEndStars;         ///< "end_stars"
    std::optional<WebSocketSettings> wss;               ///< "wss"
    std::string crash_url;                              ///< "crash_url"
    std::int32_t max_crash_for_session = 0;             ///< "max_crash_for_session"

    /// Applies what the answer carries over `settings`: absent members and zero values
    /// of "fps", "ping_int" and "crashlog_tm" change nothing; a time-out or log batch
    /// below 1 is ignored (it would turn the time-out off or stop the action log).
    void ApplyTo(BackendSettings& settings) const;

    static void Describe(auto& d) {
        BaseApiResponse::Describe(d);
        d.Field("server", &GetServerResponse::server).OmitDefault();
        d.Field("native_quit", &GetServerResponse::native_quit).OmitDefault();
        d.Field("timeout", &GetServerResponse::timeout).OmitDefault();
        d.Field("attempts", &GetServerResponse::attempts).OmitDefault();
        d.Field("crashlog_tm", &GetServerResponse::crashlog_tm).OmitDefault();
        d.Field("fb_og_url", &GetServerResponse::fb_og_url).OmitDefault();
        d.Field("fb_invite_url", &GetServerResponse::fb_invite_url).OmitDefault();
        d.Field("partsurl", &GetServerResponse::partsurl).OmitDefault();
        d.Field("addressables", &GetServerResponse::addressables).OmitDefault();
        d.Field("preload_catalogs", &GetServerResponse::preload_catalogs).OmitDefault();
        d.Field("fps", &GetServerResponse::fps).OmitDefault();
        d.Field("ping_int", &GetServerResponse::ping_int).OmitDefault();
        d.Field("logs_batch", &GetServerResponse::logs_batch).OmitDefault();
        d.Field("req_timeout", &GetServerResponse::req_timeout).OmitDefault();
        d.Field("log_moves_efficiency", &GetServerResponse::log_moves_efficiency).OmitDefault();
        d.Field("profile_update_actions", &GetServerResponse::profile_update_actions).OmitDefault();
        d.Field("af_event", &GetServerResponse::IsAppsFlyerAnalyticsAvailable).OmitDefault();
        d.Field("fb_event", &GetServerResponse::IsFirebaseAnalyticsAvailable).OmitDefault();
        d.Field("facebook_event", &GetServerResponse::IsFacebookAnalyticsAvailable).OmitDefault();
        d.Field("wait_model", &GetServerResponse::Wait_Model).OmitDefault();
        d.Field("langs", &GetServerResponse::Locales).OmitDefault();
        d.Field("fb_delete", &GetServerResponse::NeedFbDelete, FbDeleteConverter{}).OmitDefault();
        d.Field("grp", &GetServerResponse::Group).OmitDefault();
        d.Field("end_stars", &GetServerResponse::NeedAdditionalEndStars).OmitDefault();
        d.Field("wss", &GetServerResponse::wss).OmitDefault();
        d.Field("crash_url", &GetServerResponse::crash_url).OmitDefault();
        d.Field("max_crash_for_session", &GetServerResponse::max_crash_for_session).OmitDefault();
    }
};
FIELDS_RECORD(GetServerResponse);

/// The backend settings at start (action "server").
class GetServerOperation : public BaseApiOperation<GetServerRequest, GetServerResponse> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    explicit GetServerOperation(bool cleanSeq, const IDeviceInfo& device = DeviceInfoHeadless::Instance());

    bool NeedShowWindowError() const override { return true; }
};

} // namespace game
