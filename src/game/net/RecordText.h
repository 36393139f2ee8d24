#pragma once

#include <string>

#include "foundation/fields/RecordDecl.h"

namespace game {

class BaseRequest;
class BaseResponse;

/// Appends the compact JSON text of an answer, the bytes its ToJson(options) dumps to,
/// without building the tree: for the profile written at every operation and the answers
/// of the operations log. False, with `out` as it was, for an answer of another record
/// type than BaseApiResponse or BaseResponse, or holding a text that is not UTF-8: the
/// caller dumps ToJson then.
bool AppendResponseText(const BaseResponse& response, std::string& out,
                        const foundation::fields::WriteOptions& options = {});

/// As AppendResponseText, for the request logged at every save (SaveDataRequest); false
/// for the others.
bool AppendRequestText(const BaseRequest& request, std::string& out, const foundation::fields::WriteOptions& options = {});

} // namespace game
