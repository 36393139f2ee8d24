/*
 * Settles a delivered purchase in two server requests and keeps the map from store product to bank
 * position that both depend on. The map is one JSON text in the preferences, read and parsed again
 * on each use, so no copy is held in memory. SaveOriginalBankId has to run before the purchase is
 * settled for the chosen position to be found; otherwise BankIdFor falls back to the bank's own
 * list. PurchaseSuccessful takes that id, sends the check, and sends the credit request only after
 * a good answer, reporting the outcome through its callbacks.
 */
#include "game/store/PurchaseHandler.h"

#include "engine/Engine.h"
#include "engine/services/Prefs.h"
#include "foundation/fields/Json.h"
#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/net/NetExceptions.h"
#include "game/net/logs/ServerLogs.h"
#include "game/net/operations/UserAccountOperations.h"
#include "game/player/IServerDataUpdater.h"
#include "game/player/UserBank.h"
#include "game/player/UserData.h"

namespace game {

namespace {

IUserBank* CurrentBank() {
    UserData* user = UserData::Current();
    return user ? user->Bank() : nullptr;
}

// The server's error text of an answer, which the request layer reports as a rejection.
bool IsErrorText(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const ServerLogicException&) {
        return true;
    } catch (const OperationException& e) {
        // Other query error types did not come from the server's own answer, so they return false
        // and are not logged as a bad answer.
        return e.ErrorType() == QueryErrorType::GameLogic || e.ErrorType() == QueryErrorType::Server;
    } catch (...) {
        return false;
    }
}

std::string MessageOf(const std::exception_ptr& error) {
    if (!error) return "none";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown";
    }
}

void Apply(const BaseApiResponse& response) {
    // The updater is reached through the game instance, so a response that arrives without one is
    // dropped.
    if (Game::Instance()) Game::ServerDataUpdater().Update(response);
}

} // namespace

// Looked up on each call, so a handler made before the engine still finds its preferences later.
// Null when neither source exists.
engine::Prefs* PurchaseHandler::Prefs() const {
    if (_prefs) return _prefs;
    engine::Engine* e = engine::Engine::Current();
    return e ? &e->GetPrefs() : nullptr;
}

std::vector<PayData> PurchaseHandler::Load() const {
    engine::Prefs* prefs = Prefs();
    const std::string text = prefs ? prefs->GetString(PAYMENTS_PREF) : std::string();
    std::vector<PayData> list;
    if (text.empty()) return list;
    const foundation::fields::ReadResult read = foundation::fields::Read(text, list);
    if (!read) {
        GameLogger::warning(std::string(TAG) + " unreadable \"" + PAYMENTS_PREF + "\"");
        // Returns a fresh list, so entries read before the error are dropped too. Callers see an
        // empty map, and the next Save replaces the unreadable text.
        return {};
    }
    return list;
}

void PurchaseHandler::Save(const std::vector<PayData>& list) {
    engine::Prefs* prefs = Prefs();
    if (!prefs) return;
    prefs->SetString(PAYMENTS_PREF, foundation::fields::Dump(list));
    prefs->Save();
}

void PurchaseHandler::LogPaymentsPref() const {
    engine::Prefs* prefs = Prefs();
    GameLogger::debug("*** PAYMENTS ***");
    GameLogger::debug(std::string(TAG) + " " + (prefs ? prefs->GetString(PAYMENTS_PREF) : std::string()));
}

void PurchaseHandler::SaveOriginalBankId(const std::string& productId, std::int32_t bankId) {
    std::vector<PayData> list = Load();
    PayData* last = nullptr;
    for (PayData& entry : list)
        if (entry.Pos == productId) last = &entry;
    // Updates in place, so buying a product again does not grow the list: with {3, "gems"} stored,
    // saving 7 for "gems" leaves {7, "gems"}. The last match is taken because the lookup also lets
    // the last match win.
    if (last) last->Id = bankId;
    else list.push_back(PayData{bankId, productId, std::nullopt});
    GameLogger::debug(std::string(TAG) + " Payment add with id " + std::to_string(bankId));
    Save(list);
    LogPaymentsPref();
}

std::int32_t PurchaseHandler::GetOriginalBankIdByProductIdReverse(const std::string& productId) {
    const std::vector<PayData> list = Load();
    std::string text;
    std::int32_t id = 0;
    for (const PayData& entry : list) {
        if (!text.empty()) text += ", ";
        text += "[Id = " + std::to_string(entry.Id) + ", Pos = " + entry.Pos + ", OrderId = " + entry.OrderId.value_or("") + "]";
        // No break here: a later entry overrides an earlier one, and the log text needs the whole
        // list.
        if (entry.Pos == productId) id = entry.Id;
    }
    GameLogger::debug(std::string(TAG) + " trying get BankId for " + productId + ". Payments = " + text);
    return id;
}

std::int32_t PurchaseHandler::BankIdFor(const std::string& productId) {
    std::int32_t id = GetOriginalBankIdByProductIdReverse(productId);
    GameLogger::debug(std::string(TAG) + " BankId first = " + std::to_string(id));
    // Without a bank the id from the map is returned unchecked.
    IUserBank* bank = CurrentBank();
    if (bank) {
        if (const UserBankItem* item = bank->GetById(id)) {
            id = item->Id();
        } else if (const UserBankItem* byProduct = bank->GetByProductId(productId)) {
            // No map entry (another device, cleared preferences): "pos" 0 would never be
            // credited, while the product id itself names the position.
            id = byProduct->Id();
        }
    }
    GameLogger::debug(std::string(TAG) + " BankId second = " + std::to_string(id));
    return id;
}

void PurchaseHandler::PurchaseSuccessful(const std::string& productId, const std::optional<std::string>& signature,
                                         const std::optional<std::string>& data, const std::optional<std::string>& productInfo,
                                         const std::optional<std::string>& transactionId, OnSuccess onSuccess, OnError onError,
                                         OnAlreadyProvided onAlreadyProvided) {
    // Resolved once and captured by the callbacks, so the check, the credit and their log entries
    // carry the same position.
    const std::int32_t bankId = BankIdFor(productId);
    ServerLogs::PaymentBefore(productId, bankId);
    IServiceProvider* provider = Game::Instance() ? Game::ServiceProvider() : nullptr;
    if (!provider) {
        onError(std::make_exception_ptr(std::runtime_error("No service provider")));
        return;
    }
    const std::string sign = signature.value_or("");
    const std::string body = data.value_or("");
    const std::string info = productInfo.value_or("");
    const std::string transaction = transactionId.value_or("");
    // Holds copies because it can run after this method has returned. A lost connection is logged
    // only as a warning, but onError receives the original exception either way.
    auto fail = [productId, onError](const std::exception_ptr& error) {
        const std::string text = std::string(TAG) + " Exception " + productId + ". " + MessageOf(error);
        if (IsNoInternet(error)) GameLogger::warning(text);
        else GameLogger::error(text);
        onError(error);
    };
    // A local copy, so the callbacks below never touch the handler itself and later changes to
    // onStep do not affect this purchase.
    auto step = onStep;
    if (step) step(SettleStep::Checking, productId);
    provider->RequestPromise(std::make_shared<CheckPaymentOperation>(bankId, sign, body, transaction, info), true)
        .Then([=](const std::shared_ptr<CheckPaymentResponse>& check) {
            if (step) step(SettleStep::Checked, productId);
            // Tested before the error text: an already provided purchase ends here, without a
            // second credit request, even if the answer also carries an error.
            if (check && check->WasAlreadyProvided) {
                ServerLogs::PaymentGotAlreadyProvidedFromServer(productId, bankId);
                onAlreadyProvided();
                return;
            }
            // An empty error text counts as success; a null answer is a failure reported as "No
            // answer".
            if (!check || (check->Error && !check->Error->empty())) {
                ServerLogs::PaymentGotBadAnswerFromServer(productId, bankId);
                onError(std::make_exception_ptr(std::runtime_error(check && check->Error ? *check->Error : "No answer")));
                return;
            }
            ServerLogs::PaymentGotGoodAnswerFromServer(productId, bankId);
            // This chain is not returned to the outer one, so it needs its own Catch. Its
            // rejections therefore skip the outer handler, which logs a bad answer to the check.
            provider->RequestPromise(std::make_shared<PaymentOperation>(bankId, sign, body, transaction, info), true)
                .Then([=](const std::shared_ptr<BaseApiResponse>& local) {
                    // Applied before the error test, so data sent along with an error still
                    // reaches the player state.
                    if (local) Apply(*local);
                    if (local && local->Error && !local->Error->empty()) {
                        ServerLogs::PaymentGotBadAnswerFromLocal(productId);
                        onError(std::make_exception_ptr(std::runtime_error(*local->Error)));
                        return;
                    }
                    ServerLogs::PaymentGotGoodAnswerFromLocal(productId);
                    // A null response gets here as well and is reported as a success with an empty
                    // drop.
                    onSuccess(local ? local->GetDrop() : std::vector<ItemCount>{});
                })
                .Catch(fail);
        })
        .Catch([productId, bankId, fail](const std::exception_ptr& error) {
            if (IsErrorText(error)) ServerLogs::PaymentGotBadAnswerFromServer(productId, bankId);
            fail(error);
        });
}

} // namespace game
