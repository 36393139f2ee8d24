/*
 * Answers operations with no network: the response the operation makes for itself is marked local
 * and handed back to it on the spot. MultiRequest and RequestAny share AnswerLocally, and only
 * MultiRequest announces log requests to subscribers.
 */
#include "game/services/IMobileServiceProvider.h"

#include "foundation/fields/Json.h"
#include "game/net/logs/LogOperation.h"

namespace game {

IServiceProvider::ResponsePtr MobileServiceProviderHeadless::AnswerLocally(AbstractOperation& operation) {
    ResponsePtr response = operation.CreateResponse();
    // Set before OnResponse, so the operation's handler can already see that the answer is local;
    // a null response is still passed on.
    if (response) response->IsLocal = true;
    operation.OnResponse(response);
    return response;
}

void MobileServiceProviderHeadless::MultiRequest(std::shared_ptr<AbstractOperation> operation) {
    if (!operation) return;
    if (auto* log = dynamic_cast<LogOperation*>(operation.get())) {
        if (auto* request = dynamic_cast<const LogRequest*>(log->RequestObject())) {
            // Subscribers hear of the log before the operation gets its answer; absent data
            // becomes a default Json.
            _serverLogSent.OnNext({request->action, request->data.value_or(foundation::fields::Json())});
        }
    }
    AnswerLocally(*operation);
}

foundation::Promise<IServiceProvider::ResponsePtr> MobileServiceProviderHeadless::RequestAny(
    std::shared_ptr<AbstractOperation> operation, bool) {
    if (!operation) return foundation::Promise<ResponsePtr>::Rejected(std::runtime_error("Can't send"));
    return foundation::Promise<ResponsePtr>::Resolved(AnswerLocally(*operation));
}

foundation::Promise<void> MobileServiceProviderHeadless::WaitForLoadOrContinue(std::function<void(float)> onProgress) {
    if (onProgress) onProgress(1.f);
    return foundation::Promise<void>::Resolved();
}

} // namespace game
