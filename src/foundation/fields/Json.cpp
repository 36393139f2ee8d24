/*
 * Writes JSON trees as text and parses text either into a tree or straight into a Reader, using
 * the event interface of nlohmann's parser. For a tree, each event passes through a builder that
 * counts open containers before forwarding to the library's own builder, so overly deep input
 * stops the parse early.
 */
#include "foundation/fields/Json.h"

namespace foundation::fields {

std::string DumpJson(const Json& json, int indent) {
    // Invalid UTF-8 in a string becomes U+FFFD instead of raising an exception. Valid non-ASCII
    // characters stay unescaped, and a negative indent puts everything on one line.
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

namespace {

// The library's tree builder behind a depth count: the parser itself keeps no call stack
// per level, so the bound is checked as containers open.
class DepthCheckedBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    // False turns off the inner builder's exceptions for parse errors; failures travel as false
    // return values instead.
    explicit DepthCheckedBuilder(Json& root) : _builder(root, false) {}

    bool null() { return _builder.null(); }
    bool boolean(bool value) { return _builder.boolean(value); }
    bool number_integer(number_integer_t value) { return _builder.number_integer(value); }
    bool number_unsigned(number_unsigned_t value) { return _builder.number_unsigned(value); }
    bool number_float(number_float_t value, const string_t& text) { return _builder.number_float(value, text); }
    bool string(string_t& value) { return _builder.string(value); }
    bool binary(binary_t& value) { return _builder.binary(value); }
    bool start_object(std::size_t size) { return Open() && _builder.start_object(size); }
    bool key(string_t& value) { return _builder.key(value); }
    bool end_object() {
        --_depth;
        return _builder.end_object();
    }
    bool start_array(std::size_t size) { return Open() && _builder.start_array(size); }
    bool end_array() {
        --_depth;
        return _builder.end_array();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        if (_error.empty()) _error = ex.what();
        return false;
    }

    const std::string& Error() const { return _error; }

private:
    // Counts before testing, so the limit itself is still allowed: with a limit of 2, "[[" passes
    // and "[[[" fails. The message is set here because the parser stops on a refused open without
    // calling parse_error.
    bool Open() {
        if (++_depth <= MAX_JSON_DEPTH) return true;
        _error = detail::TOO_DEEP;
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<Json> _builder;
    // Containers open at this moment, not opened so far: "[[],[]]" peaks at 2.
    std::size_t _depth = 0;
    std::string _error;
};

} // namespace

// The error string is written only on failure, and may be null.
std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    Json root;
    DepthCheckedBuilder builder(root);
    bool ok = false;
    try {
        // The final true demands that the text ends after one value, so "1 2" is refused.
        ok = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    if (!ok) {
        if (error) *error = builder.Error().empty() ? std::string("not valid JSON") : builder.Error();
        return std::nullopt;
    }
    return root;
}

namespace detail {

// The reader receives events while parsing goes on, so after a false return it may already hold
// the values before the fault. Exceptions thrown by its callbacks reach the caller.
bool ParseInto(std::string_view text, Reader& reader) {
    return Json::sax_parse(text.begin(), text.end(), &reader, nlohmann::detail::input_format_t::json, true);
}

} // namespace detail

} // namespace foundation::fields
