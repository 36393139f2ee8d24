/*
 * Stands in for the player's bank: tests fill items, the code under test looks positions up and
 * buys them, and the calls are recorded before being forwarded to the base class. Buying does not
 * raise success here; a test calls Succeed to notify the subscribers of OnBuySuccess. This lets a
 * test check the state between a purchase and its confirmation.
 */
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/player/UserBank.h"

namespace game::test {

/// A bank position with settable answers.
class UserBankItemFake : public UserBankItem {
public:
    UserBankItemFake(std::int32_t id, std::string productId, std::vector<std::int32_t> closes = {},
                     std::vector<ItemCount> items = {})
        : _id(id), _productId(std::move(productId)), _closes(std::move(closes)), _items(std::move(items)) {}
    std::int32_t Id() const override { return _id; }
    std::string ProductId() const override { return _productId; }
    std::vector<ItemCount> BuyItems() const override { return _items; }
    bool CanCloseAction(std::int32_t offerId) const override {
        // With closes {7, 9}, offer 7 gives true and 8 gives false; the default empty list closes
        // nothing.
        return std::find(_closes.begin(), _closes.end(), offerId) != _closes.end();
    }

private:
    std::int32_t _id;
    std::string _productId;
    std::vector<std::int32_t> _closes;
    std::vector<ItemCount> _items;
};

/// The player's bank with bank items given by the test, recording purchases; `Succeed`
/// raises the purchase success the store would.
class UserBankFake : public UserBank {
public:
    const UserBankItem* GetById(std::int32_t id) const override {
        auto it = items.find(id);
        return it == items.end() ? nullptr : it->second.get();
    }
    std::int32_t UserBuyWeight() const override { return weight; }
    void SetRef(const std::string& refName) override {
        refs.push_back(refName);
        UserBank::SetRef(refName);
    }
    void Buy(const UserBankItem* bankItem, std::shared_ptr<MetaPayment> metaPayment) override {
        // Recorded first, while metaPayment is still intact: the next line moves it away.
        bought.push_back({bankItem, metaPayment});
        UserBank::Buy(bankItem, std::move(metaPayment));
    }
    void Succeed(const UserBankItem* item) { _success.OnNext(item); }
    foundation::Observable<const UserBankItem*> OnBuySuccess() const override { return _success.AsObservable(); }
    /// Listeners attached to the purchase success now.
    std::size_t Listeners() const { return _success.ObserverCount(); }

    struct Purchase {
        // Not owned: it points at the item passed to Buy, so erasing that entry from items leaves
        // this record dangling.
        const UserBankItem* item;
        std::shared_ptr<MetaPayment> payment;
    };
    // Lookup goes by the map key, and nothing ties it to the item's own Id(), so a test must keep
    // the two equal.
    std::map<std::int32_t, std::unique_ptr<UserBankItemFake>> items;
    std::int32_t weight = 0;
    std::vector<std::string> refs;
    std::vector<Purchase> bought;

private:
    foundation::Subject<const UserBankItem*> _success;
};

} // namespace game::test
