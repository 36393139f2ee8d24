#include "sdk/review/ReviewService.h"

namespace sdk::review {

const char* NameOf(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError: return "NoError";
        case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
        case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
        case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
        case ReviewErrorCode::ErrorUnknown: return "ErrorUnknown";
    }
    return "ErrorUnknown";
}

namespace {

ReviewErrorCode ErrorOf(const ScriptedCall& call) {
    if (call.status == TaskStatus::Completed) return ReviewErrorCode::NoError;
    if (call.status == TaskStatus::Canceled) return ReviewErrorCode::ErrorUnknown;
    return static_cast<ReviewErrorCode>(call.errorCode);
}

} // namespace

std::shared_ptr<ReviewOperation> ReviewManagerStandIn::RequestReviewFlow() {
    auto operation = std::make_shared<ReviewOperation>();
    ++_script->Requests;
    const ReviewErrorCode error = ErrorOf(_script->Request);
    std::optional<ReviewInfo> info;
    if (error == ReviewErrorCode::NoError) info = ReviewInfo{_script->nextId++};
    // The operation is the answer's only owner: a dropped manager still lets it finish.
    std::weak_ptr<ReviewOperation> weak = operation;
    _delivery.Deliver(_script->Request, [weak, error, info] {
        if (auto op = weak.lock()) op->Complete(error, info);
    });
    return operation;
}

std::shared_ptr<ReviewOperation> ReviewManagerStandIn::LaunchReviewFlow(const ReviewInfo& info) {
    auto operation = std::make_shared<ReviewOperation>();
    _script->Launched.push_back(info.Id);
    const ReviewErrorCode error = ErrorOf(_script->Launch);
    std::weak_ptr<ReviewOperation> weak = operation;
    _delivery.Deliver(_script->Launch, [weak, error] {
        if (auto op = weak.lock()) op->Complete(error, std::nullopt);
    });
    return operation;
}

} // namespace sdk::review
