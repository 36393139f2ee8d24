/*
 * Holds one bank position, made from a static row or a server record, and derives from it the
 * store product id, the price label, the JSON record and the store descriptors. The product id is
 * a prefix followed by the position, and the product lookup and both descriptors rest on it.
 * Prefixes the item does not carry itself are asked from the settings at each call, so an id can
 * change once settings are loaded.
 */
#include "game/player/UserBankItem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "foundation/fields/Json.h"
#include "game/core/Game.h"
#include "game/core/util/TextFormatting.h"
#include "game/data/static/tables/Settings.h"
#include "game/platform/ISocialNetwork.h"
#include "game/platform/adapters/AbstractSocialAdapter.h"
#include "game/store/IStorePurchases.h"

namespace game {

namespace {

// Settings are asked only when a Game instance exists; both prefix functions turn null into the
// defaults of a fresh Settings.
const Settings* LoadedSettings() { return Game::Instance() ? Game::Settings() : nullptr; }

} // namespace

std::string IapPrefix() {
    const Settings* settings = LoadedSettings();
    return settings ? settings->IAPPrefix : Settings{}.IAPPrefix;
}

std::string IapPrefixOld() {
    const Settings* settings = LoadedSettings();
    return settings ? settings->IAPPrefixOld : Settings{}.IAPPrefixOld;
}

// The row supplies neither prefixes nor price, period or offer id. They keep their defaults until
// a setter fills them, so a new item uses the settings' prefixes and is not a subscription.
UserBankItem::UserBankItem(std::int32_t id, const StaticBankItem& data)
    : UniversalPosition(data.UniversalPosition),
      Icon(data.Icon.value_or("")),
      _id(id),
      _tier(data.Tier),
      _weighUsd(data.WeightUsd),
      _sort(data.Sort),
      _buyItems(data.Items()),
      _snData(data.SnData),
      _closeActionIds(data.CloseActionIds()) {}

std::string UserBankItem::Prefix() const { return _prefix ? *_prefix : IapPrefix(); }

std::string UserBankItem::PrefixOld() const { return _prefixOld ? *_prefixOld : IapPrefixOld(); }

std::string UserBankItem::Position() const { return UniversalPosition.empty() ? std::to_string(_id) : UniversalPosition; }

// With prefix "shop." and id 12 this gives "shop.12"; if UniversalPosition is "gems_a" it gives
// "shop.gems_a" and the id plays no part.
std::string UserBankItem::ProductId() const { return Prefix() + Position(); }

// An empty old prefix means there is no old id, so the bare position is never handed out as one.
// An item that carries an empty old prefix of its own ends here too, without asking the settings.
std::optional<std::string> UserBankItem::OldProductId() const {
    const std::string old = PrefixOld();
    if (old.empty()) return std::nullopt;
    return old + Position();
}

std::vector<ItemCount> UserBankItem::BuyItems() const {
    std::vector<ItemCount> out;
    out.reserve(_buyItems.size());
    // Only the ItemCount part of each formula is copied; callers get plain counts in the row's
    // order.
    for (const ItemCountFormula& formula : _buyItems) out.push_back(static_cast<const ItemCount&>(formula));
    return out;
}

bool UserBankItem::CanCloseAction(std::int32_t offerId) const {
    return std::find(_closeActionIds.begin(), _closeActionIds.end(), offerId) != _closeActionIds.end();
}

const IStoreProduct* UserBankItem::Product() const {
    IStorePurchases* purchases = CurrentStorePurchases();
    return purchases ? purchases->GetProduct(ProductId()) : nullptr;
}

// The store's own price wins. The fallback reads only the cached profile, so the currency stays
// USD while there is no adapter, no cached profile or no currency in it.
std::string UserBankItem::Label() const {
    if (const IStoreProduct* product = Product()) return product->Price();
    std::string currency = "USD";
    std::string network = "and_ru";
    if (Game::Instance()) {
        ISocialNetwork& social = Game::Social();
        network = social.Network();
        const AbstractSocialAdapter* adapter = social.Adapter();
        const SocialProfile* profile = adapter ? adapter->GetProfileCached() : nullptr;
        if (profile && !profile->Currency.empty()) currency = profile->Currency;
    }
    return TextFormatting::GetCurrencyText(_snMoney, currency, 1.f, network != "rb", true);
}

// Zero and empty members are left out, which FromJson reads back as the same defaults. The
// prefixes are tested for presence and not for emptiness, because an empty own prefix overrides
// the settings while an absent one defers to them.
foundation::fields::Json UserBankItem::ToJson() const {
    foundation::fields::Json out = {{"id", _id}, {"tier", _tier}};
    if (Count) out["val"] = Count;
    if (Bonus) out["bonus_val"] = Bonus;
    if (!Icon.empty()) out["icon"] = Icon;
    if (_snData.Best) out["best"] = _snData.Best;
    if (!_offerId.empty()) out["action"] = _offerId;
    if (!TranslKey.empty()) out["transl"] = TranslKey;
    if (_prefix) out["prefix"] = *_prefix;
    if (_prefixOld) out["prefix_old"] = *_prefixOld;
    if (!UniversalPosition.empty()) out["uni_pos"] = UniversalPosition;
    if (_time) out["time"] = _time;
    if (_sort) out["sort"] = _sort;
    if (_snMoney != 0) out["soc_val"] = _snMoney;
    out["old_value"] = _snData.OldValue;
    out["sale"] = _snData.Sale;
    out["period"] = _snData.Period;
    return out;
}

UserBankItem UserBankItem::FromJson(const foundation::fields::Json& json) {
    if (!json.is_object()) throw std::runtime_error("bank item: not an object");
    // A missing member and a JSON null are treated alike: the field keeps its default. No member
    // is required, so an empty object gives a default item with id 0.
    auto find = [&json](const char* key) -> const foundation::fields::Json* {
        auto it = json.find(key);
        return it == json.end() || it->is_null() ? nullptr : &*it;
    };
    auto bad = [](const char* key) { return std::runtime_error(std::string("bank item: member \"") + key + "\" does not read"); };
    // Fractional notation such as 5.0 is refused, as it is not stored as an integer.
    auto integer = [&](const char* key, std::int32_t& out) {
        if (const auto* v = find(key)) {
            if (!v->is_number_integer()) throw bad(key);
            // Unsigned values are compared as unsigned first: 18446744073709551615 read as a
            // signed 64-bit number would become -1 and pass the range test. Without the test,
            // 4294967297 would be cut down to 1 by the cast.
            const bool fits = v->is_number_unsigned()
                                  ? v->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                                  : v->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                        v->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
            if (!fits) throw bad(key);
            out = static_cast<std::int32_t>(v->get<std::int64_t>());
        }
    };
    auto text = [&](const char* key, std::string& out) {
        if (const auto* v = find(key)) {
            if (!v->is_string()) throw bad(key);
            out = v->get<std::string>();
        }
    };
    auto optionalText = [&](const char* key, std::optional<std::string>& out) {
        if (const auto* v = find(key)) {
            if (!v->is_string()) throw bad(key);
            out = v->get<std::string>();
        }
    };
    UserBankItem item;
    integer("id", item._id);
    integer("tier", item._tier);
    integer("val", item.Count);
    integer("bonus_val", item.Bonus);
    text("icon", item.Icon);
    integer("best", item._snData.Best);
    text("action", item._offerId);
    text("transl", item.TranslKey);
    optionalText("prefix", item._prefix);
    optionalText("prefix_old", item._prefixOld);
    text("uni_pos", item.UniversalPosition);
    integer("time", item._time);
    integer("sort", item._sort);
    if (const auto* v = find("soc_val")) {
        // A non-number is replaced by 0 here only so that the read does not fail by itself; the
        // next check then throws the error that names the member.
        const double money = v->is_number() ? v->get<double>() : 0;
        // The range is tested before narrowing, since converting a double beyond the float range
        // is undefined.
        if (!v->is_number() || !std::isfinite(money) || std::fabs(money) > std::numeric_limits<float>::max()) throw bad("soc_val");
        item._snMoney = static_cast<float>(money);
    }
    return item;
}

std::string BankItem::Id() const { return _isReal ? _id : IapPrefix() + _id; }

// The product id already contains its prefix, hence the true flag: otherwise Id() would put the
// prefix in front again and "shop.12" would become "shop.shop.12". The id is also fixed at this
// moment and does not follow later settings.
BankItem BankItem::Of(const UserBankItem& item) {
    BankItem out(item.ProductId(), true);
    out.Tier = item.Tier();
    out.IsSubscription = item.IsSubscription();
    return out;
}

// Same tier and subscription flag as the current descriptor; only the id differs.
std::optional<BankItem> BankItem::OfOldPos(const UserBankItem& item) {
    std::optional<std::string> old = item.OldProductId();
    if (!old) return std::nullopt;
    BankItem out(std::move(*old), true);
    out.Tier = item.Tier();
    out.IsSubscription = item.IsSubscription();
    return out;
}

} // namespace game
