#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "sdk/messaging/ScriptedTask.h"

namespace sdk::review {

/// The store review service's error codes.
enum class ReviewErrorCode { NoError, ErrorRequestingFlow, ErrorLaunchingFlow, PlayStoreNotFound, ErrorUnknown };

const char* NameOf(ReviewErrorCode code);

/// A prepared review request.
struct ReviewInfo {
    int Id = 0;
};

/// An operation of the review service, polled each frame until done.
class ReviewOperation {
public:
    bool IsDone() const { return _done; }
    ReviewErrorCode Error() const { return _error; }
    const std::optional<ReviewInfo>& Result() const { return _result; }
    void Complete(ReviewErrorCode error, std::optional<ReviewInfo> result) {
        _error = error;
        _result = result;
        _done = true;
    }

private:
    bool _done = false;
    ReviewErrorCode _error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> _result;
};

class IReviewManager {
public:
    virtual ~IReviewManager() = default;
    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

/// What every stand-in manager of a process answers and records (managers are made anew
/// for each preparation). A failed call gives `ReviewErrorCode(errorCode)`.
struct ReviewScript {
    ScriptedCall Request = ScriptedCall::Ok();
    ScriptedCall Launch = ScriptedCall::Ok();
    int Requests = 0;
    int nextId = 1;
    /// The request ids launched, in order.
    std::vector<int> Launched;
};

class ReviewManagerStandIn : public IReviewManager {
public:
    explicit ReviewManagerStandIn(std::shared_ptr<ReviewScript> script) : _script(std::move(script)) {}
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;
    void DeliverLate() { _delivery.DeliverLate(); }

private:
    std::shared_ptr<ReviewScript> _script;
    ScriptedDelivery _delivery;
};

} // namespace sdk::review
