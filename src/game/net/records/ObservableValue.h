#pragma once

#include <memory>
#include <string>
#include <utility>

#include "foundation/fields/Json.h"
#include "foundation/fields/JsonWriter.h"
#include "foundation/reactive/ReactiveProperty.h"

namespace game {

/// A profile member the world follows, written as {"Value": x}. A copy is a new
/// observable holding the same value: subscribers stay with the record they joined.
template <class T>
class ObservableValue {
public:
    ObservableValue() = default;
    explicit ObservableValue(T value) : _property(std::move(value)) {}
    ObservableValue(const ObservableValue& other) : _property(other.Value()) {}
    ObservableValue& operator=(const ObservableValue& other) {
        if (this != &other) _property.SetValue(other.Value());
        return *this;
    }
    ObservableValue(ObservableValue&&) = default;
    ObservableValue& operator=(ObservableValue&& other) {
        if (this != &other) _property.SetValue(other.Value());
        return *this;
    }

    const T& Value() const { return _property.Value(); }
    void SetValue(T value) { _property.SetValue(std::move(value)); }
    foundation::ReactiveProperty<T>& Property() { return _property; }

    bool operator==(const ObservableValue& other) const { return Value() == other.Value(); }

private:
    foundation::ReactiveProperty<T> _property{T{}};
};

} // namespace game

namespace foundation::fields {

template <class T>
struct FieldTraits<game::ObservableValue<T>> {
    static Json Write(const game::ObservableValue<T>& value, const WriteOptions& options) {
        Json out = Json::object();
        out["Value"] = ToJson(value.Value(), options);
        return out;
    }
    static bool Append(const game::ObservableValue<T>& value, std::string& out, const WriteOptions& options) {
        out += "{\"Value\":";
        if (!AppendJson(value.Value(), out, options)) return false;
        out += '}';
        return true;
    }
    // Other members of the object are read-only views of the value: ignored.
    static bool Read(const Json& json, game::ObservableValue<T>& value, std::string& error) {
        if (!json.is_object()) {
            error = "observable value: expected an object";
            return false;
        }
        T inner{};
        auto it = json.find("Value");
        if (it != json.end()) {
            ReadResult result = FromJson(*it, inner);
            if (!result) {
                error = "observable value: " + result.Error();
                return false;
            }
        }
        value = game::ObservableValue<T>(std::move(inner));
        return true;
    }
    // Always written: it is an object, never a default.
    static bool IsDefault(const game::ObservableValue<T>&) { return false; }
};

/// A (window id, time) pair of the window history, written {"Item1": id, "Item2": time}.
template <>
struct FieldTraits<std::pair<std::int32_t, std::int64_t>> {
    static Json Write(const std::pair<std::int32_t, std::int64_t>& value) {
        Json out = Json::object();
        out["Item1"] = value.first;
        out["Item2"] = value.second;
        return out;
    }
    static bool Append(const std::pair<std::int32_t, std::int64_t>& value, std::string& out, const WriteOptions&) {
        out += "{\"Item1\":";
        AppendJsonInteger(std::int64_t{value.first}, out);
        out += ",\"Item2\":";
        AppendJsonInteger(value.second, out);
        out += '}';
        return true;
    }
    static bool Read(const Json& json, std::pair<std::int32_t, std::int64_t>& value, std::string& error) {
        if (!json.is_object()) {
            error = "pair: expected an object";
            return false;
        }
        std::pair<std::int32_t, std::int64_t> out{};
        // Through the field reader, which refuses what does not fit rather than cutting it.
        if (auto it = json.find("Item1"); it != json.end()) {
            if (!it->is_number_integer() || !FromJson(*it, out.first))
                return (error = "pair: Item1 is not an integer in range", false);
        }
        if (auto it = json.find("Item2"); it != json.end()) {
            if (!it->is_number_integer() || !FromJson(*it, out.second))
                return (error = "pair: Item2 is not an integer in range", false);
        }
        value = out;
        return true;
    }
};

} // namespace foundation::fields
