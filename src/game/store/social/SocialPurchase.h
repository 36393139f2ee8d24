#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/fields/Json.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/Disposable.h"
#include "game/store/IStorePurchases.h"

namespace game {

class Game;

/// Purchases of the page-hosted builds: the network's payment dialog through the social
/// adapter; the network tells the game server, whose payment transactions are confirmed
/// here one at a time ("payment") before the bank's success step. Main thread only.
class SocialPurchase final : public IStorePurchases {
public:
    using Json = foundation::fields::Json;
    static constexpr const char* TAG = "[SocialPurchase]";
    /// The answer member holding the payment transactions by id.
    static constexpr const char* TRANSACTIONS_KEY = "sn_transactions";

    SocialPurchase();
    ~SocialPurchase() override;
    SocialPurchase(const SocialPurchase&) = delete;
    SocialPurchase& operator=(const SocialPurchase&) = delete;

    /// The one of the running social build, or null.
    static SocialPurchase* Current();
    /// Makes the social build's one (kept for the process) when there is none; its checks
    /// start once `game` has loaded.
    static SocialPurchase& ForSocialBuild(Game& game);

    /// Asks the network for a payment (a subscription for a period of 1 or more).
    void MakePurchase(const UserBankItem& bankItem, const std::string& referer, const Params& parametres) override;
    /// Allows the checks and runs one.
    foundation::Promise<void> OnGameStart();
    /// Adds or replaces pending transactions, then checks.
    void OnServerPaymentTransaction(const std::vector<std::pair<std::string, Json>>& transactions);
    /// Confirms every pending transaction once; settles when the chain stops. A failing
    /// one stays pending for the next check without holding back the others.
    foundation::Promise<void> CheckPaymentTransactions();

    const std::vector<std::pair<std::string, Json>>& Pending() const { return _serverPaymentTransactions; }
    bool InProcess() const { return _checkPaymentTransactionsInProcess; }

    // The store frame's other duties have nothing to do here.
    foundation::Promise<void> StartInitialize() override { return foundation::Promise<void>::Resolved(); }
    void OnGameLoad() override {}
    bool IsInited() const override { return true; }
    bool IsInitedAndRefreshed() const override { return true; }
    foundation::Promise<void> RefreshProducts() override { return foundation::Promise<void>::Resolved(); }
    foundation::Promise<void> OnInitedAndRefreshed() override { return foundation::Promise<void>::Resolved(); }
    const IStoreProduct* GetProduct(const std::string&) override { return nullptr; }
    const std::vector<std::string>& NotProcessed() const override { return _notProcessed; }

private:
    void Pass(foundation::Promise<void> result);
    /// The granted items of the confirmed transaction.
    foundation::Promise<std::vector<ItemCount>> Confirm(const std::string& id, const Json& transaction, std::int32_t positionId,
                                                       const std::string& signature, const std::string& productId, std::int32_t bankId);

    std::vector<std::pair<std::string, Json>> _serverPaymentTransactions;
    /// Tried in the running chain: each is tried once a chain.
    std::set<std::string> _triedInChain;
    bool _checkPaymentTransactionsInProcess = false;
    bool _canCheckTransactions = false;
    std::vector<std::string> _notProcessed;
    foundation::Disposable _loaded;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace game
