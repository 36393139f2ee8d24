#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sdk/store/StoreService.h"

namespace engine {
class Files;
}

namespace sdk::store {

/// The store without a phone: answers on the next frame (the frame pump) as scripted, by
/// default at once and successfully. Purchases not yet acknowledged live in a file, so a
/// new object on the same file (a restart) delivers them again after its initialisation,
/// as the store does. Main thread only.
class StoreServiceStandIn : public IStoreService {
public:
    /// One scripted answer. `Late` answers wait for `DeliverLate`; `Never` ones never come.
    struct Answer {
        enum class Kind { Succeed, Fail, Late, Never };
        Kind kind = Kind::Succeed;
        InitFailureReason initReason = InitFailureReason::PurchasingUnavailable;
        PurchaseFailureReason purchaseReason = PurchaseFailureReason::Unknown;
        /// A delivered purchase's receipt text in place of the made one.
        std::optional<std::string> receipt;

        static Answer Succeed() { return {}; }
        static Answer Late() { Answer a; a.kind = Kind::Late; return a; }
        static Answer Never() { Answer a; a.kind = Kind::Never; return a; }
        static Answer FailInit(InitFailureReason reason) { Answer a; a.kind = Kind::Fail; a.initReason = reason; return a; }
        static Answer FailPurchase(PurchaseFailureReason reason) {
            Answer a; a.kind = Kind::Fail; a.purchaseReason = reason; return a;
        }
        static Answer WithReceipt(std::string text) { Answer a; a.receipt = std::move(text); return a; }
    };

    /// `pendingPath`: the file of unacknowledged purchases, through `files` (null: kept in
    /// memory only).
    StoreServiceStandIn(engine::Files* files, std::string pendingPath);
    ~StoreServiceStandIn() override;
    StoreServiceStandIn(const StoreServiceStandIn&) = delete;
    StoreServiceStandIn& operator=(const StoreServiceStandIn&) = delete;

    StoreKind Kind() const override { return _kind; }
    /// The store whose receipts the stand-in makes (Google Play by default).
    void SetKind(StoreKind kind) { _kind = kind; }

    void Initialize(IStoreListener* listener, std::vector<ProductDefinition> products) override;
    const Product* GetProduct(const std::string& id) const override;
    std::vector<const Product*> AllProducts() const override;
    void FetchAdditionalProducts(std::vector<ProductDefinition> products, std::function<void()> onSuccess,
                                 std::function<void(InitFailureReason)> onFailure) override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& productId) override;

    // --- script ------------------------------------------------------------------------------
    void ScriptInit(Answer answer) { _init.push_back(std::move(answer)); }
    void ScriptFetch(Answer answer) { _fetch.push_back(std::move(answer)); }
    void ScriptPurchase(Answer answer) { _purchase.push_back(std::move(answer)); }
    /// Ids the store never sells: known to nobody, never available.
    std::set<std::string> Unsellable;
    /// Products the store sells when they are first asked for only at a fetch: so the
    /// first registration leaves them unknown.
    std::set<std::string> OnlyByFetch;
    /// Runs the held `Late` answers now (on the next frame).
    void DeliverLate();
    /// Called at each initialisation, before it is answered.
    std::function<void()> OnInitialize;
    /// Called at each acknowledgement, with the product id, before the file drops it.
    std::function<void(const std::string& productId)> OnConfirm;

    std::size_t PendingCount() const { return _pending.size(); }
    std::size_t InitCalls() const { return _initCalls; }
    std::size_t FetchCalls() const { return _fetchCalls; }
    const std::vector<std::string>& Started() const { return _started; }
    const std::vector<std::string>& Confirmed() const { return _confirmed; }

private:
    struct PendingPurchase {
        std::string productId;
        std::string transactionId;
        std::string receipt;
    };

    Answer Next(std::deque<Answer>& queue) const;
    /// Runs `action` on the next frame, or holds it for `DeliverLate`, or drops it.
    void Answer_(const Answer& answer, std::function<void()> action);
    void Add(const ProductDefinition& definition, bool allowOnlyByFetch);
    void LoadPending();
    void SavePending() const;
    void Deliver(const PendingPurchase& purchase);
    std::string MakeReceipt(const std::string& productId, const std::string& transactionId) const;

    StoreKind _kind = StoreKind::GooglePlay;
    engine::Files* _files;
    std::string _path;
    IStoreListener* _listener = nullptr;
    bool _initialized = false;
    std::map<std::string, Product> _products;
    std::vector<std::string> _order;
    std::vector<PendingPurchase> _pending;
    std::deque<Answer> _init, _fetch, _purchase;
    std::vector<std::function<void()>> _late;
    std::vector<std::string> _started, _confirmed;
    std::size_t _initCalls = 0, _fetchCalls = 0;
    std::uint64_t _nextTransaction = 1;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace sdk::store
