#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/net/operations/GetServerOperation.h"
#include "game/net/operations/ItemOperations.h"
#include "game/net/operations/OfferOperations.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/net/operations/RegisterOperation.h"
#include "game/net/operations/SocialAccountOperations.h"
#include "game/net/operations/UserAccountOperations.h"
#include "support/NetFakes.h"

namespace game::test {
namespace {

using foundation::fields::Json;

/// Builds the operation and remembers whether its class is answered on the device.
struct Factory {
    std::function<std::shared_ptr<AbstractOperation>()> build;
    bool answeredLocally = false;
    std::shared_ptr<AbstractOperation> operator()() const { return build(); }
};

template <class Op, class... Args>
Factory Make(Args... args) {
    return Factory{[=] { return std::make_shared<Op>(args...); }, Op::ANSWERED_LOCALLY};
}

/// One operation as the catalogue lists it.
struct Row {
    std::string name;
    Factory make;
    std::string action;               // "" for the endpoint-file operations
    std::vector<std::string> present; // members of its own that must be written
    std::vector<std::string> absent;  // members that must be left out
    bool local;
    bool checkInternet = false;
    bool showWindow = false;
    bool log = true;
    std::string file = "api.php";
};

std::vector<Row> Catalogue() {
    using M = std::map<std::string, Json>;
    ServerDrop drop;
    drop.Action = "a";
    auto cheat = std::make_shared<PassCheatRequest>();
    cheat->CheatAction = PassCheatRequest::ActionType::EndTime;
    auto uname = std::make_shared<UserNameRequest>();
    uname->Lang = "en";
    uname->TimeZoneOffset = -120;
    // Static: the factories keep its address and run after this function returns.
    static const AdOptions ad{.Tp = 2, .Adp_id = 5, .Stm = 7, .AdvertParams = std::nullopt};
    return {
        {"UserInfo", Make<UserInfoOperation>(std::map<std::string, std::int64_t>{{"items", 3}}, std::optional<ModelVersionData>{}),
         "info", {"versions", "deviceInfo"}, {"model_data"}, true},
        {"ServerUserInfo", Make<ServerUserInfoOperation>(false), "info_server", {}, {"relogin"}, false},
        {"ServerUserInfo relogin", Make<ServerUserInfoOperation>(true), "info_server", {"relogin"}, {}, false},
        {"LoadUser", Make<LoadUserOperation>(), "load_profile", {}, {}, false},
        {"SaveUserInfo", Make<SaveUserInfoOperation>(std::make_shared<BaseApiResponse>()), "save_user_profile", {"Data"}, {},
         false, false, false, false},
        {"SaveUserInfoStats", Make<SaveUserInfoStatsOperation>(ServerUserInfo{}), "save_user_stats", {"Info"}, {},
         true, false, false, false},
        {"SendUserProfileToServer", Make<SendUserProfileToServerOperation>(std::optional<ServerUser>{}), "profile", {},
         {"serv_user"}, false},
        {"SaveData", Make<SaveDataOperation>(std::string(), M{}, std::map<std::int32_t, std::int32_t>{}), "save_data", {},
         {"event", "data", "units"}, true},
        {"SaveData with units", Make<SaveDataOperation>(std::string("move"), M{{"x", 1}}, std::map<std::int32_t, std::int32_t>{{3, 2}}),
         "save_data", {"event", "data", "units"}, {}, true},
        {"SettingsSet", Make<SettingsSetOperation>(M{}), "sett", {"sett"}, {"data"}, true},
        {"LevelUp", Make<LevelUpOperation>(0), "lvlup", {"lvl_id"}, {}, true},
        {"AddServerDrop", Make<AddServerDropOperation>(drop), "addServDrop", {"drop"}, {}, true},
        {"LogQueries", Make<LogQueriesOperation>(std::vector<Json>{}), "fllogs2", {"logs"}, {}, false},
        {"DeleteProfile", Make<DeleteProfileOperation>(std::string(), std::string()), "unlink", {}, {"confirm", "advert_id"},
         false, true, true},
        {"DeleteProfile set", Make<DeleteProfileOperation>(std::string("yes"), std::string("ad")), "unlink",
         {"confirm", "advert_id"}, {}, false, true, true},
        {"DeleteProfileLocal", Make<DeleteProfileLocalOperation>(), "remove_local", {}, {}, true,
         false, false, false},
        {"LocalSaveServerProfile", Make<LocalSaveServerProfileOperation>(ServerUser(), false), "save_profile",
         {"ServerUser", "Sync"}, {}, true},
        {"LocalSaveServerAd", Make<LocalSaveServerAdOperation>(std::map<std::int32_t, ServerAd>{}), "local_save_serv_ad",
         {"Data"}, {}, true, false, false, false},
        {"LocalSaveServerUserAdvertData", Make<LocalSaveServerUserAdvertDataOperation>(ServerUserAdvertSavedData{}),
         "local_save_user_advert_data", {"AdvertsData"}, {}, true},
        {"LocalSaveServerUserBank", Make<LocalSaveServerUserBankOperation>(ServerUserBank{}), "local_save_user_bank",
         {"Bank"}, {}, true},
        {"LocalSaveServerUserFriends", Make<LocalSaveServerUserFriendsOperation>(std::map<std::string, ServerUser>{}),
         "local_save_user_frnds", {"Friends"}, {}, false},
        {"LocalSaveLifeHelpNames", Make<LocalSaveLifeHelpNamesOperation>(std::vector<std::string>{"a"}),
         "local_save_life_help_names", {"Names"}, {}, false},
        {"LocalResetMoves", Make<LocalResetMovesOperation>(), "reset_moves", {}, {}, false},
        {"ClearLevelSections", Make<ClearLevelSectionsOperation>(), "clear_sections", {}, {},
         false, false, false, false},
        {"AddItemsTest", Make<AddItemsTestOperation>(0, 0, false), "add_items_test", {"itemId", "count", "drop"}, {},
         true},
        {"AddMoneyTest", Make<AddMoneyTestOperation>(), "add_money_test", {}, {}, true},
        {"ItemBuy", Make<ItemBuyOperation>(4, nullptr, std::optional<std::int32_t>{}, false), "itembuy", {"id"},
         {"count", "drop", "tp", "adp_id", "stm"}, true},
        {"ItemBuy with advert", Make<ItemBuyOperation>(4, &ad, std::optional<std::int32_t>{2}, true), "itembuy",
         {"id", "count", "drop", "tp", "adp_id", "stm"}, {}, true},
        {"ItemUse", Make<ItemUseOperation>(3, 1.5f), "itemuse", {"id", "cnt"}, {}, true},
        {"BankItemBuy", Make<BankItemBuyOperation>(Json::object()), "buy_bank_save", {"BankItem"}, {}, true},
        {"BuyBankItemPackWithAd", Make<BuyBankItemPackWithAdOperation>(2), "buy_bank_pack_advert", {"packId"}, {},
         true},
        {"AdShow", Make<AdShowOperation>(1, 0, std::string("net"), std::vector<ItemCount>{}, false, std::optional<M>{}),
         "adshow", {"adPoint", "adPointChild", "partner", "needInfo"}, {"reward", "ad_params"}, true},
        {"AdShow with params", Make<AdShowOperation>(1, 0, std::string("net"), std::vector<ItemCount>{ItemCount(1, 2)}, true,
                                                     std::optional<M>{M{{"k", 1}}}),
         "adshow", {"reward", "ad_params", "needInfo"}, {}, true},
        {"AdBannerPaid", Make<AdBannerPaidOperation>(1, 2, std::string("net"), std::optional<M>{}), "ad_paid",
         {"adPoint", "adPointChild", "partner"}, {"ad_params"}, true},
        {"TimeRewardGetChest", Make<TimeRewardGetChestOperation>(std::string("c1")), "time_rwrd_get", {"id"}, {},
         false},
        {"UpdateReturnReward", Make<UpdateReturnRewardOperation>(), "return_reward_update", {}, {},
         false},
        {"GashaponWin", Make<GashaponWinOperation>(false, std::vector<ItemCount>{}), "gashapon_end", {"itemsWon"},
         {"isJackpot"}, false},
        {"GashaponWin jackpot", Make<GashaponWinOperation>(true, std::vector<ItemCount>{}), "gashapon_end",
         {"isJackpot", "itemsWon"}, {}, false},
        {"GetRating", Make<GetRatingOperation>(0), "getrating", {}, {"id"}, false},
        {"QuestInit", Make<QuestInitOperation>(5), "quest_init", {"id"}, {}, true},
        {"QuestEnd", Make<QuestEndOperation>(5), "quest_end", {"id"}, {}, true},
        {"DailyQuestGetReward", Make<DailyQuestGetRewardOperation>(5), "daily_quest_rwrd", {"qid"}, {"id"},
         true},
        {"DailyQuestGetRewardForAll", Make<DailyQuestGetRewardForAllOperation>(), "daily_quest_rwrd_all", {}, {},
         true},
        {"DailyQuestsRefresh", Make<DailyQuestsRefreshOperation>(), "daily_quest_refresh", {}, {},
         true},
        // Offers, meta payments, passes and friends.
        {"InitOffer", Make<InitOfferOperation>(0), "offer_init", {}, {"id"}, false},
        {"OfferUpdate", Make<OfferUpdateOperation>(3, Json::object()), "offer_update", {"OfferId", "Data"}, {},
         true, false, false, false},
        {"OfferMultiUpdate", Make<OfferMultiUpdateOperation>(std::map<std::int32_t, Json>{}), "offer_multi_update",
         {"offers"}, {}, true, false, false, false},
        {"OfferWindowShowed empty", Make<OfferWindowShowedOperation>(std::string(), 0), "offer_win", {}, {"type", "id"},
         true},
        {"OfferWindowShowed", Make<OfferWindowShowedOperation>(std::string("one_time"), 4), "offer_win", {"type", "id"}, {}, true},
        {"ActionClose", Make<ActionCloseOperation>(0, std::string()), "action_close", {}, {"aid", "type"},
         true},
        {"ShowBankPos", Make<ShowBankPosOperation>(M{}), "showbankpos", {"data"}, {}, false},
        {"AddMetaPayment", Make<AddMetaPaymentOperation>(MetaPaymentIds{"p", 2}), "add_pp", {"data"}, {},
         true},
        {"DeleteMetaPayment", Make<DeleteMetaPaymentOperation>(std::string("p")), "del_pp", {"product_id"}, {},
         true},
        {"GetMetaPayment", Make<GetMetaPaymentOperation>(std::string("p")), "get_pp", {"product_id"}, {},
         true},
        {"GetClosingOfferMetaPayment", Make<GetClosingOfferMetaPaymentOperation>(0), "get_pp_close", {"offer_id"}, {},
         true, false, false, false},
        {"PassStart", Make<PassStartOperation>(0, std::string(), std::string()), "pass_init", {}, {"id", "type", "section"},
         false},
        {"PassEnd", Make<PassEndOperation>(1, std::string("t"), std::string("s")), "pass_end", {"id", "type", "section"}, {},
         false},
        {"PassReward", Make<PassRewardOperation>(std::string(), std::string(), 0, false, std::vector<ItemCount>{}),
         "pass_rwrd", {"t", "prm", "rwrd"}, {"type", "section"}, false},
        {"LocalPassCmmntGift", Make<LocalPassCmmntGiftOperation>(std::string(), std::string()), "pass_gift", {},
         {"fuid", "type"}, false},
        {"PassCheat", Make<PassCheatOperation>(cheat), "pass_cheat", {"Section", "Type", "CheatAction", "Data"}, {},
         false, false, false, false},
        {"GetFriendInfo", Make<GetFriendInfoOperation>(std::string("f")), "frndinfo", {"fid"}, {},
         false, true, true},
        {"GetSnUids", Make<GetSnUidsOperation>(std::vector<std::string>{"a"}, std::optional<std::string>{}), "getsnuids",
         {"fuids", "fsocnet"}, {}, false, true, true},
        {"GetUids", Make<GetUidsOperation>(std::vector<std::string>{"a"}), "getuids", {"fuids"}, {},
         false, true, true},
        // Account operations.
        {"GetServer", Make<GetServerOperation>(false), "server", {"deviceInfo"}, {"clean_seq"}, false, false, true},
        {"GetServer clean", Make<GetServerOperation>(true), "server", {"deviceInfo", "clean_seq"}, {}, false, false, true},
        {"UserName", Make<UserNameOperation>(uname), "uname", {"lang", "tz", "avatar_id", "frame_id"},
         {"fn", "ln", "advert_id", "fcm_token", "af_id"}, true},
        {"FBDeleteConfirm", Make<FBDeleteConfirmOperation>(), "fb_delete", {}, {}, false, true, true},
        {"Online", Make<OnlineOperation>(), "online", {}, {}, false},
        {"CheckPayment", Make<CheckPaymentOperation>(0, std::string(), std::string(), std::string(), std::string()),
         "check_payment", {"pos", "sign", "data", "transaction_id", "product_info"}, {}, false, true, true},
        {"CheckPaymentHuawei", Make<CheckPaymentHuaweiOperation>(0, std::string(), std::string(), std::string()),
         "check_payment", {"pos", "orderId", "purchase_token", "productId"}, {}, false, true, true},
        {"Payment", Make<PaymentOperation>(0, std::string(), std::string(), std::string(), std::string()), "payment",
         {"pos", "sign", "data", "transaction_id", "product_info"}, {}, true},
        {"PaymentHuawei", Make<PaymentHuaweiOperation>(0, std::string(), std::string(), std::string()), "payment",
         {"pos", "orderId", "purchase_token", "productId"}, {}, true},
        {"Register", Make<RegisterOperation>(std::optional<std::string>{"android"}), "", {"sn", "ver", "grp"},
         {"test", "fl_uid", "fl_auth_key", "advertising_id", "af", "af_id", "action"}, false, false, false, true,
         "reg_guest.php"},
        {"GetProfile", Make<GetProfileOperation>(std::string("android"), std::string("m"), std::string("k")), "",
         {"sn", "muid", "mauth_key", "ver"}, {"hw", "action"}, false, false, false, true, "get_profile.php"},
        {"GetSNUserInfo", Make<GetSNUserInfoOperation>(std::string("tok"), std::string("fb"), AccountIdentity{}, std::string("android")),
         "", {"auth_token", "sn", "auth_sn", "info"}, {"code", "uid", "muid"}, false, false, false, true, "auth.php"},
        {"LinkToSN", Make<LinkToSNOperation>(std::string("u"), std::string("tok"), std::string("fb"), AccountIdentity{}, std::string("android")),
         "", {"uid", "auth_token", "auth_sn", "sn"}, {"info", "code"}, false, false, false, true, "auth.php"},
        {"UpdateLink", Make<UpdateLinkOperation>(true, AccountIdentity{"u", "k", "m", "mk"}, std::string("android")), "",
         {"uid", "auth_key", "muid", "mauth_key", "need_profile", "sn"}, {}, false, false, false, true, "update_link.php"},
    };
}

TEST(OperationCatalogue, EveryOperationWritesItsActionMembersAndFlags) {
    NetEnvironmentFake environment;
    environment.socialNetwork = "android";
    for (const Row& row : Catalogue()) {
        SCOPED_TRACE(row.name);
        std::shared_ptr<AbstractOperation> operation = row.make();
        ASSERT_TRUE(operation->RequestObject());
        operation->RequestObject()->PrepareToSend();
        Json json = operation->RequestObject()->ToJson();
        if (!row.action.empty()) {
            EXPECT_EQ(json.value("action", std::string()), row.action);
        }
        for (const std::string& key : row.present) EXPECT_TRUE(json.contains(key)) << key << " in " << json.dump();
        for (const std::string& key : row.absent) EXPECT_FALSE(json.contains(key)) << key << " in " << json.dump();
        EXPECT_EQ(operation->NeedCheckInternet(), row.checkInternet);
        EXPECT_EQ(operation->NeedShowWindowError(), row.showWindow);
        EXPECT_TRUE(operation->NeedSendRequestOnErrorClose());
        EXPECT_EQ(operation->NeedLog(), row.log);
        EXPECT_EQ(operation->GetRequestFile(), row.file);
        EXPECT_EQ(row.make.answeredLocally, row.local);
    }
}

TEST(OperationCatalogue, WireFormsOfSpecialMembers) {
    NetEnvironmentFake environment;
    environment.socialNetwork = "vk";
    EXPECT_EQ(AddMetaPaymentOperation(MetaPaymentIds{"prod", 7}).Request()->ToJson()["data"],
              Json::parse(R"({"product_id":"prod","bank_id":7})"));
    auto cheat = std::make_shared<PassCheatRequest>();
    cheat->CheatAction = PassCheatRequest::ActionType::Active;
    EXPECT_EQ(PassCheatOperation(cheat).Request()->ToJson()["CheatAction"], 3);
    EXPECT_EQ(GetSnUidsOperation({"a"}).Request()->ToJson()["fsocnet"], "vk");
    EXPECT_EQ(GetSnUidsOperation({"a"}, "ok").Request()->ToJson()["fsocnet"], "ok");
    Json uname = UserNameOperation(std::make_shared<UserNameRequest>()).Request()->ToJson();
    EXPECT_TRUE(uname["avatar_id"].is_null());
    EXPECT_TRUE(uname["frame_id"].is_null());
    EXPECT_EQ(DailyQuestGetRewardOperation(4).Request()->ToJson()["qid"], 4);
}

TEST(OperationCatalogue, RegistrationCarriesAttributionOnlyWhenKnownAndHidesKeysInLogs) {
    NetEnvironmentFake environment;
    environment.group = 3;
    RegisterOperation::DeviceFacts device;
    device.Model = "phone";
    device.AttributionData = std::map<std::string, Json>{{"media", "x"}};
    device.AttributionId = "af1";
    RegisterOperation operation("android", std::nullopt, std::string("secret"), std::nullopt, device);
    operation.Request()->PrepareToSend();
    Json json = operation.Request()->ToJson();
    EXPECT_EQ(json["grp"], 3);
    EXPECT_EQ(json["ver"], "1.2.3");
    EXPECT_EQ(json["af"]["media"], "x");
    EXPECT_EQ(json["af_id"], "af1");
    EXPECT_EQ(json["model"], "phone");
    EXPECT_FALSE(json.contains("test")) << "no test text: left out";
    EXPECT_TRUE(operation.Request()->ToJson({.forLog = true})["fl_auth_key"].is_null());
    GetProfileOperation profile("android", "m", "key");
    EXPECT_TRUE(profile.Request()->ToJson({.forLog = true})["mauth_key"].is_null());
}

TEST(DeviceFacts, HoldTheKeysInOrderWithA24HourClockAndTheDiagonalLast) {
    Json facts = BuildDeviceFactsWithDiagonal(DeviceInfoHeadless::Instance());
    std::vector<std::string> keys;
    for (auto it = facts.begin(); it != facts.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"Time", "OperatingSystem", "OperatingSystemFamily", "SystemLanguage", "size",
                                              "Platform", "BatteryLevel", "DeviceModel", "DeviceName", "ProcessorType",
                                              "ProcessorCount", "MaxTextureSize", "SystemMemorySize", "GraphicsDeviceID",
                                              "GraphicsDeviceName", "GraphicsMemorySize", "InstallerName", "DiagonalSize"}));
    EXPECT_EQ(facts["size"], "800x600");
    EXPECT_EQ(facts["BatteryLevel"], "100");
    EXPECT_EQ(facts["DiagonalSize"], "10.42");  // 1000 px at 96 dpi
    EXPECT_EQ(FormatDeviceTime(1700000000 + 13 * 3600, false), "2023-11-15 11:13:20");
    for (auto& [key, value] : facts.items()) EXPECT_TRUE(value.is_string()) << key;
}

TEST(BackendSettings, AbsentOrZeroMembersChangeNothing) {
    BackendSettings settings;
    settings.Server = "https://old/";
    settings.TargetFrameRate = 30;
    settings.PingInterval = 9;
    settings.LogsBatch = 50;
    settings.RequestTimeout = 20;
    struct Case {
        const char* json;
        std::string server;
        int fps, ping, batch, timeout;
    };
    const Case cases[] = {
        {R"({})", "https://old/", 30, 9, 50, 20},
        {R"({"server": "", "fps": 0, "ping_int": 0})", "https://old/", 30, 9, 50, 20},
        {R"({"logs_batch": 0, "req_timeout": -5})", "https://old/", 30, 9, 50, 20},
        {R"({"server": "https://new/", "fps": 60, "ping_int": 3, "logs_batch": 10, "req_timeout": 7})", "https://new/", 60,
         3, 10, 7},
    };
    for (const Case& c : cases) {
        BackendSettings applied = settings;
        GetServerResponse response;
        ASSERT_TRUE(response.ReadJson(c.json)) << c.json;
        response.ApplyTo(applied);
        EXPECT_EQ(applied.Server, c.server) << c.json;
        EXPECT_EQ(applied.TargetFrameRate, c.fps) << c.json;
        EXPECT_EQ(applied.PingInterval, c.ping) << c.json;
        EXPECT_EQ(applied.LogsBatch, c.batch) << c.json;
        EXPECT_EQ(applied.RequestTimeout, c.timeout) << c.json;
    }
    GetServerResponse flags;
    ASSERT_TRUE(flags.ReadJson(R"({"fb_delete": "1", "wss": {"host": "h", "port": 443, "vhost": "v"}})"));
    EXPECT_TRUE(flags.NeedFbDelete);
    EXPECT_EQ(flags.wss->port, 443);
}

TEST(PaymentRequestForms, TheReceiptIsSentButNeverLogged) {
    PaymentRequest request("payment");
    request.sign = "RECEIPT-SIGN";
    request.data = "RECEIPT-DATA";
    request.transaction_id = "t1";
    const auto wire = foundation::fields::ToJson(request);
    EXPECT_EQ(wire["sign"], "RECEIPT-SIGN");
    EXPECT_EQ(wire["data"], "RECEIPT-DATA");
    const auto log = foundation::fields::ToLogJson(request);
    EXPECT_TRUE(log["sign"].is_null());
    EXPECT_TRUE(log["data"].is_null());
    EXPECT_EQ(log["transaction_id"], "t1");
}

} // namespace
} // namespace game::test
