/*
 * Opens the social network's payment dialog and, separately, confirms the payment transactions
 * that the game server reports. MakePurchase only starts the dialog and reports a failed or
 * cancelled one to the bank; a completed dialog grants nothing by itself. The grant comes through
 * OnServerPaymentTransaction, which queues transactions by id, and Pass, which takes them one at a
 * time through Confirm and the bank's success callback. Checks stay closed until the game has
 * loaded and OnGameStart has run. Callbacks that outlive the object watch `_alive` before touching
 * its state.
 */
#include "game/store/social/SocialPurchase.h"

#include <stdexcept>

#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/net/NetExceptions.h"
#include "game/net/logs/ServerLogs.h"
#include "game/net/operations/UserAccountOperations.h"
#include "game/platform/ISocialNetwork.h"
#include "game/platform/adapters/AbstractSocialAdapter.h"
#include "game/platform/web/SocialActions.h"
#include "game/player/IServerDataUpdater.h"
#include "game/player/UserBank.h"
#include "game/player/UserBankItem.h"
#include "game/player/UserData.h"
#include "game/data/static/StaticData.h"

namespace game {

namespace {

// Holds the first instance made. Later ones leave the slot alone, and the destructor clears it
// only for the instance that owns it.
SocialPurchase*& CurrentSlot() {
    static SocialPurchase* current = nullptr;
    return current;
}

// Looked up anew at each use, since the user may have changed or gone between a request and its
// answer. Null without a user.
IUserBank* CurrentBank() {
    UserData* user = UserData::Current();
    return user ? user->Bank() : nullptr;
}

// Reads a loosely typed switch: true, a nonzero number, "true" or "1" count as set; a missing key,
// "yes", null or an object does not.
bool Flag(const foundation::fields::Json& value, const char* key) {
    auto it = value.find(key);
    if (it == value.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0;
    if (it->is_string()) return *it == "true" || *it == "1";
    return false;
}

/// The page's answer tells of no completed payment: nothing, false, an error or a cancel.
bool IsCancelled(const foundation::fields::Json& result) {
    if (result.is_null()) return true;
    if (result.is_boolean()) return !result.get<bool>();
    if (!result.is_object()) return false;
    // An "error" member counts unless it is null or false, so {"error": 0} is a cancel while
    // {"error": false} goes on to the cancel flags. Answers that are neither null, boolean nor
    // object were already taken as completed.
    if (auto error = result.find("error"); error != result.end() && !error->is_null() && !(error->is_boolean() && !error->get<bool>()))
        return true;
    return Flag(result, "cancel") || Flag(result, "cancelled") || Flag(result, "canceled");
}

} // namespace

SocialPurchase::SocialPurchase() {
    if (!CurrentSlot()) CurrentSlot() = this;
}

SocialPurchase::~SocialPurchase() {
    *_alive = false;
    _loaded.Dispose();
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

SocialPurchase* SocialPurchase::Current() { return CurrentSlot(); }

SocialPurchase& SocialPurchase::ForSocialBuild(Game& game) {
    static std::unique_ptr<SocialPurchase> made;
    if (!CurrentSlot()) made = std::make_unique<SocialPurchase>();
    SocialPurchase& purchase = *CurrentSlot();
    // Drops the subscription of an earlier call, so that one load does not start the checks twice.
    purchase._loaded.Dispose();
    std::weak_ptr<bool> alive = purchase._alive;
    purchase._loaded = game.IsLoaded.Subscribe([&purchase, alive](const bool& loaded) {
        if (loaded && !alive.expired()) purchase.OnGameStart();
    });
    return purchase;
}

void SocialPurchase::MakePurchase(const UserBankItem& bankItem, const std::string& referer, const Params& parametres) {
    GameLogger::info("buySocial from " + std::to_string(bankItem.SnMoney()) + " SnMoney, id=" + std::to_string(bankItem.Id()));
    Json bkRef = Json::object();
    for (const auto& [key, value] : parametres) bkRef[key] = value;
    const int group = Game::Instance() ? Game::Static().Group() : 1;
    // "bk_ref" carries the parameters as JSON text inside the JSON, not as a nested object.
    Json other = {{"ref", referer}, {"loc", group}, {"bk_ref", bkRef.dump()}};
    const bool subscription = bankItem.SnData().Period >= 1;
    const std::string productId = bankItem.ProductId();
    const std::string name = bankItem.ProductId();
    foundation::Promise<Json> answer;
    if (!Game::Instance()) {
        // A rejected promise sends the lack of a game through the same cancel path as a refused
        // dialog, so the bank's error callback still runs.
        answer = foundation::Promise<Json>::Rejected(std::make_exception_ptr(std::runtime_error("No social network")));
    } else if (subscription) {
        answer = Game::Social().Request(Subscription(name, "", bankItem.Position(), bankItem.SnMoney(), other));
    } else {
        answer = Game::Social().Request(Payment(name, "", bankItem.Position(), bankItem.SnMoney(), other));
    }
    // Captures the product id by value and not the item or `this`, because the answer may come
    // after both are gone.
    auto cancel = [productId](const std::exception_ptr& error) {
        GameLogger::warning(std::string(TAG) + " " + foundation::DescribeException(error));
        GameLogger::warning(std::string(TAG) + " cancel payment");
        if (IUserBank* bank = CurrentBank()) bank->ExecErrorCallback(productId, error);
    };
    answer
        .Then([subscription, cancel](const Json& result) {
            // A closed dialog answers too: only a completed payment waits for its transaction.
            if (IsCancelled(result)) {
                cancel(std::make_exception_ptr(std::runtime_error("payment cancelled")));
                return;
            }
            GameLogger::debug(subscription ? "get subscription data" : "get bank data");
        })
        .Catch(cancel);
}

void SocialPurchase::OnServerPaymentTransaction(const std::vector<std::pair<std::string, Json>>& transactions) {
    for (const auto& [id, transaction] : transactions) {
        bool replaced = false;
        // A known id keeps its place in the queue and only its content changes, so a transaction
        // reported twice is not queued twice.
        for (auto& pending : _serverPaymentTransactions)
            if (pending.first == id) {
                pending.second = transaction;
                replaced = true;
                // A changed transaction is worth another try in the running chain.
                _triedInChain.erase(id);
            }
        if (!replaced) _serverPaymentTransactions.emplace_back(id, transaction);
    }
    CheckPaymentTransactions();
}

foundation::Promise<void> SocialPurchase::OnGameStart() {
    _canCheckTransactions = true;
    return CheckPaymentTransactions();
}

foundation::Promise<void> SocialPurchase::CheckPaymentTransactions() {
    Game* game = Game::Instance();
    // With the checks closed the promise resolves at once and the transactions stay queued;
    // OnGameStart opens the checks and goes through them.
    if (!game || !game->IsLoaded.Value() || !_canCheckTransactions) return foundation::Promise<void>::Resolved();
    foundation::Promise<void> result;
    Pass(result);
    return result;
}

// Handles one transaction, then calls itself for the next until none is left untried. With A and B
// pending, where A fails and B succeeds: A stays, B is erased, the third pass finds nothing new
// and resolves `result`. A caller arriving during a chain has its promise resolved at once, not at
// the chain's end.
void SocialPurchase::Pass(foundation::Promise<void> result) {
    // A running chain takes up new transactions by itself.
    if (_checkPaymentTransactionsInProcess) {
        result.TryResolve();
        return;
    }
    const std::pair<std::string, Json>* next = nullptr;
    for (const auto& pending : _serverPaymentTransactions)
        if (!_triedInChain.count(pending.first)) {
            next = &pending;
            break;
        }
    if (!next) {
        // Forgetting the tried ids here lets the next check try the failed ones again. Clearing
        // them earlier would make the chain repeat a failing transaction endlessly.
        _triedInChain.clear();
        result.TryResolve();
        return;
    }
    GameLogger::debug(std::string(TAG) + " CheckPaymentTransactions count = " + std::to_string(_serverPaymentTransactions.size()));
    _checkPaymentTransactionsInProcess = true;
    // Copies are needed: `next` points into the pending vector, which may grow or shrink before
    // the confirmation ends.
    const std::string id = next->first;
    const Json transaction = next->second;
    _triedInChain.insert(id);
    std::weak_ptr<bool> alive = _alive;
    // Ends one attempt. The flag must drop before Pass is called, or Pass would take the chain for
    // still running and stop. If the object is gone, only the promise is settled, so its waiter
    // does not hang.
    auto stopped = [this, alive, result](bool ok, const std::string& id) mutable {
        if (alive.expired()) return (void)result.TryResolve();
        _checkPaymentTransactionsInProcess = false;
        if (ok) std::erase_if(_serverPaymentTransactions, [&id](const auto& p) { return p.first == id; });
        Pass(result);
    };
    // Failures before the request, such as a missing adapter, unreadable data or an unknown bank
    // position, are thrown synchronously; they end in `stopped` just as a rejected promise does,
    // so the chain moves on.
    try {
        AbstractSocialAdapter* adapter = Game::Social().Adapter();
        if (!adapter) throw std::runtime_error("No social adapter");
        const TransactionQueueData data = adapter->ParseTransactionQueue(transaction);
        IUserBank* bank = CurrentBank();
        const UserBankItem* item = bank ? bank->GetById(data.PositionId) : nullptr;
        if (!item) throw std::runtime_error("No bank position " + std::to_string(data.PositionId));
        const std::string productId = item->ProductId();
        Confirm(id, transaction, data.PositionId, data.Signature, productId, item->Id())
            .Then([productId](const std::vector<ItemCount>& items) {
                // The bank is fetched again because the request took time. The transaction leaves
                // the queue only after this step succeeds.
                IUserBank* current = CurrentBank();
                if (!current) throw std::runtime_error("No bank");
                return current->ExecSuccessCallback(productId, items);
            })
            .Then([stopped, id]() mutable { stopped(true, id); })
            .Catch([stopped, id](const std::exception_ptr& error) mutable {
                GameLogger::warning(std::string(TAG) + " transaction " + id + " stays pending: " + foundation::DescribeException(error));
                stopped(false, id);
            });
    } catch (const std::exception& error) {
        GameLogger::warning(std::string(TAG) + " transaction " + id + " stays pending: " + error.what());
        stopped(false, id);
    }
}

// Sends the payment operation and yields the granted items. Each failure, be it a missing
// provider, an error answer or a failed request, comes out as a rejection, which makes Pass keep
// the transaction pending.
foundation::Promise<std::vector<ItemCount>> SocialPurchase::Confirm(const std::string& id, const Json& transaction, std::int32_t positionId,
                                                                    const std::string& signature, const std::string& productId,
                                                                    std::int32_t bankId) {
    ServerLogs::PaymentBefore(productId, bankId);
    IServiceProvider* provider = Game::Instance() ? Game::ServiceProvider() : nullptr;
    if (!provider)
        return foundation::Promise<std::vector<ItemCount>>::Rejected(std::make_exception_ptr(std::runtime_error("No service provider")));
    // The signature travels once, as "sign".
    Json data = transaction;
    if (data.is_object()) data.erase("sig");
    return provider->RequestPromise(std::make_shared<PaymentOperation>(positionId, signature, data.dump(), id, ""), true)
        .Then(
            [productId](const std::shared_ptr<BaseApiResponse>& response) {
                // The update comes before the error check, so data in an error answer is applied
                // too.
                if (response && Game::Instance()) Game::ServerDataUpdater().Update(*response);
                // A missing answer fails as "No answer"; an error that is present but empty counts
                // as success.
                if (!response || (response->Error && !response->Error->empty())) {
                    ServerLogs::PaymentGotBadAnswerFromLocal(productId);
                    throw std::runtime_error(response && response->Error ? *response->Error : "No answer");
                }
                ServerLogs::PaymentGotGoodAnswerFromLocal(productId);
                return response->GetDrop();
            },
            [productId](const std::exception_ptr& error) -> std::vector<ItemCount> {
                // Rethrowing a null exception pointer is undefined behaviour, so a rejection
                // without an error gets one of its own.
                if (!error) throw std::runtime_error("payment request failed");
                const std::string text = std::string(TAG) + " Exception " + productId + ". " + foundation::DescribeException(error);
                if (IsNoInternet(error)) GameLogger::warning(text);
                else GameLogger::error(text);
                // Rethrown after logging, since returning an empty list would pass for a confirmed
                // payment.
                std::rethrow_exception(error);
            });
}

} // namespace game
