/*
 * Gives failure kinds their log names and recognises a stored connectivity failure.
 */
#include "game/net/NetExceptions.h"

namespace game {

std::string_view QueryErrorTypeName(QueryErrorType type) {
    switch (type) {
    case QueryErrorType::Network: return "Network";
    case QueryErrorType::Server: return "Server";
    case QueryErrorType::Version: return "Version";
    case QueryErrorType::GameLogic: return "GameLogic";
    case QueryErrorType::SecondCopy: return "SecondCopy";
    }
    // Reached only by a value outside the enumeration, such as a cast 9, which reads as "Network".
    return "Network";
}

bool IsNoInternet(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        // The held type shows only by rethrowing; a null pointer must not be rethrown, hence the
        // earlier check.
        std::rethrow_exception(error);
    } catch (const NoInternetException&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::string OperationException::ToString() const {
    return "OperationException " + std::string(QueryErrorTypeName(_type)) + ": " + what();
}

} // namespace game
