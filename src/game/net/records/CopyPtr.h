/*
 * Owns an optional record on the heap and copies the record itself whenever the owner is copied,
 * so a record type can hold another that is nested in it. The JSON traits below map the empty
 * state to null in both directions. Moving hands the record over without copying it.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "foundation/fields/Json.h"
#include "foundation/fields/JsonWriter.h"

namespace game {

/// An optional nested record that copies with its owner (a profile inside the server
/// block inside a profile). Unlike shared_ptr, two copies never share the record.
template <class T>
class CopyPtr {
public:
    CopyPtr() = default;
    explicit CopyPtr(T value) : _value(std::make_unique<T>(std::move(value))) {}
    CopyPtr(const CopyPtr& other) : _value(other._value ? std::make_unique<T>(*other._value) : nullptr) {}
    CopyPtr& operator=(const CopyPtr& other) {
        // The copy is made before the old record is released, so a throwing copy leaves this one
        // unchanged. Pointers taken earlier with get() dangle afterwards.
        if (this != &other) _value = other._value ? std::make_unique<T>(*other._value) : nullptr;
        return *this;
    }
    CopyPtr(CopyPtr&&) noexcept = default;
    CopyPtr& operator=(CopyPtr&&) noexcept = default;

    explicit operator bool() const { return _value != nullptr; }
    T* get() const { return _value.get(); }
    // Constness covers the pointer, not the record: a const CopyPtr still gives a mutable T. It
    // must not be empty here.
    T& operator*() const { return *_value; }
    T* operator->() const { return _value.get(); }
    void reset() { _value.reset(); }
    T& emplace() {
        _value = std::make_unique<T>();
        return *_value;
    }

private:
    std::unique_ptr<T> _value;
};

} // namespace game

namespace foundation::fields {

template <class T>
struct FieldTraits<game::CopyPtr<T>> {
    static Json Write(const game::CopyPtr<T>& value, const WriteOptions& options) {
        return value ? ToJson(*value, options) : Json(nullptr);
    }
    static bool Append(const game::CopyPtr<T>& value, std::string& out, const WriteOptions& options) {
        if (value) return AppendJson(*value, out, options);
        out += "null";
        return true;
    }
    static bool Read(const Json& json, game::CopyPtr<T>& value, std::string& error) {
        if (json.is_null()) {
            value.reset();
            return true;
        }
        // Read into a separate record first, so a failed read leaves the caller's value as it was.
        game::CopyPtr<T> fresh;
        ReadResult result = FromJson(json, fresh.emplace());
        if (!result) {
            error = result.Error();
            return false;
        }
        value = std::move(fresh);
        return true;
    }
    // Only the empty state is the default; a held record counts as set even if all its fields have
    // default values.
    static bool IsDefault(const game::CopyPtr<T>& value) { return !value; }
};

} // namespace foundation::fields
