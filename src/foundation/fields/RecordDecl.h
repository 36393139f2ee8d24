#pragma once

#include <nlohmann/json_fwd.hpp>

// What a record's header needs to declare its JSON code compiled elsewhere
// (FIELDS_RECORD), without the JSON library's full header.
namespace foundation::fields {

using Json = nlohmann::ordered_json;

/// Passed down the whole write of one value; never process-wide, so a save running beside
/// a log line is never written in the log form.
struct WriteOptions {
    /// Members marked Secret() or HiddenInLogs() are written as null (the log form of a
    /// record).
    bool forLog = false;
    /// With forLog, members marked Secret() keep their values: a log that is itself sent
    /// on (only HiddenInLogs() members are null).
    bool keepSecrets = false;
};

namespace detail {
struct ValueOps;
}

/// Names one record type in the functions FIELDS_RECORD declares; a derived record's tag
/// does not convert to its base's, so a base's compiled form is never used for it.
template <class T>
struct RecordTag {};

} // namespace foundation::fields

/// Declares, after a described record and in its namespace, that the record's JSON reader
/// and writer are compiled once, in the .cpp that says FIELDS_RECORD_DEFINE(T) in the same
/// namespace. Every other object, and every list, map, optional or record holding a T,
/// calls them instead of instantiating them again.
#define FIELDS_RECORD(T)                                                                             \
    ::foundation::fields::Json FieldsWrite(::foundation::fields::RecordTag<T>, const T&,             \
                                           const ::foundation::fields::WriteOptions&);               \
    const ::foundation::fields::detail::ValueOps& FieldsReadOps(::foundation::fields::RecordTag<T>)

