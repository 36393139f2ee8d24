/*
 * Lists the expected wire form of the profile, item, advert and quest operations. Each row stores
 * a factory together with the action and members its request should produce, and no operation is
 * built until that factory is called. Because this happens after the function has returned,
 * whatever an argument points to must still exist then. Several operations appear twice, once with
 * empty arguments and once with filled ones, to pin down which members are optional.
 */
#include "catalogue_rows.h"

#include "game/net/operations/ItemOperations.h"
#include "game/net/operations/ProfileOperations.h"

namespace game::test::catalogue {

using foundation::fields::Json;

// Arguments are spelled with their full types because Make deduces each one, and a bare pair of
// braces has no type to deduce. The action and member names are the exact texts of the request,
// including their uneven case and abbreviations: SaveUserInfo writes Data while SaveData writes
// data. When a request gains an optional member, add it to the absent list of the empty row and to
// the present list of the filled one.
std::vector<Row> ProfileRows() {
    // Passed by value, so the factory holds its own copy and this local may end with the function.
    // The advert options are handed over by address and cannot be treated the same way.
    ServerDrop drop;
    drop.Action = "a";
    // Static: the factories keep its address and run after this function returns.
    static const AdOptions ad{.Tp = 2, .Adp_id = 5, .Stm = 7, .AdvertParams = std::nullopt};
    // There is no common rule for empty values, so check the request before copying a row. LevelUp
    // writes lvl_id for 0, but GetRating drops id for 0. GashaponWin writes an empty itemsWon and
    // drops a false isJackpot, while AdShow drops an empty reward and writes a false needInfo.
    // ItemBuy without an advert, count or drop sends only id; with them it adds count, drop, tp,
    // adp_id and stm. The local flag does not follow the names either: LocalResetMoves and
    // LocalSaveServerUserFriends have false. DailyQuestGetReward uses qid where the other quest
    // rows use id.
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
    };
}

} // namespace game::test::catalogue
