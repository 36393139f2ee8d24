#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "game/data/items/ItemCountFormula.h"
#include "game/data/static/RawRecord.h"
#include "game/data/static/StaticCollection.h"

namespace game {

/// What a bank position gives on one social network or store ("sn_data" entry).
struct StaticBankItemSnData {
    std::vector<ItemCountFormula> Items;  // "items"
    std::int32_t DropId = 0;  // "drop": above 0, the drop table's contents replace `Items`
    std::int32_t Sale = 0;  // "sale": percent
    std::int32_t Best = 0;  // "best": 1 hit, 2 best
    std::int32_t OldValue = 0;  // "old_value"
    std::int32_t Period = 0;  // "period"

    static void Describe(auto& d) {
        d.Field("items", &StaticBankItemSnData::Items).OmitDefault();
        d.Field("drop", &StaticBankItemSnData::DropId).OmitDefault();
        d.Field("sale", &StaticBankItemSnData::Sale).OmitDefault();
        d.Field("best", &StaticBankItemSnData::Best).OmitDefault();
        d.Field("old_value", &StaticBankItemSnData::OldValue).OmitDefault();
        d.Field("period", &StaticBankItemSnData::Period).OmitDefault();
    }
};
FIELDS_RECORD(StaticBankItemSnData);

/// A bank position (file "bank"): one store product. The raw record stays in `Data`.
struct StaticBankItem : RawRecord {
    /// The store build's platform code, used when the data set is given none.
    static constexpr const char* DEFAULT_NETWORK = "and_ru";

    std::string PosType;  // "pos_type"
    std::optional<std::string> Icon;  // "icon"
    std::int32_t WeightUsd = 0;  // "weight_usd"
    std::int32_t Tier = 0;  // "tier"
    std::int32_t Sort = 0;  // "sort"
    std::string UniversalPosition;  // "uni_pos"
    std::string Sn;  // "sn"
    std::optional<std::map<std::string, StaticBankItemSnData>> SnDatas;  // "sn_data"
    std::string CloseActions;  // "close_actions": offer ids separated by ':'

    /// The entry of `SnDatas` for the running network, else a default one.
    StaticBankItemSnData SnData;
    /// Whether `SnDatas` has an entry for the running network: else the position is not sold.
    bool SnAlowed = false;

    static void Describe(auto& d) {
        d.Field("pos_type", &StaticBankItem::PosType).OmitDefault();
        d.Field("icon", &StaticBankItem::Icon).OmitDefault();
        d.Field("weight_usd", &StaticBankItem::WeightUsd).OmitDefault();
        d.Field("tier", &StaticBankItem::Tier).OmitDefault();
        d.Field("sort", &StaticBankItem::Sort).OmitDefault();
        d.Field("uni_pos", &StaticBankItem::UniversalPosition).OmitDefault();
        d.Field("sn", &StaticBankItem::Sn).OmitDefault();
        d.Field("sn_data", &StaticBankItem::SnDatas).OmitDefault();
        d.Field("close_actions", &StaticBankItem::CloseActions);
    }

    void ChooseNetwork(const std::string& network);
    /// What the position gives: the drop table's contents when it names one that exists,
    /// else the network's own items. Formulas are left for the caller to evaluate.
    std::vector<ItemCountFormula> Items() const;
    /// The offer ids that buying this position closes.
    std::vector<std::int32_t> CloseActionIds() const;
};
FIELDS_RECORD(StaticBankItem);

class StaticBankItems : public StaticCollectionCode<StaticBankItem> {
public:
    StaticBankItems(IdMap<StaticBankItem> all, const StaticData* root)
        : StaticCollectionCode("StaticBankItems", std::move(all), root) {}

    /// A row whose typed keys do not read is kept raw with its defaults (not sold), after
    /// an error log.
    static IdMap<StaticBankItem> FromJson(IdMap<Json>& file, const std::string& network);
};

/// A row of the bank window (file "bank_packs"). Absent optional keys mean unset.
struct StaticBankPack : RawRecord {
    std::int32_t SLevel = 0;  // "slevel": 0 no lower bound
    std::int32_t ELevel = 0;  // "elevel": 0 no upper bound
    std::optional<std::int32_t> SWeight;  // "sweight"
    std::optional<std::int32_t> EWeight;  // "eweight"
    std::int32_t Bookmark = 0;  // "bookmark"
    std::int32_t Group = 0;  // "group"
    std::int32_t Type = 0;  // "type": a `UserBankPackItemType` code
    std::string Icon;  // "icon"
    std::optional<std::int32_t> BankPos;  // "bank_pos"
    std::optional<std::int32_t> Upgrades;  // "upgrades"
    std::optional<std::int32_t> AdvertId;  // "advert_id"
    std::optional<std::int32_t> Sort;  // "sort"
    std::optional<std::int32_t> SortAll;  // "sort_all"
    std::optional<std::int32_t> ShopPos;  // "shop_pos"
    std::optional<std::int32_t> Sale;  // "sale"
    std::optional<std::vector<ItemCountFormula>> BuyItems;  // "items"
    std::vector<std::int32_t> PosMustBeBought;  // "buy_pos"
    std::vector<std::int32_t> PosMustNotBeBought;  // "no_buy_pos"
    std::int32_t EventId = 0;  // "event"

    static void Describe(auto& d) {
        d.Field("slevel", &StaticBankPack::SLevel).OmitDefault();
        d.Field("elevel", &StaticBankPack::ELevel).OmitDefault();
        d.Field("sweight", &StaticBankPack::SWeight).OmitDefault();
        d.Field("eweight", &StaticBankPack::EWeight).OmitDefault();
        d.Field("bookmark", &StaticBankPack::Bookmark).OmitDefault();
        d.Field("group", &StaticBankPack::Group).OmitDefault();
        d.Field("type", &StaticBankPack::Type).OmitDefault();
        d.Field("icon", &StaticBankPack::Icon).OmitDefault();
        d.Field("bank_pos", &StaticBankPack::BankPos).OmitDefault();
        d.Field("upgrades", &StaticBankPack::Upgrades).OmitDefault();
        d.Field("advert_id", &StaticBankPack::AdvertId).OmitDefault();
        d.Field("sort", &StaticBankPack::Sort).OmitDefault();
        d.Field("sort_all", &StaticBankPack::SortAll).OmitDefault();
        d.Field("shop_pos", &StaticBankPack::ShopPos).OmitDefault();
        d.Field("sale", &StaticBankPack::Sale).OmitDefault();
        d.Field("items", &StaticBankPack::BuyItems).OmitDefault();
        d.Field("buy_pos", &StaticBankPack::PosMustBeBought).OmitDefault();
        d.Field("no_buy_pos", &StaticBankPack::PosMustNotBeBought).OmitDefault();
        d.Field("event", &StaticBankPack::EventId).OmitDefault();
    }
};
FIELDS_RECORD(StaticBankPack);

class StaticBankPacks : public StaticCollectionCode<StaticBankPack> {
public:
    StaticBankPacks(IdMap<StaticBankPack> all, const StaticData* root)
        : StaticCollectionCode("StaticBankPacks", std::move(all), root) {}

    static IdMap<StaticBankPack> FromJson(IdMap<Json>& file);
};

} // namespace game
