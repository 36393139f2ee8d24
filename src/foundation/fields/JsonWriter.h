#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/fields/Json.h"

// The compact JSON text of a described record, written straight into a caller's string:
// the bytes Dump(value, options) gives, without the tree in between. For texts written
// often (the profile at every operation), into a kept string that then needs no new room.
//
// A FieldTraits<T> may add
//   static bool Append(const T& value, std::string& out, const WriteOptions& options);
// giving the text its Write would dump; without one, Write's tree is dumped.
namespace foundation::fields {

/// Appends the text of `value` to `out`. False when the text cannot be told here: a text
/// that is not UTF-8 (the tree's dump decides what becomes of it) or a binary value. `out`
/// then holds a part of the text, and the caller writes the tree instead.
template <class T>
bool AppendJson(const T& value, std::string& out, const WriteOptions& options = {});

/// The text of a JSON value, as its compact dump() gives it; false as for AppendJson.
bool AppendJsonValue(const Json& json, std::string& out);
/// A JSON string; false (nothing appended) when `text` is not UTF-8.
bool AppendJsonString(std::string_view text, std::string& out);
/// A number as dump() writes it: "null" when it is not finite.
void AppendJsonNumber(double value, std::string& out);
void AppendJsonInteger(std::int64_t value, std::string& out);
void AppendJsonInteger(std::uint64_t value, std::string& out);

namespace detail {

/// A float or double member as ToJson writes it (shortest form; "NaN", "Infinity" and
/// "-Infinity" as texts).
void AppendFloatMember(float value, std::string& out);
void AppendDoubleMember(double value, std::string& out);

template <class T>
bool AppendValue(const T& v, std::string& out, const WriteOptions& options);

template <class T>
class TextMemberBase : public FieldOptions {
public:
    explicit TextMemberBase(std::string_view key) {
        AppendJsonString(key, _prefix);
        _prefix += ':';
    }
    virtual ~TextMemberBase() = default;
    TextMemberBase(const TextMemberBase&) = delete;
    TextMemberBase& operator=(const TextMemberBase&) = delete;

    /// Appends the member (after a comma unless it is the first written), or nothing when
    /// the record's JSON leaves it out.
    virtual bool Append(const T& record, std::string& out, const WriteOptions& options, bool& first) const = 0;

protected:
    void Open(std::string& out, bool& first) const {
        if (!first) out += ',';
        first = false;
        out += _prefix;
    }

private:
    std::string _prefix;  // "key":
};

// Mirrors Member::Write: the same members left out, nulled or converted.
template <class T, class B, class M, class Converter>
class TextMember final : public TextMemberBase<T> {
public:
    TextMember(std::string_view key, M B::*member, Converter converter)
        : TextMemberBase<T>(key), _member(member), _converter(std::move(converter)) {}

    bool Append(const T& record, std::string& out, const WriteOptions& options, bool& first) const override {
        const M& v = static_cast<const B&>(record).*_member;
        if (this->_omitDefault && IsDefault(v)) return true;
        if constexpr (Nullable<M>) {
            if (!v && !this->_writeNull) return true;
        }
        this->Open(out, first);
        if (options.forLog && (this->_hiddenInLogs || (this->_secret && !options.keepSecrets))) {
            out += "null";
            return true;
        } else if constexpr (std::is_same_v<Converter, NoConverter>) {
            return AppendValue(v, out, options);
        } else {
            return AppendJsonValue(Json(_converter.Write(v)), out);
        }
    }

private:
    M B::*_member;
    Converter _converter;
};

template <class T>
class TextTable {
public:
    const std::vector<std::unique_ptr<TextMemberBase<T>>>& Members() const { return _members; }
    FieldOptions& Add(std::unique_ptr<TextMemberBase<T>> member) {
        _members.push_back(std::move(member));
        return *_members.back();
    }

private:
    std::vector<std::unique_ptr<TextMemberBase<T>>> _members;
};

/// What Describe receives when the text writer lists a record's members.
template <class T>
class TextBuilder {
public:
    explicit TextBuilder(TextTable<T>& table) : _table(table) {}

    template <class M, class B>
    FieldOptions& Field(std::string_view key, M B::*member) {
        return Field(key, member, NoConverter{});
    }
    template <class M, class B, class Converter>
    FieldOptions& Field(std::string_view key, M B::*member, Converter converter) {
        static_assert(std::is_base_of_v<B, T>, "the member belongs to another record");
        return _table.Add(std::make_unique<TextMember<T, B, M, Converter>>(key, member, std::move(converter)));
    }

private:
    TextTable<T>& _table;
};

template <class T>
const TextTable<T>& TextTableOf() {
    static const TextTable<T> table = [] {
        TextTable<T> t;
        TextBuilder<T> builder(t);
        T::Describe(builder);
        return t;
    }();
    return table;
}

template <class T>
bool AppendRecord(const T& v, std::string& out, const WriteOptions& options) {
    out += '{';
    bool first = true;
    for (const auto& member : TextTableOf<T>().Members())
        if (!member->Append(v, out, options, first)) return false;
    out += '}';
    return true;
}

template <class I>
void AppendKeyInteger(I key, std::string& out) {
    if constexpr (std::is_signed_v<I>) AppendJsonInteger(static_cast<std::int64_t>(key), out);
    else AppendJsonInteger(static_cast<std::uint64_t>(key), out);
}

// Mirrors WriteValue, case for case and in its order.
template <class T>
bool AppendValue(const T& v, std::string& out, const WriteOptions& options) {
    if constexpr (HasFieldTraits<T>) {
        if constexpr (requires { FieldTraits<T>::Append(v, out, options); }) return FieldTraits<T>::Append(v, out, options);
        else return AppendJsonValue(WriteValue(v, options), out);
    } else if constexpr (std::is_same_v<T, Json>) {
        return AppendJsonValue(v, out);
    } else if constexpr (std::is_same_v<T, float>) {
        AppendFloatMember(v, out);
        return true;
    } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, long double>) {
        AppendDoubleMember(static_cast<double>(v), out);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        out += v ? "true" : "false";
        return true;
    } else if constexpr (std::is_arithmetic_v<T>) {
        AppendKeyInteger(v, out);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return AppendJsonString(v, out);
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (NamedEnum<T>) {
            for (const auto& [value, name] : EnumNames<T>::VALUES)
                if (value == v) return AppendJsonString(name, out);
        }
        return AppendValue(static_cast<std::underlying_type_t<T>>(v), out, options);
    } else if constexpr (Nullable<T>) {
        if (!v) {
            out += "null";
            return true;
        }
        return AppendValue(*v, out, options);
    } else if constexpr (MapLike<T>) {
        out += '{';
        bool first = true;
        for (const auto& [key, value] : v) {
            if (!first) out += ',';
            first = false;
            if constexpr (std::is_same_v<typename T::key_type, std::string>) {
                if (!AppendJsonString(key, out)) return false;
            } else {
                out += '"';
                AppendKeyInteger(key, out);
                out += '"';
            }
            out += ':';
            if (!AppendValue(value, out, options)) return false;
        }
        out += '}';
        return true;
    } else if constexpr (SequenceLike<T>) {
        out += '[';
        bool first = true;
        for (const auto& element : v) {
            if (!first) out += ',';
            first = false;
            if (!AppendValue(element, out, options)) return false;
        }
        out += ']';
        return true;
    } else if constexpr (DescribedRecord<T>) {
        return AppendRecord(v, out, options);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form: add static Describe(auto&) or a FieldTraits specialization");
    }
}

} // namespace detail

template <class T>
bool AppendJson(const T& value, std::string& out, const WriteOptions& options) {
    return detail::AppendValue(value, out, options);
}

} // namespace foundation::fields
