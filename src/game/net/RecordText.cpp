/*
 * Writes answers and requests straight to text by handing a record of a known exact type to the
 * writer for that type, and restores the output when no type fits or the writing fails.
 */
#include "game/net/RecordText.h"

#include <typeinfo>

#include "foundation/fields/JsonWriter.h"
#include "game/net/BaseApiResponse.h"
#include "game/net/operations/ProfileOperations.h"

namespace game {

namespace {

// The cast is unchecked, so callers compare typeid first.
template <class T>
bool AppendAs(const auto& record, std::string& out, const foundation::fields::WriteOptions& options) {
    return foundation::fields::AppendJson(static_cast<const T&>(record), out, options);
}

} // namespace

bool AppendResponseText(const BaseResponse& response, std::string& out, const foundation::fields::WriteOptions& options) {
    const std::size_t start = out.size();
    bool written = false;
    // The exact type only: a derived answer's ToJson writes members these do not know.
    if (typeid(response) == typeid(BaseApiResponse)) written = AppendAs<BaseApiResponse>(response, out, options);
    else if (typeid(response) == typeid(BaseResponse)) written = AppendAs<BaseResponse>(response, out, options);
    // Cuts off whatever a failed write appended: an out that held 10 bytes on entry is back to 10.
    if (!written) out.resize(start);
    return written;
}

bool AppendRequestText(const BaseRequest& request, std::string& out, const foundation::fields::WriteOptions& options) {
    const std::size_t start = out.size();
    const bool written = typeid(request) == typeid(SaveDataRequest) && AppendAs<SaveDataRequest>(request, out, options);
    if (!written) out.resize(start);
    return written;
}

} // namespace game
