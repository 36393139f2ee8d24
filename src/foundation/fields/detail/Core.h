/*
 * Converts C++ values to JSON trees and fills them from parser events, choosing each type's form
 * at compile time. Writing recurses through WriteValue, and a described record goes through the
 * members in its RecordTable. Reading works through the Reader's slot, an untyped target with a
 * ValueOps table: the handlers in Ops store a scalar or push a frame, whose callbacks aim the slot
 * at the next element or member. Types with FieldTraits and members with a converter receive a
 * finished Json instead. Both directions share one table per record, built from Describe on first
 * use and constant afterwards.
 */
#pragma once

#include <cassert>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/fields/FieldTraits.h"
#include "foundation/fields/detail/Numbers.h"
#include "foundation/fields/detail/Reader.h"

namespace foundation::fields {

/// Options of one member, chained after Field(): d.Field("key", &T::key).Secret();
class FieldOptions {
public:
    /// Written as null in the log form (keys, tokens); kept in the form that keeps
    /// secrets (WriteOptions::keepSecrets).
    FieldOptions& Secret() {
        _secret = true;
        return *this;
    }
    /// Written as null in every log form, secrets kept or not (data too large for a log).
    FieldOptions& HiddenInLogs() {
        _hiddenInLogs = true;
        return *this;
    }
    /// Not written while it holds its type's default: 0, false, empty text or container,
    /// an empty optional. A nested record held by value is never a default.
    FieldOptions& OmitDefault() {
        _omitDefault = true;
        return *this;
    }
    /// An empty optional or pointer is written as null instead of being left out.
    FieldOptions& WriteNull() {
        _writeNull = true;
        return *this;
    }

protected:
    // These flags act in Member::Write alone. Reading ignores them, so a secret or hidden member
    // is filled from input like any other.
    bool _secret = false;
    bool _hiddenInLogs = false;
    bool _omitDefault = false;
    bool _writeNull = false;
};

// Declared ahead because the concept below tests Describe against it. The test needs just the
// signature: with a declared void return type, the body of Describe is not compiled at that point.
template <class T>
class RecordBuilder;

/// A record lists its members once: static void Describe(auto& d) { d.Field("qid", &T::qid); }
template <class T>
concept DescribedRecord = std::is_class_v<T> && requires(RecordBuilder<T>& b) { T::Describe(b); };

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsPointer : std::false_type {};
template <class T>
struct IsPointer<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct IsPointer<std::shared_ptr<T>> : std::true_type {};

// Both kinds test for empty with !v and reach their content with *v, which IsDefault, WriteValue
// and Member::Write rely on.
template <class T>
concept Nullable = IsOptional<T>::value || IsPointer<T>::value;

// Values of these types are not filled token by token; the reader collects the whole value as a
// Json first. SetSlotFor, ScalarInto and ContainerInto test this before anything else, so a
// FieldTraits specialization wins over a record's member list.
template <class T>
concept Captured = HasFieldTraits<T> || std::is_same_v<T, Json>;

// JSON keys are text, so a key must be a string or an integer that can be turned into decimal text
// and back. Maps keyed by bool are excluded.
template <class T>
concept MapLike = requires {
    typename T::key_type;
    typename T::mapped_type;
} && (std::is_same_v<typename T::key_type, std::string> ||
      (std::is_integral_v<typename T::key_type> && !std::is_same_v<typename T::key_type, bool>));

// The calls required here are the ones Ops uses to read: clear once, then emplace_back and back
// for each element. std::set has no emplace_back and so does not count as a sequence.
template <class T>
concept SequenceLike = !std::is_same_v<T, std::string> && !MapLike<T> && requires(T& c) {
    typename T::value_type;
    c.emplace_back();
    c.back();
    c.clear();
};

template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool>;

/// Declared with FIELDS_RECORD: its reader and writer live in one object of their own.
template <class T>
concept CompiledRecord = requires(const T& v, const WriteOptions& o) {
    { FieldsWrite(RecordTag<T>{}, v, o) } -> std::same_as<Json>;
    { FieldsReadOps(RecordTag<T>{}) } -> std::same_as<const ValueOps&>;
};

// Marks a member without a converter. Member compares against this type at compile time and then
// uses the value type's own JSON form.
struct NoConverter {};

template <class T>
class RecordTable;
template <class T>
const RecordTable<T>& TableOf();

// ---- Defaults ----

template <class T>
bool IsDefault(const T& v) {
    if constexpr (HasFieldTraits<T>) {
        // The specialization's own IsDefault decides if there is one, then comparison with T{}.
        // With neither, the value never counts as default and OmitDefault has no effect on it.
        if constexpr (requires { FieldTraits<T>::IsDefault(v); }) return FieldTraits<T>::IsDefault(v);
        else if constexpr (std::equality_comparable<T> && std::is_default_constructible_v<T>) return v == T{};
        else return false;
    } else if constexpr (std::is_same_v<T, Json>) {
        return v.is_null();
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        return v == T{};
    } else if constexpr (Nullable<T>) {
        // Only the empty state is the default: an optional<int> that holds 0 is still written
        // under OmitDefault.
        return !v;
    } else if constexpr (std::is_same_v<T, std::string> || MapLike<T> || SequenceLike<T>) {
        return v.empty();
    } else {
        return false;
    }
}

// ---- Writing ----

inline void AppendMember(Json::object_t& object, const std::string& key, Json&& value) {
    // Keys of a record or a map are unique already; skip the ordered map's lookup.
    static_cast<Json::object_t::Container&>(object).emplace_back(key, std::move(value));
}

template <class T>
Json WriteValue(const T& v, const WriteOptions& options);

// Keys come out in the order Describe lists them. Each member decides for itself whether to append
// anything, so the object can have fewer keys than the table, or none.
template <class T>
Json WriteRecord(const T& v, const WriteOptions& options) {
    Json out = Json::object();
    auto& object = out.get_ref<Json::object_t&>();
    for (const auto& member : TableOf<T>().Members()) member->Write(v, object, options);
    return out;
}

template <class T>
Json WriteValue(const T& v, const WriteOptions& options) {
    // The order of the branches matters. FieldTraits is tested first so that a specialization
    // overrides the built-in form of an enum, a container or a record.
    if constexpr (HasFieldTraits<T>) {
        if constexpr (requires { FieldTraits<T>::Write(v, options); }) return FieldTraits<T>::Write(v, options);
        else return FieldTraits<T>::Write(v);
    } else if constexpr (std::is_same_v<T, Json>) {
        return v;
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatJson(v);
    } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, long double>) {
        return DoubleJson(static_cast<double>(v));
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return Json(v);
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (NamedEnum<T>) {
            // A value missing from VALUES falls through to its number, which Ops can read back. If
            // a value is listed under two names, the first one is written.
            for (const auto& [value, name] : EnumNames<T>::VALUES)
                if (value == v) return Json(std::string(name));
        }
        return Json(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (Nullable<T>) {
        return v ? WriteValue(*v, options) : Json(nullptr);
    } else if constexpr (MapLike<T>) {
        Json out = Json::object();
        auto& object = out.get_ref<Json::object_t&>();
        // std::to_string gives different integers different texts, so integer keys keep the
        // uniqueness AppendMember depends on.
        for (const auto& [key, value] : v) {
            if constexpr (std::is_same_v<typename T::key_type, std::string>) AppendMember(object, key, WriteValue(value, options));
            else AppendMember(object, std::to_string(key), WriteValue(value, options));
        }
        return out;
    } else if constexpr (SequenceLike<T>) {
        static_assert(!std::is_same_v<T, std::vector<bool>>, "std::vector<bool> has no element references: use another element type");
        Json out = Json::array();
        auto& array = out.get_ref<Json::array_t&>();
        array.reserve(v.size());
        // The options go down with each nested value, so a Secret member of a record inside an
        // array or map is masked like one at the top.
        for (const auto& element : v) array.push_back(WriteValue(element, options));
        return out;
    } else if constexpr (CompiledRecord<T>) {
        return FieldsWrite(RecordTag<T>{}, v, options);
    } else if constexpr (DescribedRecord<T>) {
        return WriteRecord(v, options);
    } else {
        // The condition is false for every complete type but depends on T, so the message appears
        // only when WriteValue is instantiated for an unsupported type.
        static_assert(sizeof(T) == 0, "no JSON form: add static Describe(auto&) or a FieldTraits specialization");
    }
}

// ---- Reading ----

template <class T>
struct Ops;

// One constant table per type lets the Reader, which is not a template, handle any T through
// void*. The target paired with a table must point to exactly a T, because the handlers cast it
// back without a check.
template <class T>
inline constexpr ValueOps VALUE_OPS{&Ops<T>::Scalar, &Ops<T>::Object, &Ops<T>::Array};

// Final step of a captured value: a Json target takes the tree by move, any other type parses it
// with FieldTraits. When Read returns false, the Reader reports the error text with the path.
// COMPLETION is static, so the pointer the Reader keeps to it stays valid.
template <class T>
struct CaptureOf {
    static bool Complete(void* target, const void*, Json&& value, std::string& error) {
        if constexpr (std::is_same_v<T, Json>) {
            *static_cast<Json*>(target) = std::move(value);
            return true;
        } else {
            return FieldTraits<T>::Read(value, *static_cast<T*>(target), error);
        }
    }
    static constexpr Completion COMPLETION{&Complete, nullptr};
};

// Says where the next value goes before its first token arrives. Just the pointer is kept, so the
// target must not move or be destroyed until that value is complete.
template <class T>
void SetSlotFor(Reader& r, T* target) {
    if constexpr (Captured<T>) r.SetCaptureSlot(target, &CaptureOf<T>::COMPLETION);
    else if constexpr (CompiledRecord<T>) r.SetSlot(target, &FieldsReadOps(RecordTag<T>{}), nullptr);
    else r.SetSlot(target, &VALUE_OPS<T>, nullptr);
}
// Counterpart of SetSlotFor for a token that has already arrived: an optional or pointer took it
// and passes it to its content at once. The choice of type must match SetSlotFor, or a type would
// read differently inside an optional.
template <class T>
bool ScalarInto(T* target, Scalar& s, Reader& r) {
    if constexpr (Captured<T>) return CaptureScalar(target, &CaptureOf<T>::COMPLETION, s, r);
    else if constexpr (CompiledRecord<T>) return FieldsReadOps(RecordTag<T>{}).scalar(target, nullptr, s, r);
    else return Ops<T>::Scalar(target, nullptr, s, r);
}
// A true result means that the opening bracket was accepted. The content follows in later events,
// through the frame or capture started here.
template <class T>
bool ContainerInto(T* target, bool isObject, Reader& r) {
    if constexpr (Captured<T>) {
        r.CaptureContainer(target, &CaptureOf<T>::COMPLETION, isObject);
        return true;
    } else if constexpr (CompiledRecord<T>) {
        const ValueOps& ops = FieldsReadOps(RecordTag<T>{});
        return isObject ? ops.object(target, nullptr, r) : ops.array(target, nullptr, r);
    } else {
        return isObject ? Ops<T>::Object(target, nullptr, r) : Ops<T>::Array(target, nullptr, r);
    }
}

/// Types read from scalars only: objects and arrays are type errors.
template <class Derived>
struct ScalarOps {
    // Derived::NAME is resolved when these bodies are instantiated, by which time Derived is
    // complete; that is why a base class can use it.
    static bool Object(void*, const void*, Reader& r) { return r.Mismatch(Derived::NAME, "object"); }
    static bool Array(void*, const void*, Reader& r) { return r.Mismatch(Derived::NAME, "array"); }
};

// Folds ASCII letters alone and ignores the locale. Other bytes must match exactly.
inline bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? char(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

template <>
struct Ops<bool> : ScalarOps<Ops<bool>> {
    static constexpr const char* NAME = "bool";
    static bool Scalar(void* target, const void*, detail::Scalar& s, Reader& r) {
        bool& v = *static_cast<bool*>(target);
        // Any non-zero integer counts as true, so 2 reads as true. Null, floats and other texts,
        // "1" included, are mismatches.
        switch (s.kind) {
            case Scalar::Kind::Bool: v = s.b; return true;
            case Scalar::Kind::Int: v = s.i != 0; return true;
            case Scalar::Kind::Uint: v = s.u != 0; return true;
            case Scalar::Kind::String:
                if (EqualsNoCase(*s.s, "true")) v = true;
                else if (EqualsNoCase(*s.s, "false")) v = false;
                else return r.Mismatch(NAME, "string");
                return true;
            default: return r.Mismatch(NAME, s);
        }
    }
};

// The number arrives as a signed value if negative and as an unsigned one otherwise, which covers
// -2^63 to 2^64-1. std::in_range compares correctly across signedness: for an 8-bit unsigned
// target, -1 and 256 both fail, and v keeps its old value.
template <Integer I>
bool StoreInteger(I& v, bool negative, std::int64_t i, std::uint64_t u, Reader& r) {
    if (negative ? !std::in_range<I>(i) : !std::in_range<I>(u)) return r.Fail("integer out of range");
    v = negative ? static_cast<I>(i) : static_cast<I>(u);
    return true;
}

template <Integer I>
struct Ops<I> : ScalarOps<Ops<I>> {
    static constexpr const char* NAME = "integer";
    static bool Scalar(void* target, const void*, detail::Scalar& s, Reader& r) {
        I& v = *static_cast<I*>(target);
        switch (s.kind) {
            case Scalar::Kind::Int: return StoreInteger(v, s.i < 0, s.i, static_cast<std::uint64_t>(s.i), r);
            case Scalar::Kind::Uint: return StoreInteger(v, false, 0, s.u, r);
            case Scalar::Kind::Float: {
                double d = s.d;
                // A float without a fraction is accepted as an integer: 3.0 stores 3, while 3.5 is
                // a mismatch. NaN and infinities are refused here too.
                if (!std::isfinite(d) || std::trunc(d) != d) return r.Mismatch(NAME, "fractional number");
                if (d < 0) {
                    // The limits -2^63 and 2^64 are exact as doubles and must be tested before the
                    // casts, since converting a double outside the target's range is undefined.
                    // -2^63 itself fits the signed type, but 2^64 does not fit the unsigned one,
                    // hence < here and >= below.
                    if (d < -9223372036854775808.0) return r.Fail("integer out of range");
                    return StoreInteger(v, true, static_cast<std::int64_t>(d), 0, r);
                }
                if (d >= 18446744073709551616.0) return r.Fail("integer out of range");
                return StoreInteger(v, false, 0, static_cast<std::uint64_t>(d), r);
            }
            case Scalar::Kind::String: {
                bool negative = false;
                std::int64_t i = 0;
                std::uint64_t u = 0;
                // Quoted integers such as "42" are accepted. The text "3.0" is refused, although
                // the number 3.0 is taken.
                if (!ParseIntegerText(*s.s, negative, i, u)) return r.Mismatch(NAME, "string");
                return StoreInteger(v, negative, i, u, r);
            }
            default: return r.Mismatch(NAME, s);
        }
    }
};

template <std::floating_point F>
struct Ops<F> : ScalarOps<Ops<F>> {
    static constexpr const char* NAME = "number";
    // A double past the float range becomes an infinity rather than undefined behaviour.
    static F Narrow(double d) {
        // For a float target, 1e39 becomes infinity. NaN fails both comparisons and goes through
        // the plain cast.
        if constexpr (sizeof(F) < sizeof(double)) {
            if (d > std::numeric_limits<F>::max()) return std::numeric_limits<F>::infinity();
            if (d < -std::numeric_limits<F>::max()) return -std::numeric_limits<F>::infinity();
        }
        return static_cast<F>(d);
    }
    static bool Scalar(void* target, const void*, detail::Scalar& s, Reader& r) {
        F& v = *static_cast<F*>(target);
        switch (s.kind) {
            case Scalar::Kind::Int: v = static_cast<F>(s.i); return true;
            case Scalar::Kind::Uint: v = static_cast<F>(s.u); return true;
            case Scalar::Kind::Float: v = Narrow(s.d); return true;
            case Scalar::Kind::String: {
                double d = 0;
                if (!ParseFloatText(*s.s, d)) return r.Mismatch(NAME, "string");
                v = Narrow(d);
                return true;
            }
            default: return r.Mismatch(NAME, s);
        }
    }
};

template <>
struct Ops<std::string> : ScalarOps<Ops<std::string>> {
    static constexpr const char* NAME = "string";
    static bool Scalar(void* target, const void*, detail::Scalar& s, Reader&) {
        std::string& v = *static_cast<std::string*>(target);
        switch (s.kind) {
            // The text is moved out of the parser's token, so *s.s must not be read after this.
            case Scalar::Kind::String: v = std::move(*s.s); return true;
            // Null gives empty text here, whereas the number and bool handlers treat null as a
            // mismatch.
            case Scalar::Kind::Null: v.clear(); return true;
            // Numbers and flags where a text is expected keep their text form.
            case Scalar::Kind::Int: v = std::to_string(s.i); return true;
            case Scalar::Kind::Uint: v = std::to_string(s.u); return true;
            case Scalar::Kind::Float: v = ShortestText(s.d); return true;
            case Scalar::Kind::Bool: v = s.b ? "True" : "False"; return true;
        }
        return true;
    }
};

template <class E>
    requires std::is_enum_v<E>
struct Ops<E> : ScalarOps<Ops<E>> {
    static constexpr const char* NAME = "enumeration";
    static bool Scalar(void* target, const void*, detail::Scalar& s, Reader& r) {
        E& v = *static_cast<E*>(target);
        if constexpr (NamedEnum<E>) {
            if (s.kind == Scalar::Kind::String) {
                // Exact spelling gets a full pass before the case-blind one, so that names
                // differing only in case, such as "On" and "ON", each find their own value.
                for (const auto& [value, name] : EnumNames<E>::VALUES)
                    if (name == *s.s) return v = value, true;
                for (const auto& [value, name] : EnumNames<E>::VALUES)
                    if (EqualsNoCase(name, *s.s)) return v = value, true;
                bool negative = false;
                std::int64_t i = 0;
                std::uint64_t u = 0;
                // A text that is no name may still be a number such as "3". It then falls through
                // to the integer handler below, which parses it again and checks its range.
                if (!ParseIntegerText(*s.s, negative, i, u)) return r.Fail("unknown name \"" + *s.s + "\"");
            }
        }
        using U = std::underlying_type_t<E>;
        U u{};
        // Refused before the underlying type's handler runs, so the message says "enumeration"
        // rather than "integer".
        if (s.kind == Scalar::Kind::Null || s.kind == Scalar::Kind::Bool) return r.Mismatch(NAME, s);
        // Reading into a local leaves v unchanged on failure. The number must fit the underlying
        // type, but one that matches no enumerator is stored as it is.
        if (!Ops<U>::Scalar(&u, nullptr, s, r)) return false;
        v = static_cast<E>(u);
        return true;
    }
};

template <class T>
struct Ops<std::optional<T>> {
    static bool Scalar(void* target, const void*, detail::Scalar& s, Reader& r) {
        auto& v = *static_cast<std::optional<T>*>(target);
        // Null is settled here, before T is consulted, so a FieldTraits<T>::Read never receives
        // the null of an empty optional.
        if (s.kind == Scalar::Kind::Null) {
            v.reset();
            return true;
        }
        // emplace() discards the former content, so the value starts from a fresh T and nothing
        // old survives. If reading fails later, the optional stays engaged with whatever was read
        // so far.
        return ScalarInto(&v.emplace(), s, r);
    }
    static bool Object(void* target, const void*, Reader& r) {
        return ContainerInto(&static_cast<std::optional<T>*>(target)->emplace(), true, r);
    }
    static bool Array(void* target, const void*, Reader& r) {
        return ContainerInto(&static_cast<std::optional<T>*>(target)->emplace(), false, r);
    }
};

template <class P>
    requires IsPointer<P>::value
struct Ops<P> {
    using T = typename P::element_type;
    // The smart pointer owns the new object before anything is read into it, so a failed read does
    // not leak it. The former object is released, not reused; with shared_ptr, other owners keep
    // it unchanged.
    static T* Make(void* target) {
        auto& p = *static_cast<P*>(target);
        p = P(new T());
        return p.get();
    }
    static bool Scalar(void* target, const void*, detail::Scalar& s, Reader& r) {
        if (s.kind == Scalar::Kind::Null) {
            static_cast<P*>(target)->reset();
            return true;
        }
        return ScalarInto(Make(target), s, r);
    }
    static bool Object(void* target, const void*, Reader& r) { return ContainerInto(Make(target), true, r); }
    static bool Array(void* target, const void*, Reader& r) { return ContainerInto(Make(target), false, r); }
};

template <SequenceLike C>
struct Ops<C> {
    static constexpr const char* NAME = "array";
    // Called by TakeSlot when a value arrives and no slot is set. f.index counts the elements
    // begun, so the current one is f.index - 1. A vector may move its elements as it grows, but
    // the next emplace_back comes after this element's value is complete, so the pointer in the
    // slot holds long enough.
    static bool Element(Frame& f, Reader& r) {
        C& c = *static_cast<C*>(f.target);
        c.emplace_back();
        ++f.index;
        f.path = Frame::PathKind::Index;
        SetSlotFor(r, &c.back());
        return true;
    }
    static constexpr ContainerOps CONTAINER{nullptr, &Element};

    static bool Scalar(void* target, const void*, detail::Scalar& s, Reader& r) {
        if (s.kind != Scalar::Kind::Null) return r.Mismatch(NAME, s);
        // Null and an empty array give the same result, an empty container.
        static_cast<C*>(target)->clear();
        return true;
    }
    static bool Object(void*, const void*, Reader& r) { return r.Mismatch(NAME, "object"); }
    static bool Array(void* target, const void*, Reader& r) {
        static_cast<C*>(target)->clear();
        r.Push(target, nullptr, &CONTAINER);
        return true;
    }
};

bool RefuseElement(Frame& f, Reader& r);
/// An empty array read as an empty object (a server may encode an empty map so).
inline constexpr ContainerOps EMPTY_ARRAY_ONLY{nullptr, &RefuseElement};

template <MapLike M>
struct Ops<M> {
    using K = typename M::key_type;
    using V = typename M::mapped_type;
    static constexpr const char* NAME = "object";
    static bool Key(Frame& f, std::string& key, Reader& r) {
        M& m = *static_cast<M*>(f.target);
        if constexpr (std::is_same_v<K, std::string>) {
            // V{} replaces an existing entry, so for a repeated key the last value wins and
            // nothing is merged: {"a":1,"a":2} leaves 2. f.name points at the key stored in the
            // map because the token's text may have been moved away.
            auto [it, inserted] = m.insert_or_assign(std::move(key), V{});
            f.name = &it->first;
            f.path = Frame::PathKind::Name;
            SetSlotFor(r, &it->second);
        } else {
            bool negative = false;
            std::int64_t i = 0;
            std::uint64_t u = 0;
            if (!ParseIntegerText(key, negative, i, u) || (negative ? !std::in_range<K>(i) : !std::in_range<K>(u))) {
                // The frame still describes the entry before this one. Clearing it keeps the error
                // from naming the wrong key.
                f.path = Frame::PathKind::None;
                return r.Fail("key \"" + key + "\" is not an integer key");
            }
            // Different texts can give one key: "7" and "+7" both become 7, and the later value
            // replaces the earlier.
            K k = negative ? static_cast<K>(i) : static_cast<K>(u);
            auto [it, inserted] = m.insert_or_assign(k, V{});
            f.intKey = static_cast<std::int64_t>(k);
            f.path = Frame::PathKind::Key;
            SetSlotFor(r, &it->second);
        }
        return true;
    }
    static constexpr ContainerOps CONTAINER{&Key, nullptr};

    static bool Scalar(void* target, const void*, detail::Scalar& s, Reader& r) {
        if (s.kind != Scalar::Kind::Null) return r.Mismatch(NAME, s);
        static_cast<M*>(target)->clear();
        return true;
    }
    static bool Object(void* target, const void*, Reader& r) {
        static_cast<M*>(target)->clear();
        r.Push(target, nullptr, &CONTAINER);
        return true;
    }
    static bool Array(void* target, const void*, Reader& r) {
        // The opening bracket is accepted and the verdict left to the first element: [] gives an
        // empty map, while [1] fails in RefuseElement.
        static_cast<M*>(target)->clear();
        r.Push(target, nullptr, &EMPTY_ARRAY_ONLY);
        return true;
    }
};

template <class T>
    requires(DescribedRecord<T> && !HasFieldTraits<T>)
struct Ops<T> {
    static constexpr const char* NAME = "object";
    static bool Key(Frame& f, std::string& key, Reader& r) {
        // In a record's frame f.index is the search hint, not a count of elements. After a hit it
        // is one past the member found, so keys in declaration order match at the first
        // comparison, and f.index - 1 is the member's position for FirstOccurrence.
        const auto* member = TableOf<T>().Find(key, f.index);
        if (!member) {
            // An unknown key is ignored together with its whole value, however deep. The path is
            // cleared so that an error inside that value does not name the member read before it.
            f.path = Frame::PathKind::None;
            r.SetSkipSlot();
            return true;
        }
        f.name = &member->Key();
        f.path = Frame::PathKind::Name;
        // Name and path are set before this check so that the "key repeated" error names this key.
        if (!r.FirstOccurrence(f.index - 1)) return false;
        member->Bind(*static_cast<T*>(f.target), r);
        return true;
    }
    static constexpr ContainerOps CONTAINER{&Key, nullptr};

    static bool Scalar(void* target, const void*, detail::Scalar& s, Reader& r) {
        if constexpr (std::is_move_assignable_v<T> && std::is_default_constructible_v<T>) {
            // Null resets the whole record to T{}. A type that cannot be default-built and
            // assigned refuses null like any other scalar.
            if (s.kind != Scalar::Kind::Null) return r.Mismatch(NAME, s);
            *static_cast<T*>(target) = T{};
            return true;
        } else {
            return r.Mismatch(NAME, s);
        }
    }
    static bool Object(void* target, const void*, Reader& r) {
        // Unlike a container, the record is not cleared first: members whose keys are absent from
        // the input keep the values they already had.
        r.PushRecord(target, &CONTAINER, TableOf<T>().Members().size());
        return true;
    }
    static bool Array(void*, const void*, Reader& r) { return r.Mismatch(NAME, "array"); }
};

// ---- Members ----

template <class T>
class MemberBase : public FieldOptions {
public:
    explicit MemberBase(std::string_view key) : _key(key) {}
    virtual ~MemberBase() = default;
    // Member holds a Completion that points back at itself; a copy would carry a pointer to the
    // original object.
    MemberBase(const MemberBase&) = delete;
    MemberBase& operator=(const MemberBase&) = delete;

    const std::string& Key() const { return _key; }
    virtual void Write(const T& record, Json::object_t& out, const WriteOptions& options) const = 0;
    /// Points the reader's next value at this member of `record`.
    virtual void Bind(T& record, Reader& r) const = 0;

private:
    std::string _key;
};

template <class T, class M, class Converter>
class Member final : public MemberBase<T> {
public:
    Member(std::string_view key, M T::*member, Converter converter)
        : MemberBase<T>(key), _member(member), _converter(std::move(converter)) {}

    void Write(const T& record, Json::object_t& out, const WriteOptions& options) const override {
        const M& v = record.*_member;
        // Omission is decided before masking. An empty optional with both OmitDefault and
        // WriteNull is left out, and a secret that is omitted leaves no null in the log form
        // either.
        if (this->_omitDefault && IsDefault(v)) return;
        if constexpr (Nullable<M>) {
            if (!v && !this->_writeNull) return;
        }
        // Outside the log form neither flag has an effect and the value is written in full.
        if (options.forLog && (this->_hiddenInLogs || (this->_secret && !options.keepSecrets))) {
            AppendMember(out, this->Key(), Json(nullptr));
        } else if constexpr (std::is_same_v<Converter, NoConverter>) {
            AppendMember(out, this->Key(), WriteValue(v, options));
        } else {
            AppendMember(out, this->Key(), Json(_converter.Write(v)));
        }
    }

    void Bind(T& record, Reader& r) const override {
        // With a converter, the whole value is collected as a Json before Read sees it, null
        // included, even if the member is an optional.
        if constexpr (std::is_same_v<Converter, NoConverter>) SetSlotFor(r, &(record.*_member));
        else r.SetCaptureSlot(&(record.*_member), &_completion);
    }

private:
    // The Member arrives through extra, which gives this static function access to the converter.
    // The NoConverter branch just has to compile, since Bind does not hand out _completion for
    // such a member.
    static bool Convert(void* target, const void* extra, Json&& value, std::string& error) {
        if constexpr (std::is_same_v<Converter, NoConverter>) {
            return false;
        } else {
            const auto* self = static_cast<const Member*>(extra);
            return self->_converter.Read(value, *static_cast<M*>(target), error);
        }
    }

    M T::*_member;
    Converter _converter;
    Completion _completion{&Convert, this};
};

/// A member a record inherits, written and read through the base's own member: the code of
/// the base's members is made once per base, not once per derived record.
template <class T, class B>
class BaseMember final : public MemberBase<T> {
public:
    // The base class is initialised first, so the key is copied from inner before inner is moved
    // into _inner.
    explicit BaseMember(std::unique_ptr<MemberBase<B>> inner) : MemberBase<T>(inner->Key()), _inner(std::move(inner)) {}

    void Write(const T& record, Json::object_t& out, const WriteOptions& options) const override {
        _inner->Write(static_cast<const B&>(record), out, options);
    }
    void Bind(T& record, Reader& r) const override { _inner->Bind(static_cast<B&>(record), r); }
    /// The options chained after Field() belong to the base's member, which applies them.
    FieldOptions& InnerOptions() { return *_inner; }

private:
    std::unique_ptr<MemberBase<B>> _inner;
};

template <class T>
class RecordTable {
public:
    const std::vector<std::unique_ptr<MemberBase<T>>>& Members() const { return _members; }

    /// Looks from `hint` on first: keys usually come in declaration order.
    const MemberBase<T>* Find(std::string_view key, std::size_t& hint) const {
        const std::size_t n = _members.size();
        // A hint past the last member wraps to 0. The loop tries each member at most once: with
        // three members and hint 2 the order is 2, 0, 1. A miss leaves the hint as it was.
        std::size_t i = hint < n ? hint : 0;
        for (std::size_t k = 0; k < n; ++k) {
            const std::string& candidate = _members[i]->Key();
            if (candidate.size() == key.size() && candidate == key) {
                hint = i + 1;
                return _members[i].get();
            }
            if (++i == n) i = 0;
        }
        return nullptr;
    }

    FieldOptions& Add(std::unique_ptr<MemberBase<T>> member) {
        // Unique keys are a precondition of AppendMember, which does no lookup. The assertion
        // disappears when NDEBUG is defined.
        for ([[maybe_unused]] const auto& m : _members) assert(m->Key() != member->Key() && "a key is listed twice");
        _members.push_back(std::move(member));
        // The reference is to the object on the heap, so it stays valid when the vector grows.
        return *_members.back();
    }
    template <class B>
    FieldOptions& AddInherited(std::unique_ptr<BaseMember<T, B>> member) {
        // Taken before the wrapper is moved away; the inner member does not change address. Flags
        // set on the wrapper itself would do nothing, because its Write just forwards.
        FieldOptions& options = member->InnerOptions();
        Add(std::move(member));
        return options;
    }

private:
    std::vector<std::unique_ptr<MemberBase<T>>> _members;
};

template <class T>
const RecordTable<T>& TableOf() {
    // The static is initialised once, even if several threads arrive together. Returning t may
    // move the vector but not the members on the heap, so their pointers to themselves stay right.
    // Describe stores member pointers without asking for other tables, so a record that holds
    // itself through a pointer causes no recursion here.
    static const RecordTable<T> table = [] {
        RecordTable<T> t;
        RecordBuilder<T> builder(t);
        T::Describe(builder);
        return t;
    }();
    return table;
}

} // namespace detail

/// What Describe receives. Members of a base record may be listed too (Base::Describe(d)).
template <class T>
class RecordBuilder {
public:
    explicit RecordBuilder(detail::RecordTable<T>& table) : _table(table) {}

    template <class M, class B>
    FieldOptions& Field(std::string_view key, M B::*member) {
        return Field(key, member, detail::NoConverter{});
    }

    template <class M, class B, class Converter>
    FieldOptions& Field(std::string_view key, M B::*member, Converter converter) {
        static_assert(!std::is_function_v<M>, "Field takes data members");
        static_assert(std::is_base_of_v<B, T>, "the member belongs to another record");
        static_assert(std::is_same_v<Converter, detail::NoConverter> || FieldConverter<Converter, M>,
                      "a converter needs Json Write(const M&) const and bool Read(const Json&, M&, std::string&) const");
        // B is the class that declares the member, whichever class was named: if x is declared in
        // a base, &T::x has the type M Base::*. Such a member is built for the base and wrapped in
        // a BaseMember.
        if constexpr (std::is_same_v<B, T>) {
            return _table.Add(std::make_unique<detail::Member<T, M, Converter>>(key, member, std::move(converter)));
        } else {
            auto inner = std::make_unique<detail::Member<B, M, Converter>>(key, member, std::move(converter));
            return _table.AddInherited(std::make_unique<detail::BaseMember<T, B>>(std::move(inner)));
        }
    }

private:
    detail::RecordTable<T>& _table;
};

} // namespace foundation::fields
