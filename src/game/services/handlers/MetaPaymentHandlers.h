#pragma once

#include "game/net/operations/OfferOperations.h"
#include "game/services/handlers/OfferHandlers.h"

namespace game {

class LocalServiceProvider;

/// "add_pp": stores the operation's purchase record under its product id. A product whose
/// purchase is still pending is refused, so the first purchase is never lost.
class AddMetaPaymentOperationHandler : public AbstractOperationHandler {
public:
    using AbstractOperationHandler::AbstractOperationHandler;
    foundation::Promise<ResponsePtr> Request(AbstractOperation& operation, bool needLock) override;
};

/// "del_pp".
class DeleteMetaPaymentOperationHandler : public OfferOperationHandler<DeleteMetaPaymentOperation> {
public:
    using OfferOperationHandler::OfferOperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

/// "get_pp": the stored record of a product, as its kind.
class GetMetaPaymentOperationHandler : public OfferOperationHandler<GetMetaPaymentOperation> {
public:
    using OfferOperationHandler::OfferOperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

/// "get_pp_close": the products of stored records whose bank item closes the offer.
class GetClosingOfferMetaPaymentOperationHandler : public OfferOperationHandler<GetClosingOfferMetaPaymentOperation> {
public:
    using OfferOperationHandler::OfferOperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

void RegisterMetaPaymentHandlers(LocalServiceProvider& provider);

} // namespace game
