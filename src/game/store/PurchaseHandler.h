#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/data/items/ItemCount.h"
#include "game/store/IStorePurchases.h"

namespace engine {
class Prefs;
}

namespace game {

/// One entry of the "pays" preference: which bank position a store product was bought as.
struct PayData {
    std::int32_t Id = 0;                  // "Id": the bank position
    std::string Pos;                      // "Pos": the store product id
    std::optional<std::string> OrderId;   // "OrderId": never filled, written as null

    static void Describe(auto& d) {
        d.Field("Id", &PayData::Id);
        d.Field("Pos", &PayData::Pos);
        d.Field("OrderId", &PayData::OrderId).WriteNull();
    }
};

/// Where the settling of one delivered purchase stands.
enum class SettleStep { Checking, Checked, Credited, Saved, Acknowledged };

/// The server's confirmation of a delivered purchase and its local credit, and the
/// product-to-position map. Main thread only.
class PurchaseHandler {
public:
    static constexpr const char* TAG = "[PurchaseHandler]";
    static constexpr const char* PAYMENTS_PREF = "pays";

    using OnSuccess = std::function<void(const std::vector<ItemCount>& drop)>;
    using OnError = std::function<void(std::exception_ptr error)>;
    using OnAlreadyProvided = std::function<void()>;

    /// `prefs` null: the engine's.
    explicit PurchaseHandler(engine::Prefs* prefs = nullptr) : _prefs(prefs) {}

    std::string referer;
    IStorePurchases::Params parametres;
    std::string lastGAPosition;
    /// Told as a purchase's settling moves on.
    std::function<void(SettleStep, const std::string& productId)> onStep;

    void SaveOriginalBankId(const std::string& productId, std::int32_t bankId);
    /// 0 when the product has no entry.
    std::int32_t GetOriginalBankIdByProductIdReverse(const std::string& productId);
    /// The position a delivered product is credited as: its "pays" entry when the bank has
    /// that position, else the bank's position of that product id (a reinstall or cleared
    /// preferences lose the map), else 0.
    std::int32_t BankIdFor(const std::string& productId);
    std::vector<PayData> Load() const;
    void Save(const std::vector<PayData>& list);
    void LogPaymentsPref() const;

    /// Asks the server to check the receipt ("check_payment"), then credits it on the
    /// device ("payment"). Exactly one of the three callbacks runs.
    void PurchaseSuccessful(const std::string& productId, const std::optional<std::string>& signature,
                            const std::optional<std::string>& data, const std::optional<std::string>& productInfo,
                            const std::optional<std::string>& transactionId, OnSuccess onSuccess, OnError onError,
                            OnAlreadyProvided onAlreadyProvided);

private:
    engine::Prefs* Prefs() const;
    engine::Prefs* _prefs;
};

} // namespace game
