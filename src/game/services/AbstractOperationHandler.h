#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "foundation/promise/Promise.h"
#include "game/core/util/DecimalText.h"
#include "game/net/BaseApiResponse.h"
#include "game/net/Operation.h"

namespace game {

class LocalServiceProvider;

/// Computes one operation type on the device's profile copy. A refusal is an answer
/// whose "error" is set (`Error`), never a rejection. Main thread only.
class AbstractOperationHandler {
public:
    using ResponsePtr = std::shared_ptr<BaseResponse>;

    explicit AbstractOperationHandler(LocalServiceProvider& provider) : _provider(provider) {}
    virtual ~AbstractOperationHandler() = default;

    /// Returns a promise that is already settled; `needLock` is unused on the device.
    virtual foundation::Promise<ResponsePtr> Request(AbstractOperation& operation, bool needLock) = 0;

protected:
    /// The local profile: a response record whose "user" is the player's server profile.
    BaseApiResponse& LocalData() const;
    /// Marks the local profile for the end-of-frame save.
    void Commit() const;
    static foundation::Promise<ResponsePtr> Error(const ResponsePtr& response, std::string message) {
        response->Error = std::move(message);
        return foundation::Promise<ResponsePtr>::Resolved(response);
    }
    static foundation::Promise<ResponsePtr> Done(ResponsePtr response) {
        return foundation::Promise<ResponsePtr>::Resolved(std::move(response));
    }

    LocalServiceProvider& _provider;
};

/// The typed form: reads the operation's request and makes its response type.
template <class TOperation>
class OperationHandler : public AbstractOperationHandler {
public:
    using AbstractOperationHandler::AbstractOperationHandler;
    using RequestType = typename TOperation::RequestType;
    using ResponseType = typename TOperation::ResponseType;

    foundation::Promise<ResponsePtr> Request(AbstractOperation& operation, bool) final {
        auto& typed = static_cast<TOperation&>(operation);
        auto response = std::make_shared<ResponseType>();
        const RequestType* request = typed.Request();
        if (!request) return Error(response, "No request");
        return Handle(*request, response);
    }

protected:
    virtual foundation::Promise<ResponsePtr> Handle(const RequestType& request,
                                                    const std::shared_ptr<ResponseType>& response) = 0;
};

/// The fixed refusal texts of the local handlers.
namespace ErrorCodes {
inline std::string NO_ITEM(std::int32_t itemId) { return "Not enough item " + std::to_string(itemId); }
inline std::string HAS_ITEM(std::int32_t itemId) { return "Already has item " + std::to_string(itemId); }
inline std::string TIME_WRONG() { return "Wrong time"; }
inline std::string MARATHON_ALREADY_GET() { return "Marathon already get"; }
inline std::string NO_ADV() { return "Advert wasn't watched"; }
inline std::string WRONG_WHEEL_SECTOR(int sector) { return "Wheel sector out of range " + std::to_string(sector); }
/// A whole amount without a decimal part ("3"), any other to a float's precision ("2.5").
inline std::string AmountText(double value) {
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15)
        return std::to_string(static_cast<long long>(value));
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return DecimalText::ToPlain(DecimalText::FromNumber(value, 7), 0);
}
inline std::string COUNT(double need, double has) {
    return "Wrong count. Need = " + AmountText(need) + ", has = " + AmountText(has);
}
inline std::string NO_REWARD(const std::string& type) { return "No reward for " + type; }
inline std::string CARD_COL_OPPENED(std::int32_t id) { return "Card collection " + std::to_string(id) + " already oppened"; }
} // namespace ErrorCodes

} // namespace game
