/*
 * Pairs request records, which name an action and describe their JSON fields, with the operations
 * that carry them. A request's constructor passes the action to RequestRecord, and its Describe
 * lists the base fields, then its own as wire key plus member. An operation's constructor sets the
 * filled record as the request object, while ANSWERED_LOCALLY and overrides such as NeedLog state
 * how the operation is to be handled. Requests without data of their own share ApiActionRequest
 * through ApiActionOperation. A record declared with FIELDS_RECORD has its FIELDS_RECORD_DEFINE in
 * ProfileOperationsJson.cpp or ProfileLocalSaveJson.cpp.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "game/data/static/StaticDataRecords.h"
#include "game/net/Operation.h"
#include "game/net/operations/DeviceInfo.h"
#include "game/net/records/ServerUser.h"

// Profile, loading and saving operations of the API endpoint. ANSWERED_LOCALLY marks the
// operations the device computes first and replays through the action log.
namespace game {

struct UserInfoRequest : RequestRecord<UserInfoRequest, BaseApiRequest> {
    std::map<std::string, std::int64_t> versions;   ///< "versions": loaded static-data files
    std::optional<ModelVersionData> ModelData;      ///< "model_data"
    // Starts as an empty JSON object, so a request made without the operation's constructor still
    // holds an object here.
    foundation::fields::Json deviceInfo = foundation::fields::Json::object();  ///< "deviceInfo"

    UserInfoRequest() : RequestRecord("info") {}
    // Describe is a template over d, so one list of fields serves whatever kind of descriptor is
    // passed in. It hides the base's Describe, so the base call has to be written out; without it
    // the base fields would be missing from this record.
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("versions", &UserInfoRequest::versions);
        // The string is the key in the JSON and the member pointer is only the C++ side, so
        // ModelData can be renamed here without changing the format, while a change to
        // "model_data" changes what is sent.
        d.Field("model_data", &UserInfoRequest::ModelData).OmitDefault();
        d.Field("deviceInfo", &UserInfoRequest::deviceInfo);
    }
};
FIELDS_RECORD(UserInfoRequest);
// Adds no fields to BaseApiResponse; it gives the operation a response type of its own.
struct UserInfoResponse : ResponseRecord<UserInfoResponse, BaseApiResponse> {};

/// The user-info step of the load (action "info").
class UserInfoOperation : public BaseApiOperation<UserInfoRequest, UserInfoResponse> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    // A caller that leaves out the device gets the headless instance, so code that runs on a real
    // device has to pass its own IDeviceInfo for the request to describe it.
    UserInfoOperation(std::map<std::string, std::int64_t> versions, std::optional<ModelVersionData> modelData,
                      const IDeviceInfo& device = DeviceInfoHeadless::Instance());
};

struct ServerUserInfoRequest : RequestRecord<ServerUserInfoRequest, BaseApiRequest> {
    bool relogin = false;  ///< "relogin"
    ServerUserInfoRequest() : RequestRecord("info_server") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        // False is the default that OmitDefault refers to, so the key matters only for a relogin.
        d.Field("relogin", &ServerUserInfoRequest::relogin).OmitDefault();
    }
};
FIELDS_RECORD(ServerUserInfoRequest);
/// The server's copy of the profile (action "info_server").
class ServerUserInfoOperation : public BaseApiOperation<ServerUserInfoRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    explicit ServerUserInfoOperation(bool relogin);
};

/// An API request with nothing of its own but its action.
struct ApiActionRequest : RequestRecord<ApiActionRequest, BaseApiRequest> {
    // There is no default constructor, unlike in the other requests here, because the action is
    // not fixed by the type and must come from the caller.
    explicit ApiActionRequest(std::string action) : RequestRecord(std::move(action)) {}
    static void Describe(auto& d) { BaseApiRequest::Describe(d); }
};
FIELDS_RECORD(ApiActionRequest);

/// An API operation whose request carries only its action.
template <bool LOCAL, bool LOG = true, class TResponse = BaseApiResponse>
class ApiActionOperation : public BaseApiOperation<ApiActionRequest, TResponse> {
public:
    // The flag is a compile-time constant taken from the template argument, so it can be read from
    // the type without an instance.
    static constexpr bool ANSWERED_LOCALLY = LOCAL;
    // The base class depends on TResponse, so an unqualified SetRequestObject would not be looked
    // up in it; this-> delays the lookup until the template is instantiated.
    explicit ApiActionOperation(std::string action) { this->SetRequestObject(std::make_shared<ApiActionRequest>(std::move(action))); }
    // LOG defaults to true, so a subclass has to pass false as its second argument to stay out of
    // the log.
    bool NeedLog() const override { return LOG; }
};

/// Action "load_profile".
class LoadUserOperation : public ApiActionOperation<false> {
public:
    // ApiActionOperation<false> leaves LOG and TResponse at their defaults: not answered locally,
    // NeedLog true, answer read as a BaseApiResponse.
    LoadUserOperation() : ApiActionOperation("load_profile") {}
};

struct SaveUserInfoRequest : RequestRecord<SaveUserInfoRequest, BaseApiRequest> {
    // Held by pointer to the base, so an answer of a derived type keeps its own fields, which a
    // BaseApiResponse value would slice off.
    std::shared_ptr<BaseApiResponse> Data;  ///< "Data": the whole answer of the profile load
    // Three actions here have similar names: "save_user_profile" carries a whole answer, "profile"
    // carries an optional ServerUser for the server, and "save_profile" carries a ServerUser with
    // a Sync flag.
    SaveUserInfoRequest() : RequestRecord("save_user_profile") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("Data", &SaveUserInfoRequest::Data);
    }
};
FIELDS_RECORD(SaveUserInfoRequest);
class SaveUserInfoOperation : public BaseApiOperation<SaveUserInfoRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    explicit SaveUserInfoOperation(std::shared_ptr<BaseApiResponse> data);
    bool NeedLog() const override { return false; }
};

struct SaveUserInfoStatsRequest : RequestRecord<SaveUserInfoStatsRequest, BaseApiRequest> {
    std::optional<ServerUserInfo> Info;  ///< "Info"
    SaveUserInfoStatsRequest() : RequestRecord("save_user_stats") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        // Info uses WriteNull where "serv_user" uses OmitDefault: an empty Info is meant to appear
        // as an explicit null instead of dropping the key. The operation's constructor takes a
        // plain ServerUserInfo, so requests built through it have a value.
        d.Field("Info", &SaveUserInfoStatsRequest::Info).WriteNull();
    }
};
FIELDS_RECORD(SaveUserInfoStatsRequest);
class SaveUserInfoStatsOperation : public BaseApiOperation<SaveUserInfoStatsRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    explicit SaveUserInfoStatsOperation(ServerUserInfo info);
    // The operation is answered locally and still reports NeedLog false, so neither setting can be
    // inferred from the other.
    bool NeedLog() const override { return false; }
};

struct SendUserProfileToServerRequest : RequestRecord<SendUserProfileToServerRequest, BaseApiRequest> {
    std::optional<ServerUser> User;  ///< "serv_user"
    SendUserProfileToServerRequest() : RequestRecord("profile") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("serv_user", &SendUserProfileToServerRequest::User).OmitDefault();
    }
};
FIELDS_RECORD(SendUserProfileToServerRequest);
class SendUserProfileToServerOperation : public BaseApiOperation<SendUserProfileToServerRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    // The user is optional here, unlike in LocalSaveServerProfileOperation, which demands a
    // ServerUser.
    explicit SendUserProfileToServerOperation(std::optional<ServerUser> user);
};

struct SaveDataRequest : RequestRecord<SaveDataRequest, BaseApiRequest> {
    std::string Event;                                   ///< "event": the save action's name
    // The values are ready-made JSON, so this record puts no constraint on their shape; whoever
    // fills the map decides it.
    std::map<std::string, foundation::fields::Json> Data;  ///< "data"
    std::map<std::int32_t, std::int32_t> Units;          ///< "units": units consumed since the last save
    SaveDataRequest() : RequestRecord("save_data") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("event", &SaveDataRequest::Event).OmitDefault();
        d.Field("data", &SaveDataRequest::Data).OmitDefault();
        d.Field("units", &SaveDataRequest::Units).OmitDefault();
    }
};
FIELDS_RECORD(SaveDataRequest);
class SaveDataOperation : public BaseApiOperation<SaveDataRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    SaveDataOperation(std::string event, std::map<std::string, foundation::fields::Json> data,
                      std::map<std::int32_t, std::int32_t> units = {});
};

struct SettingsSetRequest : RequestRecord<SettingsSetRequest, BaseApiRequest> {
    std::map<std::string, foundation::fields::Json> data;  ///< "sett"
    SettingsSetRequest() : RequestRecord("sett") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        // "sett" is both the action and the key of the map. The two strings are independent, so
        // changing one does not change the other.
        d.Field("sett", &SettingsSetRequest::data);
    }
};
FIELDS_RECORD(SettingsSetRequest);
class SettingsSetOperation : public BaseApiOperation<SettingsSetRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    explicit SettingsSetOperation(std::map<std::string, foundation::fields::Json> settings);
};

struct LevelUpRequest : RequestRecord<LevelUpRequest, BaseApiRequest> {
    std::int32_t lvl_id = 0;  ///< "lvl_id": the reached level
    LevelUpRequest() : RequestRecord("lvlup") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        // Has no OmitDefault, so level 0 is not treated as a value to leave out.
        d.Field("lvl_id", &LevelUpRequest::lvl_id);
    }
};
FIELDS_RECORD(LevelUpRequest);
class LevelUpOperation : public BaseApiOperation<LevelUpRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    explicit LevelUpOperation(std::int32_t levelId);
};

struct AddServerDropRequest : RequestRecord<AddServerDropRequest, BaseApiRequest> {
    std::optional<ServerDrop> drop;  ///< "drop"
    AddServerDropRequest() : RequestRecord("addServDrop") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("drop", &AddServerDropRequest::drop).WriteNull();
    }
};
FIELDS_RECORD(AddServerDropRequest);
class AddServerDropOperation : public BaseApiOperation<AddServerDropRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    // Takes a ServerDrop by value and not an optional, so a request built this way has a drop and
    // the WriteNull case concerns only a record filled in some other way.
    explicit AddServerDropOperation(ServerDrop drop);
};

struct LogQueriesRequest : RequestRecord<LogQueriesRequest, BaseApiRequest> {
    // A vector, so the entries keep the order in which the caller collected them.
    std::vector<foundation::fields::Json> logs;  ///< "logs": the action-log entries
    LogQueriesRequest() : RequestRecord("fllogs2") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("logs", &LogQueriesRequest::logs);
    }
};
FIELDS_RECORD(LogQueriesRequest);
class LogQueriesOperation : public BaseApiOperation<LogQueriesRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    explicit LogQueriesOperation(std::vector<foundation::fields::Json> logs);
};

struct DeleteProfileRequest : RequestRecord<DeleteProfileRequest, BaseApiRequest> {
    std::string ConfirmText;    ///< "confirm"
    std::string AdvertisingId;  ///< "advert_id"
    DeleteProfileRequest() : RequestRecord("unlink") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("confirm", &DeleteProfileRequest::ConfirmText).OmitDefault();
        d.Field("advert_id", &DeleteProfileRequest::AdvertisingId).OmitDefault();
    }
};
FIELDS_RECORD(DeleteProfileRequest);
struct DeleteProfileResponse : ResponseRecord<DeleteProfileResponse, BaseApiResponse> {
    // Starts false, so the deletion does not count as done until a true has been read from the
    // answer.
    bool Success = false;  ///< "success"
    static void Describe(auto& d) {
        BaseApiResponse::Describe(d);
        d.Field("success", &DeleteProfileResponse::Success).OmitDefault();
    }
};
FIELDS_RECORD(DeleteProfileResponse);
class DeleteProfileOperation : public BaseApiOperation<DeleteProfileRequest, DeleteProfileResponse> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    DeleteProfileOperation(std::string confirmText, std::string advertisingId);
    // Of the operations declared here, only this one asks for an internet check and an error
    // window.
    bool NeedCheckInternet() const override { return true; }
    bool NeedShowWindowError() const override { return true; }
};

/// Action "remove_local".
class DeleteProfileLocalOperation : public ApiActionOperation<true, false> {
public:
    // The arguments <true, false> make it answered locally with NeedLog false. It has its own
    // action and no confirmation text, unlike DeleteProfileOperation, which is not answered
    // locally.
    DeleteProfileLocalOperation() : ApiActionOperation("remove_local") {}
};

struct LocalSaveServerProfileRequest : RequestRecord<LocalSaveServerProfileRequest, BaseApiRequest> {
    std::optional<ServerUser> User;  ///< "ServerUser"
    bool Sync = false;               ///< "Sync"
    LocalSaveServerProfileRequest() : RequestRecord("save_profile") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("ServerUser", &LocalSaveServerProfileRequest::User).WriteNull();
        // Sync has no OmitDefault, unlike "relogin", so a false is not treated as a value to leave
        // out.
        d.Field("Sync", &LocalSaveServerProfileRequest::Sync);
    }
};
FIELDS_RECORD(LocalSaveServerProfileRequest);
class LocalSaveServerProfileOperation : public BaseApiOperation<LocalSaveServerProfileRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    LocalSaveServerProfileOperation(ServerUser user, bool sync);
};

struct LocalSaveServerAdRequest : RequestRecord<LocalSaveServerAdRequest, BaseApiRequest> {
    // Keyed by an integer, so there is at most one ServerAd for a key; a list with repeated ids
    // has to be merged before it gets here.
    std::map<std::int32_t, ServerAd> Data;  ///< "Data"
    LocalSaveServerAdRequest() : RequestRecord("local_save_serv_ad") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("Data", &LocalSaveServerAdRequest::Data);
    }
};
FIELDS_RECORD(LocalSaveServerAdRequest);
class LocalSaveServerAdOperation : public BaseApiOperation<LocalSaveServerAdRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    explicit LocalSaveServerAdOperation(std::map<std::int32_t, ServerAd> ads);
    // Differs from the advert data, bank and profile saves, which are also answered locally but do
    // not override NeedLog.
    bool NeedLog() const override { return false; }
};

struct LocalSaveServerUserAdvertDataRequest : RequestRecord<LocalSaveServerUserAdvertDataRequest, BaseApiRequest> {
    std::optional<ServerUserAdvertSavedData> AdvertsData;  ///< "AdvertsData"
    LocalSaveServerUserAdvertDataRequest() : RequestRecord("local_save_user_advert_data") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("AdvertsData", &LocalSaveServerUserAdvertDataRequest::AdvertsData).WriteNull();
    }
};
FIELDS_RECORD(LocalSaveServerUserAdvertDataRequest);
class LocalSaveServerUserAdvertDataOperation : public BaseApiOperation<LocalSaveServerUserAdvertDataRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    explicit LocalSaveServerUserAdvertDataOperation(ServerUserAdvertSavedData data);
};

struct LocalSaveServerUserBankRequest : RequestRecord<LocalSaveServerUserBankRequest, BaseApiRequest> {
    std::optional<ServerUserBank> Bank;  ///< "Bank"
    LocalSaveServerUserBankRequest() : RequestRecord("local_save_user_bank") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("Bank", &LocalSaveServerUserBankRequest::Bank).WriteNull();
    }
};
FIELDS_RECORD(LocalSaveServerUserBankRequest);
class LocalSaveServerUserBankOperation : public BaseApiOperation<LocalSaveServerUserBankRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    explicit LocalSaveServerUserBankOperation(ServerUserBank bank);
};

struct LocalSaveServerUserFriendsRequest : RequestRecord<LocalSaveServerUserFriendsRequest, BaseApiRequest> {
    std::map<std::string, ServerUser> Friends;  ///< "Friends"
    LocalSaveServerUserFriendsRequest() : RequestRecord("local_save_user_frnds") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("Friends", &LocalSaveServerUserFriendsRequest::Friends);
    }
};
FIELDS_RECORD(LocalSaveServerUserFriendsRequest);
class LocalSaveServerUserFriendsOperation : public BaseApiOperation<LocalSaveServerUserFriendsRequest> {
public:
    // The name says local, but the flag is false, as it is for the life help names and the move
    // reset; go by the flag and not by the class name.
    static constexpr bool ANSWERED_LOCALLY = false;
    explicit LocalSaveServerUserFriendsOperation(std::map<std::string, ServerUser> friends);
};

struct LocalSaveLifeHelpNamesRequest : RequestRecord<LocalSaveLifeHelpNamesRequest, BaseApiRequest> {
    std::vector<std::string> Names;  ///< "Names"
    LocalSaveLifeHelpNamesRequest() : RequestRecord("local_save_life_help_names") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("Names", &LocalSaveLifeHelpNamesRequest::Names);
    }
};
FIELDS_RECORD(LocalSaveLifeHelpNamesRequest);
class LocalSaveLifeHelpNamesOperation : public BaseApiOperation<LocalSaveLifeHelpNamesRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    explicit LocalSaveLifeHelpNamesOperation(std::vector<std::string> names);
};

/// Action "reset_moves".
class LocalResetMovesOperation : public ApiActionOperation<false> {
public:
    // With one template argument LOG stays true, so this one reports NeedLog true, while
    // ClearLevelSectionsOperation passes a second false.
    LocalResetMovesOperation() : ApiActionOperation("reset_moves") {}
};

/// Action "clear_sections".
class ClearLevelSectionsOperation : public ApiActionOperation<false, false> {
public:
    ClearLevelSectionsOperation() : ApiActionOperation("clear_sections") {}
};

struct AddItemsTestRequest : RequestRecord<AddItemsTestRequest, BaseApiRequest> {
    std::int32_t itemId = 0;  ///< "itemId"
    // A float, although one constructor of the operation takes a whole number, so the record
    // itself can hold a fractional count.
    float count = 0;          ///< "count"
    bool drop = false;        ///< "drop"
    AddItemsTestRequest() : RequestRecord("add_items_test") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("itemId", &AddItemsTestRequest::itemId);
        d.Field("count", &AddItemsTestRequest::count);
        d.Field("drop", &AddItemsTestRequest::drop);
    }
};
FIELDS_RECORD(AddItemsTestRequest);
class AddItemsTestOperation : public BaseApiOperation<AddItemsTestRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    // A fractional argument is cut by the conversion to int32 before it reaches the record: 2.5
    // becomes 2.
    AddItemsTestOperation(std::int32_t itemId, std::int32_t count, bool drop);
    AddItemsTestOperation(const ItemCount& itemCount, bool drop);
};

/// Action "add_money_test".
class AddMoneyTestOperation : public ApiActionOperation<true> {
public:
    AddMoneyTestOperation() : ApiActionOperation("add_money_test") {}
};

} // namespace game
