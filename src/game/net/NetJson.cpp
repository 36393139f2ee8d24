/*
 * Parses JSON text only after a flat scan has bounded its nesting, so text that is too deep never
 * reaches the parser.
 */
#include "game/net/NetJson.h"

#include <utility>

namespace game {

bool NetJson::CheckDepth(std::string_view text, std::string& error) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character: in "a\"[" the inner quote does not end the string, and
            // the bracket is not counted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > MAX_DEPTH) {
                    error = std::string(TOO_DEEP) + " (more than " + std::to_string(MAX_DEPTH) + " levels)";
                    return false;
                }
                break;
            case ']':
            case '}':
                // Stops at zero; otherwise a leading "]]" would leave -2 and let two extra levels
                // through.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return true;
}

foundation::fields::Json NetJson::Parse(std::string_view text, bool* tooDeep) {
    std::string error;
    bool deep = !CheckDepth(text, error);
    // Both failures return a discarded value, so this flag is how a caller tells excessive depth
    // from malformed text.
    if (tooDeep) *tooDeep = deep;
    if (deep) return foundation::fields::Json(foundation::fields::Json::value_t::discarded);
    auto parsed = foundation::fields::ParseJson(text);
    if (!parsed) return foundation::fields::Json(foundation::fields::Json::value_t::discarded);
    return std::move(*parsed);
}

} // namespace game
