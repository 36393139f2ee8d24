/*
 * Defines the messages for buying and using items, reporting adverts and claiming rewards, as
 * pairs of a request record and an operation that carries it. A record hands its action name to
 * its base and lists its wire keys in Describe, which runs the base's Describe first so that the
 * shared fields come along. An operation turns plain constructor arguments into a filled request,
 * as the quest operations do inline through SetRequestObject. Each FIELDS_RECORD here is matched
 * by a FIELDS_RECORD_DEFINE in ItemOperationsJson.cpp, so a new record needs a line in both
 * places. Actions without arguments skip the record and give just a name to ApiActionOperation.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "game/data/items/ItemCount.h"
#include "game/net/Operation.h"
#include "game/net/operations/ProfileOperations.h"

// Item, bank, advert, reward and quest operations of the API endpoint.
namespace game {

// The record passes its own type to RequestRecord because Describe is a static template and cannot
// be virtual; naming the derived type is what lets a base refer to it.
struct ItemBuyRequest : RequestRecord<ItemBuyRequest, BaseApiRequest> {
    std::int32_t id = 0;               ///< "id": the shop item
    // Empty and 0 are different values: no count given, against a count of zero. The default is
    // the empty one, so OmitDefault on this key concerns std::nullopt and not 0.
    std::optional<std::int32_t> count; ///< "count"
    bool drop = false;                 ///< "drop"
    ItemBuyRequest() : RequestRecord("itembuy") {}
    // Taking auto& makes this a template, so one field list serves whatever descriptor is passed
    // as d. The keys are literals separate from the member names: renaming a member leaves the
    // wire format alone, while editing a literal changes it.
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("id", &ItemBuyRequest::id);
        d.Field("count", &ItemBuyRequest::count).OmitDefault();
        d.Field("drop", &ItemBuyRequest::drop).OmitDefault();
    }
};
FIELDS_RECORD(ItemBuyRequest);
/// Buys a shop item, with or without a watched advert.
class ItemBuyOperation : public BaseApiOperation<ItemBuyRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    // The optional arguments are positional, so asking for drop means spelling out those before
    // it: ItemBuyOperation(7, nullptr, std::nullopt, true). With ItemBuyOperation(7) the
    // constructor sees a null adOptions, an empty count and drop as false.
    ItemBuyOperation(std::int32_t shopItemId, const AdOptions* adOptions = nullptr,
                     std::optional<std::int32_t> count = std::nullopt, bool drop = false);
};

struct ItemUseRequest : RequestRecord<ItemUseRequest, BaseApiRequest> {
    std::int32_t id = 0;  ///< "id"
    // A float, unlike the whole-number count of ItemBuyRequest, so fractional amounts fit; in
    // exchange, whole numbers are exact without gaps only up to 16777216.
    float cnt = 0;        ///< "cnt"
    ItemUseRequest() : RequestRecord("itemuse") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("id", &ItemUseRequest::id);
        d.Field("cnt", &ItemUseRequest::cnt);
    }
};
FIELDS_RECORD(ItemUseRequest);
class ItemUseOperation : public BaseApiOperation<ItemUseRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    ItemUseOperation(std::int32_t itemId, float count);
};

struct BankItemBuyRequest : RequestRecord<BankItemBuyRequest, BaseApiRequest> {
    // Held as raw JSON, so this header does not fix its shape: the layout of the record is decided
    // by whoever builds the value, not by a Describe here.
    foundation::fields::Json BankItem;  ///< "BankItem": the player's bank item record
    BankItemBuyRequest() : RequestRecord("buy_bank_save") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("BankItem", &BankItemBuyRequest::BankItem);
    }
};
FIELDS_RECORD(BankItemBuyRequest);
class BankItemBuyOperation : public BaseApiOperation<BankItemBuyRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    // Explicit, so that a bare JSON value cannot turn into a purchase operation by implicit
    // conversion.
    explicit BankItemBuyOperation(foundation::fields::Json bankItem);
};

struct BuyBankItemPackWithAdRequest : RequestRecord<BuyBankItemPackWithAdRequest, BaseApiRequest> {
    std::int32_t packId = 0;  ///< "packId"
    BuyBankItemPackWithAdRequest() : RequestRecord("buy_bank_pack_advert") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("packId", &BuyBankItemPackWithAdRequest::packId);
    }
};
FIELDS_RECORD(BuyBankItemPackWithAdRequest);
class BuyBankItemPackWithAdOperation : public BaseApiOperation<BuyBankItemPackWithAdRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    explicit BuyBankItemPackWithAdOperation(std::int32_t packId);
};

struct AdShowRequest : RequestRecord<AdShowRequest, BaseApiRequest> {
    std::int32_t adPoint = 0;       ///< "adPoint"
    std::int32_t adPointChild = 0;  ///< "adPointChild"
    std::string partner;            ///< "partner": ad network name
    // Of the five advert keys this is the one marked OmitDefault; its default is the empty list,
    // which means an advert without a reward.
    std::vector<ItemCount> reward;  ///< "reward"
    bool needInfo = false;          ///< "needInfo"
    AdShowRequest() : RequestRecord("adshow") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("adPoint", &AdShowRequest::adPoint);
        d.Field("adPointChild", &AdShowRequest::adPointChild);
        d.Field("partner", &AdShowRequest::partner);
        d.Field("reward", &AdShowRequest::reward).OmitDefault();
        d.Field("needInfo", &AdShowRequest::needInfo);
    }
};
FIELDS_RECORD(AdShowRequest);
// Adds no fields, hence no Describe and no FIELDS_RECORD. Once a field is added it needs both,
// plus a define line in ItemOperationsJson.cpp.
struct AdShowResponse : ResponseRecord<AdShowResponse, BaseApiResponse> {};
/// Reports a watched advert and its rewards; the advert parameters go into "ad_params".
class AdShowOperation : public BaseApiOperation<AdShowRequest, AdShowResponse> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    // An absent advertParams and an empty map are distinct inputs. AdShowRequest has no member for
    // them, so they do not pass through the field list above. The strings and the list are taken
    // by value, which lets a caller move them in.
    AdShowOperation(std::int32_t adPoint, std::int32_t adPointChild, std::string partner, std::vector<ItemCount> rewards,
                    bool needInfo, std::optional<std::map<std::string, foundation::fields::Json>> advertParams);
};

// Repeats the placement and partner fields of AdShowRequest without sharing a struct, so a change
// to the spelling of those keys has to be made in both records.
struct AdBannerPaidRequest : RequestRecord<AdBannerPaidRequest, BaseApiRequest> {
    std::int32_t adPoint = 0;       ///< "adPoint"
    std::int32_t adPointChild = 0;  ///< "adPointChild"
    std::string partner;            ///< "partner"
    AdBannerPaidRequest() : RequestRecord("ad_paid") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("adPoint", &AdBannerPaidRequest::adPoint);
        d.Field("adPointChild", &AdBannerPaidRequest::adPointChild);
        d.Field("partner", &AdBannerPaidRequest::partner);
    }
};
FIELDS_RECORD(AdBannerPaidRequest);
struct AdBannerPaidResponse : ResponseRecord<AdBannerPaidResponse, BaseApiResponse> {};
class AdBannerPaidOperation : public BaseApiOperation<AdBannerPaidRequest, AdBannerPaidResponse> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    AdBannerPaidOperation(std::int32_t adPoint, std::int32_t adPointChild, std::string partner,
                          std::optional<std::map<std::string, foundation::fields::Json>> advertParams);
};

struct TimeRewardGetChestRequest : RequestRecord<TimeRewardGetChestRequest, BaseApiRequest> {
    // Chest ids are text, while the shop, quest and rating ids in this header are 32-bit integers.
    std::string id;  ///< "id": chest id
    TimeRewardGetChestRequest() : RequestRecord("time_rwrd_get") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("id", &TimeRewardGetChestRequest::id);
    }
};
FIELDS_RECORD(TimeRewardGetChestRequest);
class TimeRewardGetChestOperation : public BaseApiOperation<TimeRewardGetChestRequest> {
public:
    // The flag is a compile-time constant of the class, so it is the same for every instance and
    // cannot be switched per request.
    static constexpr bool ANSWERED_LOCALLY = false;
    explicit TimeRewardGetChestOperation(std::string chestId);
};

struct UpdateReturnRewardResponse : ResponseRecord<UpdateReturnRewardResponse, BaseApiResponse> {
    std::int32_t rs = 0;                               ///< "rs"
    // Optional around a vector keeps two replies apart: an empty optional means no list at all, an
    // empty vector means a list with nothing in it. Test the optional before reading the items.
    std::optional<std::vector<ItemCount>> rewardAdded; ///< "rewardAdded"
    static void Describe(auto& d) {
        BaseApiResponse::Describe(d);
        d.Field("rs", &UpdateReturnRewardResponse::rs);
        d.Field("rewardAdded", &UpdateReturnRewardResponse::rewardAdded);
    }
};
FIELDS_RECORD(UpdateReturnRewardResponse);
/// Action "return_reward_update".
class UpdateReturnRewardOperation : public ApiActionOperation<false, true, UpdateReturnRewardResponse> {
public:
    // There is no request record for this action: the name is the only constructor argument, and
    // the reply type comes in through the third template argument.
    UpdateReturnRewardOperation() : ApiActionOperation("return_reward_update") {}
};

struct GashaponWinRequest : RequestRecord<GashaponWinRequest, BaseApiRequest> {
    bool isJackpot = false;           ///< "isJackpot"
    std::vector<ItemCount> itemsWon;  ///< "itemsWon"
    GashaponWinRequest() : RequestRecord("gashapon_end") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        // Only the jackpot flag is marked OmitDefault, with false as its default; the list of
        // winnings is not marked, even when it is empty.
        d.Field("isJackpot", &GashaponWinRequest::isJackpot).OmitDefault();
        d.Field("itemsWon", &GashaponWinRequest::itemsWon);
    }
};
FIELDS_RECORD(GashaponWinRequest);
struct GashaponWinResponse : ResponseRecord<GashaponWinResponse, BaseApiResponse> {
    std::int32_t rs = 0;  ///< "rs"
    static void Describe(auto& d) {
        BaseApiResponse::Describe(d);
        d.Field("rs", &GashaponWinResponse::rs);
    }
};
FIELDS_RECORD(GashaponWinResponse);
class GashaponWinOperation : public BaseApiOperation<GashaponWinRequest, GashaponWinResponse> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    GashaponWinOperation(bool isJackpot, std::vector<ItemCount> itemsWon);
};

struct GetRatingRequest : RequestRecord<GetRatingRequest, BaseApiRequest> {
    std::int32_t id = 0;  ///< "id": rating id
    GetRatingRequest() : RequestRecord("getrating") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        // Rating id 0 equals the member's default, so it is the one id that OmitDefault applies
        // to; an id such as 5 is not affected.
        d.Field("id", &GetRatingRequest::id).OmitDefault();
    }
};
FIELDS_RECORD(GetRatingRequest);
class GetRatingOperation : public BaseApiOperation<GetRatingRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    explicit GetRatingOperation(std::int32_t ratingId);
};

struct QuestRequest : RequestRecord<QuestRequest, BaseApiRequest> {
    std::int32_t id = 0;  ///< "id": quest id
    // Declaring this constructor removes the implicit default one, so a QuestRequest cannot be
    // made without an action and an id. The action is a parameter because starting and ending a
    // quest share this record.
    QuestRequest(std::string action, std::int32_t questId) : RequestRecord(std::move(action)), id(questId) {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("id", &QuestRequest::id);
    }
};
FIELDS_RECORD(QuestRequest);
class QuestInitOperation : public BaseApiOperation<QuestRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    // QuestInitOperation(12) builds a QuestRequest with action "quest_init" and id 12;
    // QuestEndOperation(12) differs just in sending "quest_end".
    explicit QuestInitOperation(std::int32_t questId) { SetRequestObject(std::make_shared<QuestRequest>("quest_init", questId)); }
};
class QuestEndOperation : public BaseApiOperation<QuestRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    explicit QuestEndOperation(std::int32_t questId) { SetRequestObject(std::make_shared<QuestRequest>("quest_end", questId)); }
};

struct DailyQuestRequest : RequestRecord<DailyQuestRequest, BaseApiRequest> {
    std::int32_t qid = 0;  ///< "qid": daily quest id
    explicit DailyQuestRequest(std::int32_t questId) : RequestRecord("daily_quest_rwrd"), qid(questId) {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        // The key is "qid", not the "id" of QuestRequest, so the two records are not
        // interchangeable on the wire.
        d.Field("qid", &DailyQuestRequest::qid);
    }
};
FIELDS_RECORD(DailyQuestRequest);
class DailyQuestGetRewardOperation : public BaseApiOperation<DailyQuestRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    explicit DailyQuestGetRewardOperation(std::int32_t questId) { SetRequestObject(std::make_shared<DailyQuestRequest>(questId)); }
};
/// Action "daily_quest_rwrd_all".
class DailyQuestGetRewardForAllOperation : public ApiActionOperation<true> {
public:
    // Takes no quest id, in contrast to DailyQuestGetRewardOperation, which names one quest
    // through "qid".
    DailyQuestGetRewardForAllOperation() : ApiActionOperation("daily_quest_rwrd_all") {}
};
/// Action "daily_quest_refresh".
class DailyQuestsRefreshOperation : public ApiActionOperation<true> {
public:
    DailyQuestsRefreshOperation() : ApiActionOperation("daily_quest_refresh") {}
};

} // namespace game
