#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "foundation/fields/Json.h"
#include "foundation/log/LogSink.h"

/// JSON helpers over the field descriptors.
namespace game::Utils {

/// The log form of a record: members marked `.Secret()` are null. Only this call is
/// affected; other writes running beside it keep every member.
template <class T>
foundation::fields::Json ToJTokenForLogs(const T& value) {
    return foundation::fields::ToLogJson(value);
}

/// Fills an existing record from a JSON value; absent members keep their values. On
/// failure the target is unchanged and the result names the member.
template <class T, class J>
foundation::fields::ReadResult Populate(const J& token, T& target) {
    return foundation::fields::PopulateFromJson(token, target);
}

namespace detail {
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsSmartPointer : std::false_type {};
template <class T> struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T, class D> struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};

bool IsDefaultJson(const foundation::fields::Json& json);
} // namespace detail

/// True for an empty optional or pointer and for a plain value equal to its type's
/// default (0, false, a zero structure). Any other object, an empty text included, is
/// a value, not a default.
template <class T>
bool IsDefault(const T& value) {
    if constexpr (detail::IsOptional<T>::value) {
        return !value.has_value();
    } else if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
        return value == nullptr;
    } else if constexpr (detail::IsSmartPointer<T>::value) {
        return value == nullptr;
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        return value == T{};
    } else if constexpr (std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T> &&
                         std::equality_comparable<T>) {
        return value == T{};
    } else {
        return false;
    }
}

/// Copies every member of the reference that holds a value onto the target: members at
/// 0, false, null, or an empty text or list never overwrite what the target holds.
/// Nothing happens when either is missing.
template <class T>
void UpdateFields(const T* reference, T* target) {
    if (reference == nullptr || target == nullptr) return;
    const auto json = foundation::fields::ToJson(*reference);
    if (!json.is_object()) return;
    foundation::fields::Json filtered = foundation::fields::Json::object();
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!detail::IsDefaultJson(it.value())) filtered[it.key()] = it.value();
    }
    const auto result = foundation::fields::PopulateFromJson(filtered, *target);
    if (!result) foundation::LogSink::Error("[Utils] UpdateFields: " + result.Error());
}

/// The value converted to T; T's default when it does not convert. An enumeration with
/// names (`EnumNames`) takes only the values it lists.
template <class T>
T Parse(const foundation::fields::Json& value) {
    T out{};
    if (!foundation::fields::FromJson(value, out)) return T{};
    if constexpr (foundation::fields::NamedEnum<T>) {
        for (const auto& [listed, name] : foundation::fields::EnumNames<T>::VALUES) {
            if (listed == out) return out;
        }
        return T{};
    }
    return out;
}

/// Display labels of an enumeration's members, where they differ from the names:
///   template <> struct game::Utils::EnumLabels<Kind> {
///       static constexpr std::pair<Kind, std::string_view> VALUES[] = {{Kind::A, "Label A"}};
///   };
template <class E>
struct EnumLabels;

/// The member's display label, else its name (`EnumNames`), else its number.
template <class E>
    requires std::is_enum_v<E>
std::string GetEnumLabel(E value) {
    if constexpr (requires { EnumLabels<E>::VALUES; }) {
        for (const auto& [listed, label] : EnumLabels<E>::VALUES) {
            if (listed == value) return std::string(label);
        }
    }
    if constexpr (foundation::fields::NamedEnum<E>) {
        for (const auto& [listed, name] : foundation::fields::EnumNames<E>::VALUES) {
            if (listed == value) return std::string(name);
        }
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

} // namespace game::Utils
