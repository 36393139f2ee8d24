/*
 * Gathers the parts of a player's profile into one record and maps each part to its JSON key. Most
 * parts are optional, so a part that was not received can be told from one that holds zero or is
 * empty, and code must test a part before using it. Describe is the one list of what is read and
 * written: a member left out of it would not take part in the JSON form. The observable members
 * are held inside the record itself, so they live exactly as long as it does.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/fields/Json.h"
#include "game/data/static/tables/Events.h"
#include "game/net/push/ServerSocketChannel.h"
#include "game/net/records/DailyServerQuests.h"
#include "game/net/records/EventIndex.h"
#include "game/net/records/ObservableValue.h"
#include "game/net/records/OptionalBoolConverter.h"
#include "game/net/records/ServerAd.h"
#include "game/net/records/ServerEventRecords.h"
#include "game/net/records/ServerItemOffers.h"
#include "game/net/records/ServerItems.h"
#include "game/net/records/ServerMaps.h"
#include "game/net/records/ServerPlayer.h"
#include "game/net/records/ServerQuests.h"
#include "game/net/records/ServerServer.h"
#include "game/net/records/ServerUnitQuests.h"
#include "game/net/records/ServerUserBank.h"
#include "game/net/records/ServerUserInfo.h"
#include "game/net/records/ServerUserUpgrades.h"

namespace game {

/// The player's segment for the ad mediation network.
struct IronSourceServerSegment {
    // These members carry the same spelling as their JSON keys, unlike those of the other records
    // here.
    std::int32_t level = 0;
    std::int64_t user_creation_data = 0;
    std::int32_t is_paying = 0;
    double iap_total = 0;

    // No field is marked OmitDefault, so zeros are not singled out for leaving out: a player at
    // level 0 who has not paid is described by the same four fields as a paying one.
    static void Describe(auto& d) {
        d.Field("level", &IronSourceServerSegment::level);
        d.Field("user_creation_data", &IronSourceServerSegment::user_creation_data);
        d.Field("is_paying", &IronSourceServerSegment::is_paying);
        d.Field("iap_total", &IronSourceServerSegment::iap_total);
    }
};
FIELDS_RECORD(IronSourceServerSegment);

/// The player's profile as the server keeps it: the wire form of "user" and "users" and
/// the on-device profile files. Records the client does not model (bank offers, shop
/// records, bank packs) are kept as the JSON the server sent.
class ServerUser {
public:
    using Json = foundation::fields::Json;

    // Three states: absent, false and true. Testing the optional alone says whether a value is
    // there, not whether it is true.
    std::optional<bool> CrashLog;                                   ///< "crash_log"
    std::optional<ServerUserInfo> Info;                             ///< "info"
    std::optional<ServerUserBank> Bank;                             ///< "bank"
    // Kept as raw JSON per string key, so the content must be parsed, and its shape checked, where
    // it is used.
    std::optional<std::map<std::string, Json>> BankPos;             ///< "bank_pos"
    std::optional<std::map<std::string, Json>> RealBankPos;         ///< "real_bank_pos"
    std::optional<ServerItems> Items;                               ///< "items"
    std::optional<ServerMaps> Maps;                                 ///< "maps"
    std::optional<ServerUserUpgrades> Upgrades;                     ///< "upgrades"
    // Holds the ServerQuests record, whose list methods return pointers into it; replacing or
    // resetting this member ends those pointers.
    std::optional<ServerQuests> Quests;                             ///< "quests"
    std::optional<DailyServerQuests> DailyQuests;                   ///< "daily_quests"
    std::optional<ServerUnitQuests> UnitQuests;                     ///< "unit_quests"
    // Keyed by number, while the two bank position maps above are keyed by string.
    std::optional<std::map<std::int32_t, Json>> Shop;               ///< "shop"
    /// "adverts": hidden in the log form.
    std::optional<std::map<std::int32_t, ServerAd>> Ads;
    std::optional<ServerUserAdvertSavedData> AdvertsData;           ///< "advert_data"
    // The values are raw JSON, so settings of different types can share one map.
    std::optional<std::map<std::string, Json>> Settings;            ///< "sett"
    std::optional<bool> Tester;                                     ///< "tester"
    std::optional<std::map<std::string, std::map<std::string, std::string>>> AdvertisingPartners;  ///< "adv_partners"
    // Two number keys lead to a list of raw JSON records. Either level may be missing, so look up
    // with find when a read must not add entries.
    std::optional<std::map<std::int32_t, std::map<std::int32_t, std::vector<Json>>>> BankPacks;  ///< "bank_packs"
    // Not optional: a profile without this key reads as 0, which cannot be told from a stored 0.
    std::int64_t RegisterTime = 0;                                  ///< "reg_tm": seconds
    std::optional<std::string> RegisterVersion;                     ///< "reg_ver"
    std::optional<std::map<std::string, ServerSocketChannel>> SocketChannels;  ///< "channels"
    std::optional<ServerLeaguesInfo> Leagues;                       ///< "league"
    // Closes a loop of types, since ServerServer can itself hold a replacement ServerUser. It does
    // so through CopyPtr with only a forward declaration; a plain member there would need a
    // complete type and make the two records contain each other without end.
    std::optional<ServerServer> RemoteData;                         ///< "server"
    /// "win": window type -> (window id, time in seconds) of its last opening.
    std::optional<std::map<std::string, std::pair<std::int32_t, std::int64_t>>> OppenedWindows;
    // A second map with string keys and one number per key; unlike "win" above it carries no
    // window id.
    std::optional<std::map<std::string, std::int64_t>> OppenedWindowsTimes;  ///< "win_m"
    std::int64_t LastActionTime = 0;                                ///< "last_action_tm"
    std::optional<bool> ShowRateUsOnNextWin;                        ///< "rate_us"
    std::optional<std::map<std::string, std::int32_t>> DropProbabilities;  ///< "drop_probs"
    std::optional<std::int32_t> Level;                              ///< "level"
    // One record for the player's own character, while the two lists below hold one record per bot
    // in the same type.
    std::optional<ServerPlayer> Player;                             ///< "player"
    // An absent list and an empty list are different states; check for the list before looping
    // over it.
    std::optional<std::vector<ServerPlayer>> Catchers;              ///< "catchers"
    std::optional<std::vector<ServerPlayer>> Delivers;              ///< "delivers"
    std::optional<ServerItemOffers> ItemOffers;                     ///< "item_offers"
    bool ToxicZoneEntered = false;                                  ///< "toxic_zone_entered"
    // An observable rather than a plain number, so a change must go through the value's own setter
    // for followers to hear of it.
    ObservableValue<std::int32_t> ToxicLevel;                       ///< "toxic_level"
    /// "toxic_zone_timer": end of the gate timer in seconds; -1 when none runs.
    std::int64_t ToxicZoneTimer = 0;
    ObservableValue<bool> ToxicZoneRevealed;                        ///< "toxic_zone_revealed"
    // Held by value, so an index object is there even when the profile names no event.
    EventIndex CurrentEventIndex;                                   ///< "current_event_id"
    std::int32_t CurrentEventStage = 0;                             ///< "current_event_stage"
    std::int32_t EventVaultLevel = 0;                               ///< "event_vault_level"
    bool EventVaultInfoShowed = false;                              ///< "event_vault_info_showed"
    float EventVaultInitItemsAmount = 0;                            ///< "event_vault_init_items_amount"
    EventIndex PreviousEventIndex;                                  ///< "previous_event_index"
    // The type is written with its namespace because the member has the same name, which would
    // otherwise clash with it inside the class.
    std::optional<game::EventLeaderboardStage> EventLeaderboardStage;  ///< "event_leaderboard_stage"
    std::optional<IronSourceServerSegment> IronSourceSegment;       ///< "iron_source"

    /// A record holding only an info with the given identity.
    static ServerUser OfUserData(const std::string& uid, const std::string& firstName, const std::string& lastName);

    /// A gate timer of 0 has run out already but still counts.
    bool IsToxicTimerActive() const { return ToxicZoneTimer >= 0; }

    // The keys are the stored format: renaming one here would leave the value unread in profiles
    // already written under the old key, while the C++ member can be renamed freely. A new member
    // needs its own line here.
    static void Describe(auto& d) {
        d.Field("crash_log", &ServerUser::CrashLog).OmitDefault();
        d.Field("info", &ServerUser::Info).OmitDefault();
        d.Field("bank", &ServerUser::Bank).OmitDefault();
        d.Field("bank_pos", &ServerUser::BankPos).OmitDefault();
        d.Field("real_bank_pos", &ServerUser::RealBankPos).OmitDefault();
        d.Field("items", &ServerUser::Items).OmitDefault();
        d.Field("maps", &ServerUser::Maps).OmitDefault();
        d.Field("upgrades", &ServerUser::Upgrades).OmitDefault();
        d.Field("quests", &ServerUser::Quests).OmitDefault();
        d.Field("daily_quests", &ServerUser::DailyQuests).OmitDefault();
        d.Field("unit_quests", &ServerUser::UnitQuests).OmitDefault();
        d.Field("shop", &ServerUser::Shop).OmitDefault();
        // The mark concerns the log form only; adverts still belong to the normal JSON form.
        d.Field("adverts", &ServerUser::Ads).OmitDefault().HiddenInLogs();
        d.Field("advert_data", &ServerUser::AdvertsData).OmitDefault();
        d.Field("sett", &ServerUser::Settings).OmitDefault();
        // This flag passes through its own converter, while the other optional flags, "crash_log"
        // and "rate_us", use the default handling. Keep the converter when changing this line, or
        // the accepted form of "tester" changes.
        d.Field("tester", &ServerUser::Tester, OptionalBoolConverter{}).OmitDefault();
        d.Field("adv_partners", &ServerUser::AdvertisingPartners).OmitDefault();
        d.Field("bank_packs", &ServerUser::BankPacks).OmitDefault();
        d.Field("reg_tm", &ServerUser::RegisterTime).OmitDefault();
        d.Field("reg_ver", &ServerUser::RegisterVersion).OmitDefault();
        d.Field("channels", &ServerUser::SocketChannels).OmitDefault();
        d.Field("league", &ServerUser::Leagues).OmitDefault();
        // The server data is nested in the profile here, and its own "profile" key may in turn
        // hold another whole user.
        d.Field("server", &ServerUser::RemoteData).OmitDefault();
        d.Field("win", &ServerUser::OppenedWindows).OmitDefault();
        d.Field("win_m", &ServerUser::OppenedWindowsTimes).OmitDefault();
        d.Field("last_action_tm", &ServerUser::LastActionTime).OmitDefault();
        d.Field("rate_us", &ServerUser::ShowRateUsOnNextWin).OmitDefault();
        d.Field("drop_probs", &ServerUser::DropProbabilities).OmitDefault();
        d.Field("level", &ServerUser::Level).OmitDefault();
        d.Field("player", &ServerUser::Player).OmitDefault();
        d.Field("catchers", &ServerUser::Catchers).OmitDefault();
        d.Field("delivers", &ServerUser::Delivers).OmitDefault();
        d.Field("item_offers", &ServerUser::ItemOffers).OmitDefault();
        d.Field("toxic_zone_entered", &ServerUser::ToxicZoneEntered).OmitDefault();
        // The observable is handed to the description itself, with no separate plain copy of the
        // number to keep in step.
        d.Field("toxic_level", &ServerUser::ToxicLevel).OmitDefault();
        d.Field("toxic_zone_timer", &ServerUser::ToxicZoneTimer).OmitDefault();
        d.Field("toxic_zone_revealed", &ServerUser::ToxicZoneRevealed).OmitDefault();
        d.Field("current_event_id", &ServerUser::CurrentEventIndex).OmitDefault();
        d.Field("current_event_stage", &ServerUser::CurrentEventStage).OmitDefault();
        d.Field("event_vault_level", &ServerUser::EventVaultLevel).OmitDefault();
        d.Field("event_vault_info_showed", &ServerUser::EventVaultInfoShowed).OmitDefault();
        d.Field("event_vault_init_items_amount", &ServerUser::EventVaultInitItemsAmount).OmitDefault();
        d.Field("previous_event_index", &ServerUser::PreviousEventIndex).OmitDefault();
        d.Field("event_leaderboard_stage", &ServerUser::EventLeaderboardStage).OmitDefault();
        // The one field of this record without OmitDefault.
        d.Field("iron_source", &ServerUser::IronSourceSegment);
    }
};
FIELDS_RECORD(ServerUser);

} // namespace game
