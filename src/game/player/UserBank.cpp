/*
 * Holds the positions the player can buy through the store together with the player's payment
 * counters, and carries a purchase from start to end. Positions come from the static table or a
 * JSON object, while server answers are merged into _state. Buy first stores a payment record and
 * only then calls the store; ExecSuccessCallback and ExecErrorCallback find that record by product
 * id and run its callback before removing it. The record links the store's outcome to the
 * purchase, so these steps must keep their order. BuyAd is a separate path, where a watched advert
 * pays for a pack.
 */
#include "game/player/UserBank.h"

#include <algorithm>
#include <memory>

#include "game/core/Game.h"
#include "game/core/time/GameTime.h"
#include "game/data/items/Shop.h"
#include "game/data/static/StaticData.h"
#include "game/core/logging/GameLogger.h"
#include "game/net/NetExceptions.h"
#include "game/net/logs/ServerLogs.h"
#include "game/net/operations/ItemOperations.h"
#include "game/net/operations/OfferOperations.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/player/IServerDataUpdater.h"
#include "game/player/MetaPayments.h"
#include "game/player/UserAds.h"
#include "game/player/UserBankPacks.h"
#include "game/ads/IAdvertisingController.h"
#include "game/store/social/SocialPurchase.h"

namespace game {

namespace {

std::vector<BankItem>& ProductList() {
    static std::vector<BankItem> list;
    return list;
}

// Null both without a game and before the tables are loaded; Build then leaves the bank empty.
const StaticBankItems* LoadedTable() {
    if (!Game::Instance()) return nullptr;
    StaticData& data = Game::Static();
    return data.HasTables() ? &data.Bank() : nullptr;
}

void ApplyAnswer(const std::shared_ptr<BaseApiResponse>& response) {
    if (response && Game::Instance()) Game::ServerDataUpdater().Update(*response);
}

} // namespace

UserBank::UserBank() { Build(LoadedTable()); }

UserBank::UserBank(const StaticBankItems* table) { Build(table); }

void UserBank::Build(const StaticBankItems* table) {
    if (!table) return;
    std::vector<BankItem> products;
    for (const auto& [id, record] : table->All()) {
        if (!record.SnAlowed) continue;
        auto item = std::make_unique<UserBankItem>(id, record);
        products.push_back(BankItem::Of(*item));
        // OfOldPos may give a second product for the position. It goes after the current one, and
        // SetBankItems keeps the first of equal ids, so the current one wins.
        if (std::optional<BankItem> old = BankItem::OfOldPos(*item)) products.push_back(std::move(*old));
        _order.push_back(id);
        _all[id] = std::move(item);
    }
    // One list for the process, brought to this table: a reload must neither grow it nor
    // keep a position the new table dropped ahead of the current one.
    SetBankItems(std::move(products));
}

const std::vector<BankItem>& UserBank::BankItems() { return ProductList(); }

// The first item with an id wins and the order is kept: A, B, A becomes A, B.
void UserBank::SetBankItems(std::vector<BankItem> items) {
    std::vector<BankItem> unique;
    for (BankItem& item : items) {
        const std::string id = item.Id();
        if (std::none_of(unique.begin(), unique.end(), [&](const BankItem& b) { return b.Id() == id; }))
            unique.push_back(std::move(item));
    }
    ProductList() = std::move(unique);
}

// The pointer is into the shared list and ends with the next SetBankItems call, which building a
// bank from a table also makes.
const BankItem* UserBank::GetBankItemById(const std::string& id) {
    for (const BankItem& item : ProductList())
        if (item.Id() == id) return &item;
    return nullptr;
}

void UserBank::Update(const ServerUserBank* bank, bool byServer) {
    if (!bank) return;
    _data = *bank;
    // An answer carries only what it changed (a free shop item's timer, say): the rest
    // stays. The record cannot tell an empty list from an absent one; neither shrinks.
    if (bank->BuyWeight) _state.BuyWeight = bank->BuyWeight;
    if (bank->BuyWeightSum) _state.BuyWeightSum = bank->BuyWeightSum;
    if (bank->PayCount) _state.PayCount = bank->PayCount;
    if (bank->LevelLastPay) _state.LevelLastPay = bank->LevelLastPay;
    if (!bank->BoughtBankPos.empty()) _state.BoughtBankPos = bank->BoughtBankPos;
    // A list that is present replaces the old one whole: with timers for 1 and 2 known, a record
    // with only 2 leaves only 2.
    if (!bank->ShopTimers.empty()) _state.ShopTimers = bank->ShopTimers;
    if (!byServer) return;
    if (IServiceProvider* provider = Game::ServiceProvider()) {
        // The local profile's bank is replaced whole: it gets every value known, not only
        // the ones this record carried.
        provider->RequestPromise(std::make_shared<LocalSaveServerUserBankOperation>(_state), false)
            .Catch([](const std::exception_ptr&) {});
    }
}

const UserBankItem* UserBank::GetById(std::int32_t id) const {
    auto it = _all.find(id);
    return it == _all.end() ? nullptr : it->second.get();
}

const UserBankItem* UserBank::GetByProductId(const std::string& productId) const {
    // Walks _order, so when two positions share a product id the earlier one in that order is
    // returned.
    for (std::int32_t id : _order) {
        const UserBankItem* item = _all.at(id).get();
        if (item->ProductId() == productId) return item;
    }
    return nullptr;
}

std::vector<const UserBankItem*> UserBank::GetAllByItemId(std::int32_t itemId) const {
    std::vector<const UserBankItem*> out;
    for (std::int32_t id : _order) {
        const UserBankItem* item = _all.at(id).get();
        auto first = item->BuyItemCount();
        // Only the first item of a position counts, and positions tied to an offer are left out.
        if (first && first->ItemId == itemId && item->OfferId().empty()) out.push_back(item);
    }
    std::stable_sort(out.begin(), out.end(), [](const UserBankItem* a, const UserBankItem* b) { return a->SnMoney() < b->SnMoney(); });
    return out;
}

bool UserBank::IsPositionBought(std::int32_t pos) const {
    const auto& bought = _state.BoughtBankPos;
    return std::find(bought.begin(), bought.end(), pos) != bought.end();
}

std::int32_t UserBank::UserBuyWeight() const { return _state.BuyWeight.value_or(0); }
std::int32_t UserBank::UserBuyWeightSum() const { return _state.BuyWeightSum.value_or(0); }
std::int32_t UserBank::PayCount() const { return _state.PayCount.value_or(0); }

std::int32_t UserBank::FixedPayCount() const {
    // A buy weight without a counted payment counts as one: PayCount 0 with weight 5 gives 1,
    // while PayCount 3 gives 3 whatever the weight.
    if (PayCount() > 0) return PayCount();
    return UserBuyWeight() > 0 ? 1 : PayCount();
}

std::int64_t UserBank::GetTimeLeftForFreeShopItem(const ShopItem& shopItem) const {
    // An item without a period, or with no timer yet, has no wait. A timer at 1000 gives 60 when
    // the clock reads 940, and 0 once that time has passed.
    if (shopItem.Time <= 0) return 0;
    auto it = _state.ShopTimers.find(shopItem.Id);
    if (it == _state.ShopTimers.end()) return 0;
    return std::max<std::int64_t>(0, it->second - GameTime::Now());
}

// Starts a purchase in two steps, the record first and the store second. metaPayment is told of a
// cancel when the position is null or the record is refused; a null metaPayment ends the call
// before anything starts.
void UserBank::Buy(const UserBankItem* bankItem, std::shared_ptr<MetaPayment> metaPayment) {
    if (!bankItem) {
        GameLogger::warning("BankItem was null");
        if (metaPayment) metaPayment->OnCancel();
        return;
    }
    if (!metaPayment) return;
    GameLogger::debug("Buy BankItem " + std::to_string(bankItem->Id()));
    ServerLogs::StartBuy(bankItem->Id());
    IServiceProvider* provider = Game::ServiceProvider();
    if (!provider) return;
    const std::string productId = bankItem->ProductId();
    auto cancel = [this, metaPayment] {
        // Nothing was started: the referrer must not ride on the next purchase, and the
        // record's lock must go.
        _ref.clear();
        _refParams.clear();
        metaPayment->OnCancel();
    };
    // The store is asked only once the record is kept: a refused record (the product's
    // earlier purchase still pending) cancels this one.
    provider->RequestPromise(std::make_shared<AddMetaPaymentOperation>(metaPayment), true)
        .Then([this, bankItem, productId, cancel](const std::shared_ptr<BaseApiResponse>& response) {
            if (response && response->Error) {
                cancel();
                return;
            }
            IStorePurchases* purchases = SocialPurchase::Current() ? SocialPurchase::Current() : CurrentStorePurchases();
            if (!purchases) {
                // No store in this build: the record is kept and the purchase waits for one.
                GameLogger::warning(std::string(TAG) + " no store for " + productId);
                return;
            }
            // The referrer is passed to this purchase and then cleared, so it does not count for
            // the next one.
            purchases->MakePurchase(*bankItem, _ref, _refParams);
            _ref.clear();
            _refParams.clear();
        })
        .Catch([cancel](const std::exception_ptr& error) {
            GameLogger::warning(std::string(TAG) + " purchase record not kept: " + foundation::DescribeException(error));
            cancel();
        });
}

// Finishes a paid purchase: confirm with the drop, delete the record, then announce and report it.
// A failed step skips the ones after it and goes to the last Catch, which logs it, so the caller's
// promise resolves either way.
foundation::Promise<void> UserBank::ExecSuccessCallback(const std::string& productId, const std::vector<ItemCount>& drop) {
    IServiceProvider* provider = Game::ServiceProvider();
    if (!provider) return foundation::Promise<void>::Resolved();
    // Shared between the steps: the first one fills it, and the last one still needs BankId after
    // the stored record is deleted.
    auto meta = std::make_shared<std::shared_ptr<MetaPayment>>();
    return provider->RequestPromise(std::make_shared<GetMetaPaymentOperation>(productId), true)
        .Then([productId, drop, meta](const std::shared_ptr<GetMetaPaymentResponse>& response) {
            *meta = response ? response->Payment : nullptr;
            if (!*meta)
                throw PurchaseTransactionException(productId, PurchaseTransactionException::Reason::metaPaymentIsEmpty);
            return (*meta)->OnConfirm(drop);
        })
        .Then([provider, productId] {
            // Deleted only after OnConfirm has succeeded, so a failed confirmation leaves the
            // record in place.
            return provider->RequestPromise(std::make_shared<DeleteMetaPaymentOperation>(productId), true)
                .Then([](const std::shared_ptr<BaseApiResponse>&) {});
        })
        .Then([this, provider, meta] {
            const UserBankItem* item = *meta ? GetById((*meta)->BankId) : nullptr;
            if (!item) return;
            _onBuySuccess.OnNext(item);
            foundation::fields::Json record = item->ToJson();
            record["Id"] = item->Id();
            record["WeighUsd"] = item->WeighUsd();
            // Not returned to the chain: the purchase counts as finished without waiting for this
            // answer, and a failed report does not undo it.
            provider->RequestPromise(std::make_shared<BankItemBuyOperation>(record), true)
                .Then([](const std::shared_ptr<BaseApiResponse>& response) { ApplyAnswer(response); })
                .Catch([](const std::exception_ptr&) {});
        })
        .Catch([productId](const std::exception_ptr& error) {
            GameLogger::error(std::string(TAG) + " " + productId + ": " + foundation::DescribeException(error));
        });
}

// Closes a failed purchase: the stored payment, if found, is told to cancel, then the record is
// deleted unless the cause was a missing connection. A null error is treated like any other
// failure.
foundation::Promise<void> UserBank::ExecErrorCallback(const std::string& productId, std::exception_ptr error) {
    IServiceProvider* provider = Game::ServiceProvider();
    if (!provider) return foundation::Promise<void>::Resolved();
    bool noInternet = false;
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const NoInternetException&) {
            noInternet = true;
        } catch (...) {
        }
    }
    // Used on both branches below, so the same rule for the record applies even when reading it or
    // OnCancel fails.
    auto afterCancel = [provider, productId, noInternet]() -> foundation::Promise<void> {
        // Without a connection the record stays: the purchase is tried again later.
        if (noInternet) return foundation::Promise<void>::Resolved();
        return provider->RequestPromise(std::make_shared<DeleteMetaPaymentOperation>(productId), true)
            .Then([](const std::shared_ptr<BaseApiResponse>&) {})
            .Catch([](const std::exception_ptr&) {});
    };
    return provider->RequestPromise(std::make_shared<GetMetaPaymentOperation>(productId), true)
        .Then([](const std::shared_ptr<GetMetaPaymentResponse>& response) -> foundation::Promise<void> {
            if (response && response->Payment) return response->Payment->OnCancel();
            return foundation::Promise<void>::Resolved();
        })
        .Then(afterCancel, [afterCancel](const std::exception_ptr&) { return afterCancel(); })
        .Catch([productId](const std::exception_ptr& e) {
            GameLogger::error(std::string(TAG) + " " + productId + ": " + foundation::DescribeException(e));
        });
}

// Replaces the positions from a JSON object keyed by position id. The new map is built aside, so a
// bad entry is logged and rethrown and leaves the current positions untouched. The shared product
// list is not rebuilt here.
void UserBank::Update(const foundation::fields::Json& token) {
    std::map<std::int32_t, std::unique_ptr<UserBankItem>> all;
    try {
        if (!token.is_object()) throw std::runtime_error("bank items: not an object");
        for (auto it = token.begin(); it != token.end(); ++it) {
            std::size_t used = 0;
            const int id = std::stoi(it.key(), &used);
            // stoi stops at the first character that is no digit: "12x" gives 12 with used at 2 of
            // 3 characters, and is refused instead of being taken as 12.
            if (used != it.key().size()) throw std::runtime_error("bank items: id \"" + it.key() + "\" is not a number");
            auto item = std::make_unique<UserBankItem>(UserBankItem::FromJson(it.value()));
            all[id] = std::move(item);
        }
    } catch (const std::exception& e) {
        GameLogger::error(std::string(TAG) + " Update: " + e.what());
        throw;
    }
    // The old items are destroyed here, so UserBankItem pointers taken earlier end with this line.
    _all = std::move(all);
    _order.clear();
    // The new order is ascending by id, as a std::map iterates, and not the order of the JSON
    // text.
    for (const auto& [id, item] : _all) _order.push_back(id);
}

// The pack is requested from the server only in the advert's completion callback. A refusal on the
// way goes to onError, which may be empty.
void UserBank::BuyAd(const UserBankPackItem& pack,
                     std::function<void(const std::vector<ItemCount>&, const AdOptions&)> onComplete,
                     std::function<void()> onError) {
    auto fail = [onError] {
        if (onError) onError();
    };
    GameLogger::debug("Buy UserBankPackItem with Ad" + std::to_string(pack.Id));
    const UserAdType point = pack.AdvertId;
    if (point == 0) {
        GameLogger::warning("Buy UserBankPackItem fail, adType: NONE");
        fail();
        return;
    }
    // Both checks are needed: the second passes the universal point 999 whenever there is a
    // current player, so the controller's own check still has to agree.
    if (!Game::Instance() || !Game::AdvertisingController().IsRewardAvailable(point) ||
        !UserAds::IsRewardAdAvailable(point, true)) {
        GameLogger::warning("Buy UserBankPackItem fail, ad unavailable");
        fail();
        return;
    }
    const std::int32_t packId = pack.Id;
    Game::AdvertisingController().ShowAdPoint(
        point,
        [packId, onComplete, fail](const AdOptions& options) {
            IServiceProvider* provider = Game::Instance() ? Game::ServiceProvider() : nullptr;
            if (!provider) {
                fail();
                return;
            }
            provider->RequestPromise(std::make_shared<BuyBankItemPackWithAdOperation>(packId), true)
                .Then([onComplete, fail, options](const std::shared_ptr<BaseApiResponse>& response) {
                    if (!response || response->HasError()) {
                        fail();
                        return;
                    }
                    // Applied before onComplete, so that callback runs after the answer was handed
                    // to the player's state.
                    ApplyAnswer(response);
                    if (onComplete) onComplete(response->GetDrop(), options);
                })
                .Catch([fail](const std::exception_ptr&) { fail(); });
        },
        fail);
}

} // namespace game
