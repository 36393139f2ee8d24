/*
 * Builds the "server" request from the device facts and merges its answer into the settings the
 * game keeps. The merge has no single rule: some members are copied as they come, others only when
 * they are non-empty, non-zero, present or within range. A new setting therefore needs a
 * deliberate choice between the two.
 */
#include "game/net/operations/GetServerOperation.h"

#include "foundation/fields/Json.h"

namespace game {

GetServerOperation::GetServerOperation(bool cleanSeq, const IDeviceInfo& device) {
    auto request = std::make_shared<GetServerRequest>();
    request->deviceInfo = BuildDeviceFacts(device);
    request->CleanSeq = cleanSeq;
    SetRequestObject(std::move(request));
}

void GetServerResponse::ApplyTo(BackendSettings& settings) const {
    if (!server.empty()) settings.Server = server;
    settings.NativeQuit = native_quit;
    if (crashlog_tm != 0) settings.CrashLogInterval = crashlog_tm;
    // Copied without a test, as are the next two, so an empty value in the answer replaces the
    // current one.
    settings.PartsUrl = partsurl;
    settings.Addressables = addressables;
    settings.PreloadCatalogs = preload_catalogs;
    if (fps != 0) settings.TargetFrameRate = fps;
    if (ping_int != 0) settings.PingInterval = ping_int;
    if (logs_batch && *logs_batch >= 1) settings.LogsBatch = *logs_batch;
    if (req_timeout && *req_timeout >= 1) settings.RequestTimeout = *req_timeout;
    if (!profile_update_actions.empty()) settings.ProfileUpdateActions = profile_update_actions;
    // The test asks whether the flag is present, not whether it is true, so an explicit false is
    // stored as well.
    if (IsAppsFlyerAnalyticsAvailable) settings.AppsFlyerEvents = IsAppsFlyerAnalyticsAvailable;
    if (IsFirebaseAnalyticsAvailable) settings.FirebaseEvents = IsFirebaseAnalyticsAvailable;
    if (IsFacebookAnalyticsAvailable) settings.FacebookEvents = IsFacebookAnalyticsAvailable;
    if (Wait_Model) settings.WaitModel = *Wait_Model;
    if (!Locales.empty()) settings.Locales = Locales;
    settings.NeedFbDelete = NeedFbDelete;
    if (NeedAdditionalEndStars) settings.NeedAdditionalEndStars = NeedAdditionalEndStars;
    // The whole address is replaced at once; host, port and vhost are not merged one by one with
    // the old ones.
    if (wss) settings.WebSocket = wss;
    if (!crash_url.empty()) settings.CrashUrl = crash_url;
    // Zero and negative values keep the current limit, 20 unless it was changed earlier.
    if (max_crash_for_session > 0) settings.MaxCrashForSession = max_crash_for_session;
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(GetServerRequest)
FIELDS_RECORD_DEFINE(WebSocketSettings)
FIELDS_RECORD_DEFINE(GetServerResponse)

} // namespace game
