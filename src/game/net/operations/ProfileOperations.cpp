/*
 * Builds the profile operations: a constructor creates the operation's request record, fills it
 * from its arguments and hands it to SetRequestObject. The fields are set before the hand-over,
 * because the local pointer is moved away there and must not be used afterwards. Arguments taken
 * by value are moved into the record, so a caller that passes a named object keeps its own. No
 * argument is checked here: empty maps, empty strings and zero ids go into the record as given.
 */
#include "game/net/operations/ProfileOperations.h"

namespace game {

UserInfoOperation::UserInfoOperation(std::map<std::string, std::int64_t> versions,
                                     std::optional<ModelVersionData> modelData, const IDeviceInfo& device) {
    auto request = std::make_shared<UserInfoRequest>();
    request->versions = std::move(versions);
    request->ModelData = std::move(modelData);
    // The facts are built during construction, so the request holds what the device reported then;
    // this constructor does not keep the reference.
    request->deviceInfo = BuildDeviceFactsWithDiagonal(device);
    SetRequestObject(std::move(request));
}

ServerUserInfoOperation::ServerUserInfoOperation(bool relogin) {
    auto request = std::make_shared<ServerUserInfoRequest>();
    request->relogin = relogin;
    SetRequestObject(std::move(request));
}

SaveUserInfoOperation::SaveUserInfoOperation(std::shared_ptr<BaseApiResponse> data) {
    auto request = std::make_shared<SaveUserInfoRequest>();
    // The record shares the answer object instead of copying it, so a change made through another
    // pointer before the request is written shows up in it. A null pointer is stored as it is.
    request->Data = std::move(data);
    SetRequestObject(std::move(request));
}

SaveUserInfoStatsOperation::SaveUserInfoStatsOperation(ServerUserInfo info) {
    auto request = std::make_shared<SaveUserInfoStatsRequest>();
    request->Info = std::move(info);
    SetRequestObject(std::move(request));
}

SendUserProfileToServerOperation::SendUserProfileToServerOperation(std::optional<ServerUser> user) {
    auto request = std::make_shared<SendUserProfileToServerRequest>();
    // The optional is passed on untouched: with nullopt the request has no user, which is the
    // default state of its "serv_user" field.
    request->User = std::move(user);
    SetRequestObject(std::move(request));
}

SaveDataOperation::SaveDataOperation(std::string event, std::map<std::string, foundation::fields::Json> data,
                                     std::map<std::int32_t, std::int32_t> units) {
    auto request = std::make_shared<SaveDataRequest>();
    request->Event = std::move(event);
    request->Data = std::move(data);
    request->Units = std::move(units);
    SetRequestObject(std::move(request));
}

SettingsSetOperation::SettingsSetOperation(std::map<std::string, foundation::fields::Json> settings) {
    auto request = std::make_shared<SettingsSetRequest>();
    request->data = std::move(settings);
    SetRequestObject(std::move(request));
}

LevelUpOperation::LevelUpOperation(std::int32_t levelId) {
    auto request = std::make_shared<LevelUpRequest>();
    request->lvl_id = levelId;
    SetRequestObject(std::move(request));
}

AddServerDropOperation::AddServerDropOperation(ServerDrop drop) {
    auto request = std::make_shared<AddServerDropRequest>();
    request->drop = std::move(drop);
    SetRequestObject(std::move(request));
}

LogQueriesOperation::LogQueriesOperation(std::vector<foundation::fields::Json> logs) {
    auto request = std::make_shared<LogQueriesRequest>();
    request->logs = std::move(logs);
    SetRequestObject(std::move(request));
}

DeleteProfileOperation::DeleteProfileOperation(std::string confirmText, std::string advertisingId) {
    auto request = std::make_shared<DeleteProfileRequest>();
    // Both parameters are strings, so swapped arguments would compile and put the advertising id
    // under "confirm".
    request->ConfirmText = std::move(confirmText);
    request->AdvertisingId = std::move(advertisingId);
    SetRequestObject(std::move(request));
}

LocalSaveServerProfileOperation::LocalSaveServerProfileOperation(ServerUser user, bool sync) {
    auto request = std::make_shared<LocalSaveServerProfileRequest>();
    // The record owns its own ServerUser value, so the profile saved is the one at the time of
    // this call, not at the time of sending.
    request->User = std::move(user);
    request->Sync = sync;
    SetRequestObject(std::move(request));
}

LocalSaveServerAdOperation::LocalSaveServerAdOperation(std::map<std::int32_t, ServerAd> ads) {
    auto request = std::make_shared<LocalSaveServerAdRequest>();
    request->Data = std::move(ads);
    SetRequestObject(std::move(request));
}

LocalSaveServerUserAdvertDataOperation::LocalSaveServerUserAdvertDataOperation(ServerUserAdvertSavedData data) {
    auto request = std::make_shared<LocalSaveServerUserAdvertDataRequest>();
    request->AdvertsData = std::move(data);
    SetRequestObject(std::move(request));
}

LocalSaveServerUserBankOperation::LocalSaveServerUserBankOperation(ServerUserBank bank) {
    auto request = std::make_shared<LocalSaveServerUserBankRequest>();
    request->Bank = std::move(bank);
    SetRequestObject(std::move(request));
}

LocalSaveServerUserFriendsOperation::LocalSaveServerUserFriendsOperation(std::map<std::string, ServerUser> friends) {
    auto request = std::make_shared<LocalSaveServerUserFriendsRequest>();
    request->Friends = std::move(friends);
    SetRequestObject(std::move(request));
}

LocalSaveLifeHelpNamesOperation::LocalSaveLifeHelpNamesOperation(std::vector<std::string> names) {
    auto request = std::make_shared<LocalSaveLifeHelpNamesRequest>();
    request->Names = std::move(names);
    SetRequestObject(std::move(request));
}

AddItemsTestOperation::AddItemsTestOperation(std::int32_t itemId, std::int32_t count, bool drop) {
    auto request = std::make_shared<AddItemsTestRequest>();
    request->itemId = itemId;
    // A float holds whole numbers exactly up to 16777216; a count of 16777217 would be stored as
    // 16777216.
    request->count = static_cast<float>(count);
    request->drop = drop;
    SetRequestObject(std::move(request));
}

AddItemsTestOperation::AddItemsTestOperation(const ItemCount& itemCount, bool drop) {
    auto request = std::make_shared<AddItemsTestRequest>();
    request->itemId = itemCount.ItemId;
    // Count is taken straight from the ItemCount, without the int32 step that the other overload
    // puts before the record's float.
    request->count = itemCount.Count;
    request->drop = drop;
    SetRequestObject(std::move(request));
}

} // namespace game
