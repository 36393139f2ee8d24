#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/items/ItemCount.h"
#include "game/data/items/ItemCountFormula.h"
#include "game/data/static/tables/Bank.h"

namespace game {

struct Settings;
class IStoreProduct;

/// A bank position the player can buy (`UserBankItem`), made from a static bank position
/// for the running network. The getters are virtual so tests can stand in for one.
class UserBankItem {
public:
    static constexpr const char* PATH = "img/Bank/";

    UserBankItem() = default;
    UserBankItem(std::int32_t id, const StaticBankItem& data);
    UserBankItem(std::int32_t id, std::optional<std::string> prefix) : _id(id), _prefix(std::move(prefix)) {}
    virtual ~UserBankItem() = default;

    virtual std::int32_t Id() const { return _id; }
    /// Prefix followed by the position.
    virtual std::string ProductId() const;
    virtual std::int32_t WeighUsd() const { return _weighUsd; }
    /// The plain counts of what the position gives.
    virtual std::vector<ItemCount> BuyItems() const;
    virtual bool CanCloseAction(std::int32_t offerId) const;

    /// The first buy item, or none.
    std::optional<ItemCount> BuyItemCount() const {
        auto items = BuyItems();
        if (items.empty()) return std::nullopt;
        return items.front();
    }
    /// The item's own prefix when it has one (an empty one counts), else the settings'.
    std::string Prefix() const;
    /// Empty when neither the item nor the settings name one.
    std::string PrefixOld() const;
    /// "uni_pos" when set, else the id in decimal.
    std::string Position() const;
    /// None without an old prefix.
    std::optional<std::string> OldProductId() const;
    std::int32_t Tier() const { return _tier; }
    std::int32_t Time() const { return _time; }
    bool IsSubscription() const { return _time > 0; }
    std::int32_t Sort() const { return _sort; }
    float SnMoney() const { return _snMoney; }
    const std::string& OfferId() const { return _offerId; }
    const StaticBankItemSnData& SnData() const { return _snData; }
    const std::vector<std::int32_t>& CloseActionIds() const { return _closeActionIds; }
    bool IsHit() const { return _snData.Best == 1; }
    bool IsBest() const { return _snData.Best == 2; }
    /// The store's product for `ProductId`, or null.
    const IStoreProduct* Product() const;
    /// The store's price when it knows the product, else the network price in the profile's
    /// currency ("USD" without one).
    std::string Label() const;

    /// The bought-item record sent with "buy_bank_save".
    foundation::fields::Json ToJson() const;
    /// An offer record as the server writes it; throws naming the member that does not read.
    static UserBankItem FromJson(const foundation::fields::Json& json);

    // Settable for server-made and test offers.
    std::string UniversalPosition;
    std::string Icon;
    std::string TranslKey;
    std::int32_t Count = 0;
    std::int32_t Bonus = 0;
    void SetOfferId(std::string offerId) { _offerId = std::move(offerId); }
    void SetSnMoney(float money) { _snMoney = money; }
    void SetTime(std::int32_t time) { _time = time; }
    void SetPrefixes(std::optional<std::string> prefix, std::optional<std::string> prefixOld) {
        _prefix = std::move(prefix);
        _prefixOld = std::move(prefixOld);
    }

private:
    std::int32_t _id = 0;
    std::int32_t _tier = 0;
    std::int32_t _weighUsd = 0;
    std::int32_t _sort = 0;
    std::int32_t _time = 0;
    float _snMoney = 0;
    std::string _offerId;
    std::optional<std::string> _prefix;
    std::optional<std::string> _prefixOld;
    std::vector<ItemCountFormula> _buyItems;
    StaticBankItemSnData _snData;
    std::vector<std::int32_t> _closeActionIds;
};

/// The store's product descriptor of a bank position (`BankItem`).
class BankItem {
public:
    BankItem() = default;
    BankItem(std::string id, bool isReal) : _id(std::move(id)), _isReal(isReal) {}

    std::int32_t Tier = 0;  // "tier"
    std::string WstoreCode;  // "code"
    bool IsSubscription = false;  // "s"

    /// `_id` itself when real, else the settings' "iap_prefix" followed by it.
    std::string Id() const;
    void SetId(std::string id, bool isReal) {
        _id = std::move(id);
        _isReal = isReal;
    }

    static BankItem Of(const UserBankItem& item);
    /// None when the position has no old product id.
    static std::optional<BankItem> OfOldPos(const UserBankItem& item);

private:
    std::string _id;
    bool _isReal = false;
};

/// The settings' prefixes, defaults without loaded settings.
std::string IapPrefix();
std::string IapPrefixOld();

} // namespace game
