#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/fields/FieldTraits.h"
#include "foundation/fields/ReadResult.h"
#include "foundation/fields/detail/Core.h"

// JSON of described records (and of anything built from them: lists, maps, optionals).
//   struct ServerFoo {
//       int qid = 0;
//       std::string key;
//       static void Describe(auto& d) {
//           d.Field("qid", &ServerFoo::qid).OmitDefault();
//           d.Field("key", &ServerFoo::key).Secret();
//       }
//   };
//   FIELDS_RECORD(ServerFoo);            // in the header, after the record
//   FIELDS_RECORD_DEFINE(ServerFoo)      // in the family's .cpp, same namespace
// Members are written in declaration order. On reading, unknown keys are ignored and
// absent members keep their values; a value of the wrong type fails the whole read; of a
// repeated key only the last value counts.
namespace foundation::fields {

/// The JSON value of `value`. Pass {.forLog = true} for the form written to logs.
template <class T>
Json ToJson(const T& value, const WriteOptions& options = {}) {
    return detail::WriteValue(value, options);
}

/// The log form of log lines: members marked Secret() or HiddenInLogs() are null.
template <class T>
Json ToLogJson(const T& value) {
    return detail::WriteValue(value, WriteOptions{.forLog = true});
}

/// JSON text; invalid UTF-8 in texts is replaced rather than thrown. indent < 0: compact.
std::string DumpJson(const Json& json, int indent = -1);

/// Deepest nesting of arrays and objects accepted from outside (answers, pushed texts,
/// device, resource and template files); the outermost value is level 1. Real files stay
/// below 10; the bound keeps every recursive walk of a value (dump, redaction, copies)
/// far from the stack's end.
inline constexpr std::size_t MAX_JSON_DEPTH = 128;

/// Parses JSON text that came from outside: nullopt for invalid text or nesting past
/// MAX_JSON_DEPTH, with the reason in `error` when given. Never throws for bad input.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

template <class T>
std::string Dump(const T& value, const WriteOptions& options = {}, int indent = -1) {
    return DumpJson(ToJson(value, options), indent);
}

namespace detail {

inline constexpr const char* TOO_DEEP = "nesting deeper than 128 levels";
static_assert(MAX_JSON_DEPTH == 128, "keep TOO_DEEP in step");

bool ParseInto(std::string_view text, Reader& reader);

template <class T>
bool ReplayInto(const T& json, Reader& r, int depth) {
    // A tree built in memory may be deeper than any parsed text: refused the same way.
    if (depth >= static_cast<int>(MAX_JSON_DEPTH) && (json.is_object() || json.is_array()))
        return r.Fail(TOO_DEEP);
    using V = nlohmann::detail::value_t;
    switch (json.type()) {
        case V::null: return r.null();
        case V::boolean: return r.boolean(json.template get<bool>());
        case V::number_integer: return r.number_integer(json.template get<std::int64_t>());
        case V::number_unsigned: return r.number_unsigned(json.template get<std::uint64_t>());
        case V::number_float: return r.number_float(json.template get<double>(), std::string());
        case V::string: {
            std::string text = json.template get_ref<const typename T::string_t&>();
            return r.string(text);
        }
        case V::object: {
            if (!r.start_object(json.size())) return false;
            for (auto it = json.begin(); it != json.end(); ++it) {
                std::string key = it.key();
                if (!r.key(key) || !ReplayInto(it.value(), r, depth + 1)) return false;
            }
            return r.end_object();
        }
        case V::array: {
            if (!r.start_array(json.size())) return false;
            for (const auto& element : json)
                if (!ReplayInto(element, r, depth + 1)) return false;
            return r.end_array();
        }
        default: return r.Fail("not a JSON value");
    }
}

/// `again` is set when the read must be done over by ReadTextAsTree on a fresh target.
template <class T>
ReadResult ReadText(std::string_view text, T& target, bool& again) {
    again = false;
    try {
        Reader reader(&target, nullptr, nullptr);
        SetSlotFor(reader, &target);
        if (!ParseInto(text, reader) || !reader.Complete()) {
            again = reader.Retryable();
            return ReadResult::Failure(reader.Failed() ? reader.Error() : std::string("incomplete JSON"));
        }
        return {};
    } catch (const std::exception& e) {
        return ReadResult::Failure(e.what());
    }
}

template <class T, class J>
ReadResult ReadTree(const J& json, T& target) {
    try {
        Reader reader(&target, nullptr, nullptr);
        SetSlotFor(reader, &target);
        if (!ReplayInto(json, reader, 0) || !reader.Complete())
            return ReadResult::Failure(reader.Failed() ? reader.Error() : std::string("incomplete JSON"));
        return {};
    } catch (const std::exception& e) {
        return ReadResult::Failure(e.what());
    }
}

// The slow path of a text read: a repeated key keeps only its last value, as in a tree.
template <class T>
ReadResult ReadTextAsTree(std::string_view text, T& target) {
    std::string error;
    std::optional<Json> json = ParseJson(text, &error);
    if (!json) return ReadResult::Failure(error);
    return ReadTree(*json, target);
}

} // namespace detail

/// Reads JSON text into a fresh T (absent members at their initial values). On failure
/// `out` is left as it was.
template <class T>
ReadResult Read(std::string_view text, T& out) {
    T fresh{};
    bool again = false;
    ReadResult result = detail::ReadText(text, fresh, again);
    if (again) {
        fresh = T{};
        result = detail::ReadTextAsTree(text, fresh);
    }
    if (result) out = std::move(fresh);
    return result;
}

/// Reads JSON text over the current values of `target` (absent members keep them).
/// On failure `target` is left as it was.
template <class T>
ReadResult Populate(std::string_view text, T& target) {
    T copy = target;
    bool again = false;
    ReadResult result = detail::ReadText(text, copy, again);
    if (again) {
        copy = target;
        result = detail::ReadTextAsTree(text, copy);
    }
    if (result) target = std::move(copy);
    return result;
}

/// As Read, from a JSON value (ordered or not).
template <class T, class J>
    requires nlohmann::detail::is_basic_json<J>::value
ReadResult FromJson(const J& json, T& out) {
    T fresh{};
    ReadResult result = detail::ReadTree(json, fresh);
    if (result) out = std::move(fresh);
    return result;
}

/// As Populate, from a JSON value (ordered or not).
template <class T, class J>
    requires nlohmann::detail::is_basic_json<J>::value
ReadResult PopulateFromJson(const J& json, T& target) {
    T copy = target;
    ReadResult result = detail::ReadTree(json, copy);
    if (result) target = std::move(copy);
    return result;
}

/// Reads over `target` directly, for records that cannot be copied (components of a
/// template). On failure the members read before the error keep their new values; the
/// caller must treat the target as unusable.
template <class T>
ReadResult PopulateInPlace(std::string_view text, T& target) {
    // Through a tree: the target cannot be set back for a second read.
    return detail::ReadTextAsTree(text, target);
}

template <class T, class J>
    requires nlohmann::detail::is_basic_json<J>::value
ReadResult PopulateInPlace(const J& json, T& target) {
    return detail::ReadTree(json, target);
}

} // namespace foundation::fields

/// The compiled reader and writer of a record declared with FIELDS_RECORD(T): once, in the
/// .cpp of the record's family, inside the record's namespace.
#define FIELDS_RECORD_DEFINE(T)                                                                      \
    ::foundation::fields::Json FieldsWrite(::foundation::fields::RecordTag<T>, const T& value,       \
                                           const ::foundation::fields::WriteOptions& options) {      \
        return ::foundation::fields::detail::WriteRecord(value, options);                            \
    }                                                                                                \
    const ::foundation::fields::detail::ValueOps& FieldsReadOps(::foundation::fields::RecordTag<T>) { \
        return ::foundation::fields::detail::VALUE_OPS<T>;                                           \
    }
