#pragma once

#include <optional>
#include <string>

#include "foundation/fields/RecordDecl.h"
#include "game/net/Operation.h"

namespace game {

struct LogRequest : RequestRecord<LogRequest, BaseApiRequest> {
    std::string action;  ///< "act": the event name
    std::optional<foundation::fields::Json> data;  ///< "data": an object, keys in the order written

    LogRequest() : RequestRecord("fllogs") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("act", &LogRequest::action);
        d.Field("data", &LogRequest::data).OmitDefault();
    }
};
FIELDS_RECORD(LogRequest);

struct LogResponse : ResponseRecord<LogResponse, BaseApiResponse> {};

/// One named game event reported to the server (action "fllogs"); answered on the device
/// and uploaded in batches with the action log.
class LogOperation : public BaseApiOperation<LogRequest, LogResponse> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;

    LogOperation(std::string action, std::optional<foundation::fields::Json> data);

    /// The API form followed by " [event]".
    std::string ToString() const override;
};

} // namespace game
