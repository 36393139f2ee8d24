#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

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

/// Customization point for member types the library does not know (vectors of the math
/// library, colours, observable values, ...). A specialization provides:
///   static Json Write(const T& value, const WriteOptions& options);   // or Write(const T&)
///   static bool Read(const Json& json, T& value, std::string& error); // false: error set
///   static bool IsDefault(const T& value);                           // optional
/// Reading goes through a JSON value of the member, so keep such types small.
template <class T, class Enable = void>
struct FieldTraits;

/// Specialize to read and write an enumeration by name instead of its integer:
///   template <> struct EnumNames<Kind> {
///       static constexpr std::pair<Kind, std::string_view> VALUES[] = {{Kind::A, "a"}, ...};
///   };
/// An integer is still accepted on reading.
template <class E>
struct EnumNames;

/// A per-member converter (Field(key, &T::member, SomeConverter{})) provides:
///   Json Write(const M& value) const;
///   bool Read(const Json& json, M& value, std::string& error) const;
/// Omitting defaults and the log form are decided before the converter is asked.
template <class C, class M>
concept FieldConverter = requires(const C& c, const M& cv, M& v, const Json& j, std::string& e) {
    { c.Write(cv) } -> std::convertible_to<Json>;
    { c.Read(j, v, e) } -> std::convertible_to<bool>;
};

template <class T>
concept HasFieldTraits = requires(T& v, const Json& j, std::string& e) {
    { FieldTraits<T>::Read(j, v, e) } -> std::convertible_to<bool>;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::VALUES; };

} // namespace foundation::fields
