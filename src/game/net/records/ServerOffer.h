/*
 * Declares the records that hold the state of the offers, one struct per kind, and maps their
 * members to JSON keys. A kind derives from ServerOffer, and its Describe first calls the base's,
 * then adds its own keys; parts such as thresholds and choices are separate records without the
 * base. Describe is a template over the visitor, so one list of fields can serve reading and
 * writing. The records are plain data: the one rule they carry is Enabled, which compares the end
 * time with the game clock.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "game/data/items/ItemCount.h"
#include "game/data/items/ItemCountFormula.h"
#include "game/net/records/WholeNumberConverter.h"

namespace game {

/// The state of one offer as the server keeps it; the base of every kind. The client keeps
/// states as JSON and reads them into the kind's record when needed.
struct ServerOffer {
    // No member of this base is virtual, so a record has to be held as its own kind: copying one
    // into a ServerOffer keeps these common fields and drops the rest.
    std::optional<std::int32_t> Id;          ///< "id"
    std::string Type;                        ///< "type": the offer's kind
    /// "tm": end of the offer, server-clock seconds (a double: a float has 128 s steps now).
    std::optional<double> TimeEnd;
    // Enabled does not read this; TimeEnd alone decides whether the offer runs.
    std::optional<std::int32_t> Ttl;         ///< "ttl"
    // 64 bits leave room for Unix seconds beyond 2147483647, where an int32 ends, and for stamps
    // in milliseconds.
    std::optional<std::int64_t> Stm;         ///< "stm": start stamp
    std::optional<std::int32_t> LevelNeed;   ///< "slevel"
    std::optional<std::string> TranslKey;    ///< "transl"
    bool NeedReset = false;                  ///< "reset": the player's offer is made again
    std::optional<ItemCount> StartReward;    ///< "init_reward"
    // Being optional, it tells a missing flag from an explicit false; testing the optional itself
    // asks for presence, not for the value.
    std::optional<bool> Inited;              ///< "init"

    /// Present and later than the game clock now.
    bool Enabled() const;

    static void Describe(auto& d) {
        d.Field("id", &ServerOffer::Id).OmitDefault();
        d.Field("type", &ServerOffer::Type).OmitDefault();
        // The converter goes with the double: a whole end time is to appear as 1700000001, not as
        // 1700000001.0.
        d.Field("tm", &ServerOffer::TimeEnd, WholeNumberConverter{}).OmitDefault();
        d.Field("ttl", &ServerOffer::Ttl).OmitDefault();
        d.Field("stm", &ServerOffer::Stm).OmitDefault();
        d.Field("slevel", &ServerOffer::LevelNeed).OmitDefault();
        d.Field("transl", &ServerOffer::TranslKey).OmitDefault();
        d.Field("reset", &ServerOffer::NeedReset).OmitDefault();
        d.Field("init_reward", &ServerOffer::StartReward).OmitDefault();
        d.Field("init", &ServerOffer::Inited).OmitDefault();
    }
};
// Pairs with FIELDS_RECORD_DEFINE in ServerOffer.cpp; a new record needs a line in both places.
FIELDS_RECORD(ServerOffer);

/// Kind "noads".
struct ServerOfferNoAds : ServerOffer {
    std::optional<std::int32_t> BankPosition;  ///< "pos": the bank item offered

    static void Describe(auto& d) {
        // This Describe hides the base's, so the base has to be called by name. Without the call
        // the common keys, such as id, type and tm, would drop out of this kind's JSON.
        ServerOffer::Describe(d);
        d.Field("pos", &ServerOfferNoAds::BankPosition).OmitDefault();
    }
};
FIELDS_RECORD(ServerOfferNoAds);

/// One choice of a choose offer.
struct ServerOfferChooseTotem {
    // A choice has no end time or id of its own; those belong to the offer that lists it. The same
    // key in ServerOfferChoose sits one level up and is a separate value.
    std::optional<std::int32_t> BankPosition;  ///< "pos"
    // These are formulas, unlike the item lists of the other kinds here, which hold ItemCount.
    std::vector<ItemCountFormula> Items;       ///< "items"

    static void Describe(auto& d) {
        d.Field("pos", &ServerOfferChooseTotem::BankPosition).OmitDefault();
        d.Field("items", &ServerOfferChooseTotem::Items).OmitDefault();
    }
};
FIELDS_RECORD(ServerOfferChooseTotem);

/// Kind "choose".
struct ServerOfferChoose : ServerOffer {
    std::optional<std::int32_t> BankPosition;    ///< "pos": the pack of the main button
    std::string Sale;                            ///< "sale"
    // An empty value means no limit was given, which is not the same as 0 purchases left, so check
    // for presence before comparing.
    std::optional<std::int32_t> BuyLimit;        ///< "buy_limit": purchases left
    // Choices carry no id, so the place in this list is what tells two with equal content apart;
    // keep the order.
    std::vector<ServerOfferChooseTotem> Offers;  ///< "offers"

    static void Describe(auto& d) {
        ServerOffer::Describe(d);
        d.Field("pos", &ServerOfferChoose::BankPosition).OmitDefault();
        d.Field("sale", &ServerOfferChoose::Sale).OmitDefault();
        d.Field("buy_limit", &ServerOfferChoose::BuyLimit).OmitDefault();
        d.Field("offers", &ServerOfferChoose::Offers).OmitDefault();
    }
};
FIELDS_RECORD(ServerOfferChoose);

/// Kind "one_time".
struct ServerOfferOneTime : ServerOffer {
    std::optional<std::int32_t> BankPosition;     ///< "pos"
    std::optional<std::int32_t> BankPositionOld;  ///< "old_pos"
    std::string Sale;                             ///< "sale"
    std::vector<ItemCount> Items;                 ///< "items"
    std::optional<std::int32_t> BuyLimit;         ///< "buy_limit"
    std::optional<std::int32_t> PreBoostFilter;   ///< "pre_boost"
    // The key does not follow the member's name, so search for the key when tracing this value in
    // JSON.
    std::optional<std::int32_t> CollectionsFilter;  ///< "col_boost"
    std::optional<std::int32_t> MoneyLimit;       ///< "money_limit"
    // Enabled does not look at this flag: an offer with Closed true and TimeEnd still ahead counts
    // as enabled there.
    std::optional<bool> Closed;                   ///< "closed"

    static void Describe(auto& d) {
        ServerOffer::Describe(d);
        d.Field("pos", &ServerOfferOneTime::BankPosition).OmitDefault();
        d.Field("old_pos", &ServerOfferOneTime::BankPositionOld).OmitDefault();
        d.Field("sale", &ServerOfferOneTime::Sale).OmitDefault();
        d.Field("items", &ServerOfferOneTime::Items).OmitDefault();
        d.Field("buy_limit", &ServerOfferOneTime::BuyLimit).OmitDefault();
        d.Field("pre_boost", &ServerOfferOneTime::PreBoostFilter).OmitDefault();
        d.Field("col_boost", &ServerOfferOneTime::CollectionsFilter).OmitDefault();
        d.Field("money_limit", &ServerOfferOneTime::MoneyLimit).OmitDefault();
        d.Field("closed", &ServerOfferOneTime::Closed).OmitDefault();
    }
};
FIELDS_RECORD(ServerOfferOneTime);

// Shares its five own keys with ServerOfferOneTime but no code, so a change to the meaning of one
// of them has to be made in both structs.
struct ServerOfferStarterKit : ServerOffer {
    std::optional<std::int32_t> BankPosition;     ///< "pos"
    std::optional<std::int32_t> BankPositionOld;  ///< "old_pos"
    std::string Sale;                             ///< "sale"
    std::vector<ItemCount> Items;                 ///< "items"
    std::optional<std::int32_t> BuyLimit;         ///< "buy_limit"

    static void Describe(auto& d) {
        ServerOffer::Describe(d);
        d.Field("pos", &ServerOfferStarterKit::BankPosition).OmitDefault();
        d.Field("old_pos", &ServerOfferStarterKit::BankPositionOld).OmitDefault();
        d.Field("sale", &ServerOfferStarterKit::Sale).OmitDefault();
        d.Field("items", &ServerOfferStarterKit::Items).OmitDefault();
        d.Field("buy_limit", &ServerOfferStarterKit::BuyLimit).OmitDefault();
    }
};
FIELDS_RECORD(ServerOfferStarterKit);

// Has a bank position and items but no sale text, old position or purchase limit, unlike the
// starter kit.
struct ServerOfferCaribbean : ServerOffer {
    std::optional<std::int32_t> BankPosition;  ///< "pos"
    std::vector<ItemCount> Items;              ///< "items"

    static void Describe(auto& d) {
        ServerOffer::Describe(d);
        d.Field("pos", &ServerOfferCaribbean::BankPosition).OmitDefault();
        d.Field("items", &ServerOfferCaribbean::Items).OmitDefault();
    }
};
FIELDS_RECORD(ServerOfferCaribbean);

struct ServerOfferCollect : ServerOffer {
    // One step of the collect offer, holding both what it asks for and gives and whether it was
    // taken, so replacing a step also replaces the player's progress on it.
    struct CollectThresholdData {
        // Single amount, next to the map under the similar key "needs". Both can be present at
        // once, and the record itself does not choose between them.
        std::optional<std::int32_t> Need;              ///< "need"
        std::map<std::int32_t, std::int32_t> Needs;    ///< "needs"
        std::vector<ItemCount> Reward;                 ///< "reward"
        // A flag here, although the same short key holds a time in ServerMapObject and
        // ServerSpawner.
        std::optional<bool> IsTaken;                   ///< "t"
        std::optional<std::int32_t> ChoosedPayCount;   ///< "pay"

        static void Describe(auto& d) {
            d.Field("need", &CollectThresholdData::Need).OmitDefault();
            d.Field("needs", &CollectThresholdData::Needs).OmitDefault();
            d.Field("reward", &CollectThresholdData::Reward).OmitDefault();
            d.Field("t", &CollectThresholdData::IsTaken).OmitDefault();
            d.Field("pay", &CollectThresholdData::ChoosedPayCount).OmitDefault();
        }
    };

    // A std::map, so iteration runs in ascending key order whatever the order in the JSON.
    std::map<std::int32_t, CollectThresholdData> Thresholds;  ///< "thrs"
    std::optional<std::int32_t> Count;                        ///< "c"
    std::optional<std::int32_t> TargetChipId;                 ///< "target_chip"
    std::string Skin;                                         ///< "skin"

    static void Describe(auto& d) {
        ServerOffer::Describe(d);
        d.Field("thrs", &ServerOfferCollect::Thresholds).OmitDefault();
        d.Field("c", &ServerOfferCollect::Count).OmitDefault();
        d.Field("target_chip", &ServerOfferCollect::TargetChipId).OmitDefault();
        d.Field("skin", &ServerOfferCollect::Skin).OmitDefault();
    }
};
// Declared ahead of the offer whose map contains it, as is done for the other element records in
// this header.
FIELDS_RECORD(ServerOfferCollect::CollectThresholdData);
FIELDS_RECORD(ServerOfferCollect);

// Not a ServerOffer itself: it has no end time and no Enabled, so whether it runs is read from the
// ServerOfferFirstAid around it.
struct ServerOfferFirstAidTopOffer {
    std::optional<std::int32_t> BankPosition;     ///< "pos"
    std::optional<std::int32_t> BankPositionOld;  ///< "old_pos"
    std::string Sale;                             ///< "sale"
    std::vector<ItemCount> Items;                 ///< "items"
    std::optional<std::int32_t> BuyLimit;         ///< "buy_limit"
    std::string BonusKey;                         ///< "bonus_key"
    // A number, while the base's "type" is a string. The two keys do not meet, because this record
    // is nested under "data".
    std::int32_t Type = 0;                        ///< "type"
    std::optional<std::int32_t> StartTime;        ///< "tm_limit"

    static void Describe(auto& d) {
        d.Field("pos", &ServerOfferFirstAidTopOffer::BankPosition).OmitDefault();
        d.Field("old_pos", &ServerOfferFirstAidTopOffer::BankPositionOld).OmitDefault();
        d.Field("sale", &ServerOfferFirstAidTopOffer::Sale).OmitDefault();
        d.Field("items", &ServerOfferFirstAidTopOffer::Items).OmitDefault();
        d.Field("buy_limit", &ServerOfferFirstAidTopOffer::BuyLimit).OmitDefault();
        d.Field("bonus_key", &ServerOfferFirstAidTopOffer::BonusKey).OmitDefault();
        d.Field("type", &ServerOfferFirstAidTopOffer::Type).OmitDefault();
        d.Field("tm_limit", &ServerOfferFirstAidTopOffer::StartTime).OmitDefault();
    }
};
FIELDS_RECORD(ServerOfferFirstAidTopOffer);

struct ServerOfferFirstAid : ServerOffer {
    std::map<std::int32_t, ServerOfferFirstAidTopOffer> TopOffers;  ///< "data"
    // Together with ItemsSmall this forms a second pack outside TopOffers; the 2 in both keys
    // keeps them apart from the "pos" and "items" inside each top offer.
    std::optional<std::int32_t> BankPositionSmall;                  ///< "pos2"
    std::vector<ItemCount> ItemsSmall;                              ///< "items2"

    static void Describe(auto& d) {
        ServerOffer::Describe(d);
        d.Field("data", &ServerOfferFirstAid::TopOffers).OmitDefault();
        d.Field("pos2", &ServerOfferFirstAid::BankPositionSmall).OmitDefault();
        d.Field("items2", &ServerOfferFirstAid::ItemsSmall).OmitDefault();
    }
};
FIELDS_RECORD(ServerOfferFirstAid);

struct ServerOfferInviteFriends : ServerOffer {
    std::vector<ItemCount> Reward;              ///< "rits"
    std::vector<ItemCount> FriendReward;        ///< "fits"
    std::optional<std::int32_t> Need;           ///< "need"
    std::optional<std::int32_t> Progress;       ///< "prg"
    std::optional<std::int32_t> PNeed;          ///< "pneed"
    std::vector<std::string> NewFriendsUids;    ///< "new_friends"
    std::optional<bool> HideNoAds;              ///< "hide_noads"

    static void Describe(auto& d) {
        ServerOffer::Describe(d);
        // Without OmitDefault an empty list is still written, so a fresh record carries "rits":[]
        // where most kinds would leave the key out.
        d.Field("rits", &ServerOfferInviteFriends::Reward);
        d.Field("fits", &ServerOfferInviteFriends::FriendReward);
        // WriteNull puts an empty optional out as null instead of dropping the key, so "need",
        // "prg", "pneed" and "hide_noads" are present even when unset.
        d.Field("need", &ServerOfferInviteFriends::Need).WriteNull();
        d.Field("prg", &ServerOfferInviteFriends::Progress).WriteNull();
        d.Field("pneed", &ServerOfferInviteFriends::PNeed).WriteNull();
        d.Field("new_friends", &ServerOfferInviteFriends::NewFriendsUids);
        d.Field("hide_noads", &ServerOfferInviteFriends::HideNoAds).WriteNull();
    }
};
FIELDS_RECORD(ServerOfferInviteFriends);

/// Which member of a ladder threshold is meant.
enum class LadderBankPositionType : std::int32_t { drop = 0, pos = 1, items = 2, undefined = 3 };

// Any mix of the three members can be set, and the record does not say which one counts.
// LadderBankPositionType names them by number: drop 0, pos 1, items 2.
struct ServerOfferLadderThreshold {
    std::vector<ItemCount> Items;     ///< "items"
    std::optional<std::int32_t> Pos;  ///< "pos"
    std::optional<std::int32_t> Drop; ///< "drop"

    static void Describe(auto& d) {
        d.Field("items", &ServerOfferLadderThreshold::Items).OmitDefault();
        d.Field("pos", &ServerOfferLadderThreshold::Pos).OmitDefault();
        d.Field("drop", &ServerOfferLadderThreshold::Drop).OmitDefault();
    }
};
FIELDS_RECORD(ServerOfferLadderThreshold);

struct ServerOfferLadder : ServerOffer {
    std::map<std::int32_t, ServerOfferLadderThreshold> Thresholds;  ///< "th"
    std::optional<std::int32_t> ReturnIndex;                        ///< "return_idx"
    // The key must match the JSON letter for letter, so keep this spelling; with another one the
    // stored value would not be found.
    std::optional<std::int32_t> LastBuyThresholdId;                 ///< "availible_item_id"
    std::string Skin;                                               ///< "skin"

    static void Describe(auto& d) {
        ServerOffer::Describe(d);
        d.Field("th", &ServerOfferLadder::Thresholds).OmitDefault();
        d.Field("return_idx", &ServerOfferLadder::ReturnIndex).OmitDefault();
        d.Field("availible_item_id", &ServerOfferLadder::LastBuyThresholdId).OmitDefault();
        d.Field("skin", &ServerOfferLadder::Skin).OmitDefault();
    }
};
FIELDS_RECORD(ServerOfferLadder);

struct ServerOfferMoneyBox : ServerOffer {
    // Wraps one count in an object. It serves both as the type of Thresholds and as the base of
    // Task.
    struct CountData {
        std::optional<std::int32_t> Count;  ///< "cnt"

        static void Describe(auto& d) { d.Field("cnt", &CountData::Count).WriteNull(); }
    };
    // Adds no field and inherits Describe, so a task's JSON has the single key "cnt". A field
    // added here would need its own Describe to reach the JSON.
    struct Task : CountData {};

    std::optional<std::int32_t> Count;         ///< "cnt"
    std::optional<bool> NeedShow;              ///< "show"
    std::optional<std::int32_t> BankPosition;  ///< "pos"
    std::optional<std::int32_t> Item;          ///< "item"
    // A single object despite the plural name, not a map as in the collect and ladder offers: a
    // count of 5 reads as "th":{"cnt":5}.
    std::optional<CountData> Thresholds;       ///< "th"
    // Two kinds of nothing are possible: no map at all, or a map without tasks. Check the optional
    // before looking into it.
    std::optional<std::map<std::int32_t, Task>> Tasks;  ///< "tsk"

    static void Describe(auto& d) {
        ServerOffer::Describe(d);
        d.Field("cnt", &ServerOfferMoneyBox::Count).OmitDefault();
        d.Field("show", &ServerOfferMoneyBox::NeedShow).OmitDefault();
        // From here on unset values are written as null, while the count and the show flag above
        // are left out at their defaults.
        d.Field("pos", &ServerOfferMoneyBox::BankPosition).WriteNull();
        d.Field("item", &ServerOfferMoneyBox::Item).WriteNull();
        d.Field("th", &ServerOfferMoneyBox::Thresholds).WriteNull();
        d.Field("tsk", &ServerOfferMoneyBox::Tasks).WriteNull();
    }
};
FIELDS_RECORD(ServerOfferMoneyBox::CountData);
FIELDS_RECORD(ServerOfferMoneyBox);

} // namespace game
