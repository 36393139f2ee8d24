#pragma once

#include "game/net/operations/ItemOperations.h"
#include "game/net/operations/UserAccountOperations.h"
#include "game/services/AbstractOperationHandler.h"

namespace game {

class LocalServiceProvider;

/// "payment" of the first store: the bank position's rewards, formulas at the player's level.
class PaymentOperationHandler : public OperationHandler<PaymentOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

/// "payment" of the second store: the rewards at their plain counts.
class PaymentHuaweiOperationHandler : public OperationHandler<PaymentHuaweiOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

/// "buy_bank_pack_advert": a bank pack paid with a watched advert.
class BuyBankItemPackWithAdHandler : public OperationHandler<BuyBankItemPackWithAdOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

void RegisterPaymentHandlers(LocalServiceProvider& provider);

} // namespace game
