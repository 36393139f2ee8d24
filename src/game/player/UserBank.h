#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <optional>
#include <string>

#include "foundation/fields/Json.h"
#include "foundation/reactive/Observable.h"
#include "foundation/reactive/Subject.h"
#include "game/data/items/ItemCount.h"
#include "game/net/records/MetaPayment.h"
#include "game/net/records/ServerUserBank.h"
#include "game/player/UserBankItem.h"
#include "game/store/IStorePurchases.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace game {

struct ShopItem;
struct AdOptions;
class StaticBankItems;
class UserBankPackItem;
class ButtonText;
class ButtonTextIcon;

/// The player's bank (`UserData.Bank`): the purchase history of the player record and,
/// later, the purchase offers. Main thread only.
class IUserBank {
public:
    virtual ~IUserBank() = default;
    /// Applies the record's "bank"; with `byServer` also stores it into the local profile.
    virtual void Update(const ServerUserBank* bank, bool byServer) = 0;
    /// Null when the player has no bank item of that position.
    virtual const UserBankItem* GetById(std::int32_t id) const = 0;
    virtual bool IsPositionBought(std::int32_t pos) const = 0;
    virtual std::int32_t UserBuyWeight() const = 0;
    /// Seconds until a timed free shop item can be taken again; 0 when it can now.
    virtual std::int64_t GetTimeLeftForFreeShopItem(const ShopItem& shopItem) const = 0;
    /// The reference name logged with the next purchase.
    virtual void SetRef(const std::string& refName) = 0;
    /// A confirmed purchase, before it is saved.
    virtual foundation::Observable<const UserBankItem*> OnBuySuccess() const = 0;
    /// Starts a store purchase: stores `metaPayment`, then asks the store. Without a bank
    /// item the record is cancelled at once.
    virtual void Buy(const UserBankItem* bankItem, std::shared_ptr<MetaPayment> metaPayment) = 0;
    /// The first position whose product id is `productId`, or null.
    virtual const UserBankItem* GetByProductId(const std::string&) const { return nullptr; }
    /// The store confirmed and credited `productId`: the purchase record grants `drop`.
    /// Never rejects.
    virtual foundation::Promise<void> ExecSuccessCallback(const std::string&, const std::vector<ItemCount>&) {
        return foundation::Promise<void>::Resolved();
    }
    /// The purchase of `productId` ended without a credit (`error` null: the server had
    /// credited it before). Never rejects.
    virtual foundation::Promise<void> ExecErrorCallback(const std::string&, std::exception_ptr) {
        return foundation::Promise<void>::Resolved();
    }
    /// The store has handed the outcome of `productId` over.
    virtual void EndProccessingProduct(const std::string&) {}
};

/// The player's bank: the positions of the static bank table sold on the running network,
/// the purchase history of the player record, and the two ends of a store purchase.
class UserBank : public IUserBank {
public:
    static constexpr const char* TAG = "[UserBank]";

    /// The positions of the loaded bank table; none without static data.
    UserBank();
    /// The positions of `table` (null: none).
    explicit UserBank(const StaticBankItems* table);

    void Update(const ServerUserBank* bank, bool byServer) override;
    const UserBankItem* GetById(std::int32_t id) const override;
    const UserBankItem* GetByProductId(const std::string& productId) const override;
    /// The plain offers (no offer action) whose first item is `itemId`, cheapest first.
    std::vector<const UserBankItem*> GetAllByItemId(std::int32_t itemId) const;
    bool IsPositionBought(std::int32_t pos) const override;
    std::int32_t UserBuyWeight() const override;
    std::int32_t UserBuyWeightSum() const;
    std::int32_t PayCount() const;
    std::int32_t FixedUserBuyWeightSum() const { return std::max(UserBuyWeight(), UserBuyWeightSum()); }
    std::int32_t FixedPayCount() const;
    bool IsPayer() const { return UserBuyWeight() > 0; }
    std::int64_t GetTimeLeftForFreeShopItem(const ShopItem& shopItem) const override;
    void SetRef(const std::string& refName) override { _ref = refName; }
    void SetRef(const std::string& refName, IStorePurchases::Params params) {
        _ref = refName;
        _refParams = std::move(params);
    }
    foundation::Observable<const UserBankItem*> OnBuySuccess() const override { return _onBuySuccess.AsObservable(); }
    void Buy(const UserBankItem* bankItem, std::shared_ptr<MetaPayment> metaPayment) override;
    foundation::Promise<void> ExecSuccessCallback(const std::string& productId, const std::vector<ItemCount>& drop) override;
    foundation::Promise<void> ExecErrorCallback(const std::string& productId, std::exception_ptr error) override;
    void EndProccessingProduct(const std::string& productId) override { _onEndedProccessingProduct.OnNext(productId); }
    foundation::Observable<std::string> OnEndedProccessingProduct() const { return _onEndedProccessingProduct.AsObservable(); }
    /// Replaces the offers with `token`, an object of offer records by id. Throws (after
    /// an error log) when it does not read; the offers are then unchanged.
    void Update(const foundation::fields::Json& token);
    /// A pack paid with a rewarded advert: the advert, then the pack's purchase; `onError`
    /// when either does not happen.
    void BuyAd(const UserBankPackItem& pack, std::function<void(const std::vector<ItemCount>&, const AdOptions&)> onComplete,
               std::function<void()> onError);

    /// A buy button of `bankItem`: its old press and click handlers go, the currency image
    /// (when given) hides, `textField` shows the price label and a click calls `onClick`.
    /// Nothing without a button or an item.
    static void MakeBuyButton(ButtonText* button, engine::ui::Text* textField, engine::ui::Image* image,
                              const UserBankItem* bankItem, std::function<void()> onClick);
    /// The button's own label.
    static void MakeBuyButton(ButtonText* button, engine::ui::Image* image, const UserBankItem* bankItem,
                              std::function<void()> onClick);
    /// The button's own label and icon.
    static void MakeBuyButton(ButtonTextIcon* button, const UserBankItem* bankItem, std::function<void()> onClick);

    /// The last record applied, as it came.
    const std::optional<ServerUserBank>& Data() const { return _data; }
    const std::string& Ref() const { return _ref; }
    const std::map<std::int32_t, std::unique_ptr<UserBankItem>>& All() const { return _all; }

    /// The store's product descriptors of the bank's positions, one list for the process:
    /// each bank made from a table brings it to that table (by id, ids gone dropped).
    static const std::vector<BankItem>& BankItems();
    /// The first descriptor whose id is `id`, or null.
    static const BankItem* GetBankItemById(const std::string& id);
    /// Replaces the list (tests, and the bank at its creation).
    static void SetBankItems(std::vector<BankItem> items);

private:
    void Build(const StaticBankItems* table);

    std::optional<ServerUserBank> _data;
    /// Every value the applied records carried, the latest of each.
    ServerUserBank _state;
    std::string _ref;
    IStorePurchases::Params _refParams;
    std::map<std::int32_t, std::unique_ptr<UserBankItem>> _all;
    std::vector<std::int32_t> _order;
    foundation::Subject<const UserBankItem*> _onBuySuccess;
    foundation::Subject<std::string> _onEndedProccessingProduct;
};

} // namespace game
