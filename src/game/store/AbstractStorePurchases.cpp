/*
 * Holds the part of purchasing that is common to the stores, around calls such as Initialise,
 * FetchAdditionalProducts and InitiatePurchase. Initialisation repeats until it succeeds; a
 * product refresh waits for it, and purchases wait for both. Purchases that are not settled are
 * kept by product id in a list, which blocks a new purchase of the same product and is worked
 * through after a game load. Outcomes go to the current user's bank, and only when the bank has
 * finished with them is the product's processing ended.
 */
#include "game/store/AbstractStorePurchases.h"

#include <algorithm>
#include <stdexcept>

#include "game/core/Game.h"
#include "game/core/events/EventController.h"
#include "game/core/events/GameEvents.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/util/Utils.h"
#include "game/data/static/tables/Settings.h"
#include "game/net/IQueryManagerHost.h"
#include "game/player/UserBank.h"
#include "game/player/UserData.h"

namespace game {

namespace {

// Not owned: the constructor stores the object here and the destructor takes it out.
IStorePurchases* g_current = nullptr;

// Looked up on each use and never kept, since the user and its bank can change between calls; null
// without a user.
IUserBank* CurrentBank() {
    UserData* user = UserData::Current();
    return user ? user->Bank() : nullptr;
}

// The bank of that moment: a reload may have replaced the one that was told.
void EndProccessing(const std::string& productId) {
    IUserBank* bank = CurrentBank();
    if (!bank) return;
    // A listener's fault must not keep a settled purchase from its acknowledgement.
    try {
        bank->EndProccessingProduct(productId);
    } catch (const std::exception& e) {
        GameLogger::error(std::string("[UserBank] OnEndedProccessingProduct ") + productId + ": " + e.what());
    }
}

// Join of "a" and "b" with ", " gives "a, b"; an empty list gives an empty string.
std::string Join(const std::vector<std::string>& ids, const char* separator) {
    std::string out;
    for (const std::string& id : ids) {
        if (!out.empty()) out += separator;
        out += id;
    }
    return out;
}

} // namespace

IStorePurchases* CurrentStorePurchases() { return g_current; }
void SetCurrentStorePurchases(IStorePurchases* purchases) { g_current = purchases; }

PurchaseTransactionException::PurchaseTransactionException(const std::string& productId, Reason reason)
    : std::runtime_error("Purchase " + productId + " drop with error: " +
                         (reason == Reason::metaPaymentIsEmpty ? "metaPaymentIsEmpty" : "internalError")),
      _reason(reason) {}

// The step callback holds this object's address, so the object must stay where it was constructed.
AbstractStorePurchases::AbstractStorePurchases() {
    _handler.onStep = [this](SettleStep step, const std::string& productId) { Step(step, productId); };
    SetCurrentStorePurchases(this);
}

// The lifetime ends first, because the delayed callbacks tied to it use this object. The global is
// cleared only if it still points here, so a successor that has already registered keeps its
// place.
AbstractStorePurchases::~AbstractStorePurchases() {
    _lifetime.End();
    if (CurrentStorePurchases() == this) SetCurrentStorePurchases(nullptr);
}

// Ties the wait to this object's lifetime; the callbacks chained to it capture this.
foundation::Promise<void> AbstractStorePurchases::Wait(float seconds) {
    return Utils::Wait(seconds, _lifetime.Handle(), true);
}

// With no refresh requested so far, initialisation alone is enough. A refresh that is pending or
// was rejected makes this false.
bool AbstractStorePurchases::IsInitedAndRefreshed() const {
    return _initPromise.IsResolved() && (!_refreshProductsPromise || _refreshProductsPromise->IsResolved());
}

foundation::Promise<void> AbstractStorePurchases::StartInitialize() {
    // Repeated calls while an attempt runs, or after success, only get the shared promise. The
    // flag is raised before Initialise because a store may report its result within that call, and
    // the report lowers it again.
    if (!_initializing && !_initPromise.IsResolved()) {
        _initializing = true;
        GameLogger::debug(TAG() + "Start initialize");
        Initialise();
    }
    return _initPromise;
}

void AbstractStorePurchases::SetInitialized() {
    _initializing = false;
    GameLogger::debug(TAG() + "IAP Initialized");
    _initPromise.TryResolve();
}

void AbstractStorePurchases::SetInitializeFailed(const std::string& error) {
    // Must be lowered before the retry, or StartInitialize would take the attempt as still running
    // and do nothing.
    _initializing = false;
    GameLogger::warning(TAG() + "IAP init Failed: " + error);
    // The init promise is left pending, not rejected, so those waiting on it are served by
    // whichever attempt succeeds. The pause is one second each time, with no limit on attempts.
    Wait(1.f).Then([this] { StartInitialize(); });
}

std::vector<sdk::store::ProductDefinition> AbstractStorePurchases::MissingProducts() {
    std::vector<sdk::store::ProductDefinition> out;
    for (const BankItem& item : UserBank::BankItems()) {
        const std::string id = item.Id();
        // Products the store already returned are not asked for again.
        if (GetProduct(id)) continue;
        sdk::store::ProductDefinition definition{
            id, item.IsSubscription ? sdk::store::ProductType::Subscription : sdk::store::ProductType::Consumable};
        // Bank items can share a product id, and an equal definition is sent to the store once.
        if (std::find(out.begin(), out.end(), definition) == out.end()) out.push_back(std::move(definition));
    }
    return out;
}

foundation::Promise<void> AbstractStorePurchases::RefreshProducts() {
    foundation::Promise<void> refresh;
    // Stored before the step is queued: with the store already initialised the step may run at
    // once, and it settles the promise through this member.
    _refreshProductsPromise = refresh;
    _initPromise.Then([this] { RefreshStep(); });
    return refresh;
}

void AbstractStorePurchases::RefreshStep() {
    // One fetch at a time. The running fetch reads the promise member when it finishes, so it
    // settles the promise of the newest request.
    if (_isRefreshing) {
        GameLogger::debug(TAG() + "RefreshProducts is already runed");
        return;
    }
    std::vector<sdk::store::ProductDefinition> definitions = MissingProducts();
    // Nothing is missing, so the refresh succeeds without asking the store, and the retry delay
    // starts over.
    if (definitions.empty()) {
        GameLogger::debug(TAG() + "No need to refresh. Why it's invoked?");
        _retryDelay = 1.f;
        if (_refreshProductsPromise) _refreshProductsPromise->TryResolve();
        return;
    }
    _isRefreshing = true;
    std::vector<std::string> ids;
    for (const auto& d : definitions) ids.push_back(d.id);
    GameLogger::debug(TAG() + "Try to Fetch additional products");
    GameLogger::debug(TAG() + Join(ids, ", "));
    // The callbacks can run after this method has returned, so the definitions are captured by
    // value.
    FetchAdditionalProducts(
        definitions,
        [this, definitions] {
            GameLogger::debug(TAG() + "FetchAdditionalProducts complete");
            // Lowered before anything else, so that a refresh started from the code below is not
            // turned away.
            _isRefreshing = false;
            bool missing = false;
            for (const auto& d : definitions) {
                if (GetProduct(d.id)) continue;
                missing = true;
                if (Game::Instance()) EventController::TriggerEvent(GameEvents::SomeProductInintedEvent(d.id));
            }
            // A product the store does not sell must not hold every purchase back: the
            // refresh is done, and the unknown ones are asked for again in the background.
            if (_refreshProductsPromise) _refreshProductsPromise->TryResolve();
            if (!missing) {
                _retryDelay = 1.f;
                return;
            }
            // One timer is enough, since the step it starts collects the missing products anew.
            if (_retryScheduled) return;
            _retryScheduled = true;
            // The current delay is taken before it is doubled: starting from 1, the waits are 1,
            // 2, 4 and so on seconds, up to the maximum. They fall back to 1 once nothing is
            // missing.
            const float delay = _retryDelay;
            _retryDelay = std::min(_retryDelay * 2.f, MAX_RETRY_DELAY);
            Wait(delay).Then([this] {
                // Cleared before the step, which may need to schedule the next retry.
                _retryScheduled = false;
                RefreshStep();
            });
        },
        [this](const std::string& reason) {
            // A failed fetch rejects the refresh and sets no timer; another attempt needs a new
            // RefreshProducts or a retry already scheduled.
            GameLogger::error(TAG() + "FetchAdditionalProducts fail " + reason);
            _isRefreshing = false;
            if (_refreshProductsPromise)
                _refreshProductsPromise->TryReject(std::make_exception_ptr(std::runtime_error("FetchAdditionalProducts fail " + reason)));
        });
}

// Gives each caller a promise of its own. A caller may reject it, on a timeout for instance,
// without disturbing the shared init and refresh promises.
foundation::Promise<void> AbstractStorePurchases::OnInitedAndRefreshed() {
    foundation::Promise<void> result;
    _initPromise.Then([this, result]() mutable {
        // The caller may have given up while the store was still initialising.
        if (!result.IsPending()) return;
        if (!_refreshProductsPromise) {
            result.TryResolve();
            return;
        }
        // The member is read when initialisation completes, so a refresh requested after this call
        // but before that moment is waited for as well.
        _refreshProductsPromise->Then([result]() mutable { result.TryResolve(); },
                                      [result](const std::exception_ptr& error) mutable { result.TryReject(error); });
    });
    return result;
}

// Two promises are used: inner ends when the store is ready, the loader is tapped or the time runs
// out, whichever is first; result passes that outcome to the caller and hides the loader.
foundation::Promise<void> AbstractStorePurchases::ShowLoaderAndWaitForInitAndRefresh() {
    foundation::Promise<void> result;
    foundation::Promise<void> inner = OnInitedAndRefreshed();
    ILoadingOverlay* loader = Game::Instance() ? Game::Loader() : nullptr;
    // A store that is already ready shows no loader.
    if (!IsInitedAndRefreshed() && loader)
        loader->Show([inner]() mutable { inner.TryReject(std::make_exception_ptr(std::runtime_error("Loader tapped"))); });
    // The loader is looked up again at hiding time, because the game may be gone by then.
    auto hide = [] {
        if (ILoadingOverlay* l = Game::Instance() ? Game::Loader() : nullptr) l->Hide(false);
    };
    inner.Then(
        [this, result, hide]() mutable {
            if (!result.IsPending()) return;
            GameLogger::debug(TAG() + "OnInitedAndRefreshed resolved");
            result.TryResolve();
            hide();
        },
        [this, result, hide](const std::exception_ptr& error) mutable {
            if (!result.IsPending()) return;
            GameLogger::debug(TAG() + "OnInitedAndRefreshed rejected");
            result.TryReject(error);
            hide();
        });
    const Settings* settings = Game::Instance() ? Game::Settings() : nullptr;
    // Without loaded settings the wait falls back to the default of a fresh Settings object.
    const float wait = settings ? settings->BankLoadWaitTime : Settings{}.BankLoadWaitTime;
    Wait(wait).Then([this, inner, hide]() mutable {
        // An outcome that came before the time limit stands, and the timer then does nothing.
        if (!inner.IsPending()) return;
        GameLogger::debug(TAG() + "OnInitedAndRefreshed rejected after wait");
        inner.TryReject(std::make_exception_ptr(std::runtime_error("OnInitedAndRefreshed rejected after wait")));
        hide();
    });
    return result;
}

// Purchases left over from earlier are handled only after the refresh succeeds, first those
// already in the list, then the store's check. A failed refresh skips both and is swallowed here.
void AbstractStorePurchases::OnGameLoad() {
    RefreshProducts()
        .Then([this] {
            Processing();
            CheckNotProcessed();
        })
        .Catch([](const std::exception_ptr&) {});
}

void AbstractStorePurchases::MakePurchase(const UserBankItem& bankItem, const std::string& referer, const Params& parametres) {
    // Both ids are copied now, because the purchase continues after a wait during which the bank
    // item may be gone.
    const std::string productId = bankItem.ProductId();
    const std::int32_t bankId = bankItem.Id();
    // Returns true when the purchase was refused and the bank has been told, so the caller only
    // has to return.
    auto refuseWhilePending = [this, productId]() {
        if (!IsNotProcessed(productId) && !IsSettling(productId)) return false;
        // Its "pays" entry still names the earlier purchase's position, which the earlier
        // purchase is credited as.
        GameLogger::warning(TAG() + "MakePurchase " + productId + " refused: its earlier purchase is not settled");
        ExecErrorCallback(productId, std::make_exception_ptr(std::runtime_error("Purchase " + productId + " is pending")));
        return true;
    };
    if (refuseWhilePending()) return;
    OnInitedAndRefreshed()
        .Then([this, productId, bankId, referer, parametres, refuseWhilePending] {
            // Checked a second time, since an earlier purchase of this product may have turned up
            // while the store was getting ready.
            if (refuseWhilePending()) return;
            const IStoreProduct* product = GetProduct(productId);
            // The handler has one referer and one parameter set, so they are written only when
            // this purchase really starts.
            _handler.referer = referer;
            _handler.parametres = parametres;
            if (product) {
                // The position is saved before the store is called, so it is already in place when
                // the result arrives. A product id alone may stand for several bank positions.
                _handler.SaveOriginalBankId(productId, bankId);
                _handler.lastGAPosition = productId;
            }
            GameLogger::debug(TAG() + "MakePurchase " + productId);
            // Called for an unknown product too; the store implementation decides what happens
            // then.
            InitiatePurchase(productId);
        })
        .Catch([this, productId](const std::exception_ptr& error) {
            // No purchase starts: the bank must hear it, or its purchase lock stays.
            GameLogger::warning(TAG() + "MakePurchase " + productId + " not started: store not ready");
            ExecErrorCallback(productId, error);
        });
}

// Without a bank the promise is rejected with a null exception pointer, so a handler must not
// rethrow it unchecked. Processing is ended only after the bank's own promise resolves, not when
// the call returns.
foundation::Promise<void> AbstractStorePurchases::ExecSuccessCallback(const std::string& productId, const std::vector<ItemCount>& drop) {
    IUserBank* bank = CurrentBank();
    if (!bank) return foundation::Promise<void>::Rejected(std::exception_ptr());
    return bank->ExecSuccessCallback(productId, drop).Then([productId] { EndProccessing(productId); });
}

// The failing counterpart: the bank hears the error first, and then processing ends just as after
// a success, so the product does not stay marked as being processed.
foundation::Promise<void> AbstractStorePurchases::ExecErrorCallback(const std::string& productId, std::exception_ptr error) {
    IUserBank* bank = CurrentBank();
    if (!bank) return foundation::Promise<void>::Rejected(std::exception_ptr());
    return bank->ExecErrorCallback(productId, std::move(error)).Then([productId] { EndProccessing(productId); });
}

foundation::Promise<std::vector<std::string>> AbstractStorePurchases::RestorePayments(const std::vector<std::string>& productIds) {
    GameLogger::debug(TAG() + "RestorePayments : Start");
    // Restored payments are read after the refresh and after the check for unsettled purchases; if
    // the refresh fails, the caller gets the rejection and no list.
    return RefreshProducts().Then([this, productIds] {
        CheckNotProcessed();
        std::vector<std::string> paid = GetRestoredPayments(productIds);
        GameLogger::debug(TAG() + "RestorePayments : PaidProducts " + Join(paid, ", "));
        return paid;
    });
}

void AbstractStorePurchases::Processing() {
    if (_notProcessed.empty()) return;
    GameLogger::debug(TAG() + "Processing: " + Join(_notProcessed, ", "));
    // Walks over a copy, because handling a product may remove it from the list and invalidate the
    // iterators.
    const std::vector<std::string> ids = _notProcessed;
    for (const std::string& id : ids) {
        // Caught per product, so one failure does not hold back the rest.
        try {
            ProcessingOne(id);
        } catch (const std::exception& e) {
            GameLogger::error(TAG() + "Processing " + id + " failed: " + e.what());
        }
    }
}

void AbstractStorePurchases::AddNotProcessed(const std::string& productId) {
    // Keeps each product id at most once, however often the store reports it.
    if (!IsNotProcessed(productId)) _notProcessed.push_back(productId);
}

void AbstractStorePurchases::RemoveNotProcessed(const std::string& productId) {
    // An id that is not in the list is ignored.
    _notProcessed.erase(std::remove(_notProcessed.begin(), _notProcessed.end(), productId), _notProcessed.end());
}

bool AbstractStorePurchases::IsNotProcessed(const std::string& productId) const {
    return std::find(_notProcessed.begin(), _notProcessed.end(), productId) != _notProcessed.end();
}

// Joined by a bare comma, without the space used in the log lines.
std::string AbstractStorePurchases::JoinNotProcessed() const { return Join(_notProcessed, ","); }

} // namespace game
