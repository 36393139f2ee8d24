/*
 * Keeps records of pending purchases in the local profile, in an optional map keyed by product id.
 * Adding creates the map when needed and refuses a product that already has a record, deleting
 * frees the product for a new purchase, and the two queries only read. Adding and deleting commit
 * the profile; the queries do not.
 */
#include "game/services/handlers/MetaPaymentHandlers.h"

#include "game/player/MetaPayments.h"
#include "game/player/UserBank.h"
#include "game/services/LocalServiceProvider.h"

namespace game {

// Overrides Request instead of Handle because the purchase record comes from the operation itself,
// not only from its request. The cast relies on the registration below pairing this handler with
// AddMetaPaymentOperation.
foundation::Promise<AbstractOperationHandler::ResponsePtr> AddMetaPaymentOperationHandler::Request(AbstractOperation& operation,
                                                                                                 bool) {
    auto& add = static_cast<AddMetaPaymentOperation&>(operation);
    auto response = std::make_shared<AddMetaPaymentOperation::ResponseType>();
    const AddMetaPaymentRequest* request = add.Request();
    if (!request) return Error(response, "No request");
    std::shared_ptr<MetaPayment> payment = add.Meta();
    if (!payment) {
        // Ids alone: kept as a record of no known kind, which still credits its items.
        payment = MetaPayment::GetPaymentType({});
        payment->ProductId = request->Payment.ProductId;
        payment->BankId = request->Payment.BankId;
    }
    auto& payments = LocalData().MetaPayments;
    if (!payments) payments.emplace();
    // Only an entry that holds a record blocks the product; an entry with an empty Meta is
    // overwritten by the assignment below.
    if (auto it = payments->find(payment->ProductId); it != payments->end() && it->second.Meta)
        return Error(response, "Meta payment " + payment->ProductId + " is pending");
    (*payments)[payment->ProductId] = MetaPaymentWrapper{payment};
    Commit();
    return Done(response);
}

foundation::Promise<AbstractOperationHandler::ResponsePtr> DeleteMetaPaymentOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    // Deleting an unknown product changes nothing and still answers as done, so a repeated delete
    // is harmless.
    if (auto& payments = LocalData().MetaPayments) payments->erase(request.ProductId);
    Commit();
    return Done(response);
}

foundation::Promise<AbstractOperationHandler::ResponsePtr> GetMetaPaymentOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    // An unknown product is not an error: the answer is done with Payment left unset by this
    // handler.
    if (const auto& payments = LocalData().MetaPayments)
        if (auto it = payments->find(request.ProductId); it != payments->end()) response->Payment = it->second.Meta;
    return Done(response);
}

foundation::Promise<AbstractOperationHandler::ResponsePtr> GetClosingOfferMetaPaymentOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    if (const auto& payments = LocalData().MetaPayments) {
        for (const auto& [productId, wrapper] : *payments) {
            // Entries without a record must be skipped, as the next line dereferences it.
            if (!wrapper.Meta) continue;
            const UserBankItem* bankItem = BankItemOf(*wrapper.Meta);
            // A record with no matching bank item cannot close an offer, so it is passed over.
            if (bankItem && bankItem->CanCloseAction(request.OfferId)) response->Products.push_back(productId);
        }
    }
    return Done(response);
}

void RegisterMetaPaymentHandlers(LocalServiceProvider& provider) {
    provider.Register<AddMetaPaymentOperation, AddMetaPaymentOperationHandler>();
    provider.Register<DeleteMetaPaymentOperation, DeleteMetaPaymentOperationHandler>();
    provider.Register<GetMetaPaymentOperation, GetMetaPaymentOperationHandler>();
    provider.Register<GetClosingOfferMetaPaymentOperation, GetClosingOfferMetaPaymentOperationHandler>();
}

} // namespace game
