#pragma once

#include <memory>
#include <string>

#include "foundation/fields/FieldTraits.h"
#include "foundation/fields/Json.h"

namespace game {

/// Called by the request managers just before a request is serialised.
class IRequest {
public:
    virtual ~IRequest() = default;
    virtual void PrepareToSend() = 0;
};

/// The root of every request record; no members of its own.
class BaseRequest : public IRequest {
public:
    void PrepareToSend() override {}
    /// Clears what an inner record of a batch must not repeat.
    virtual void SetAsMulti() {}
    /// The record's JSON; `options.forLog` gives the log form.
    virtual foundation::fields::Json ToJson(const foundation::fields::WriteOptions& options = {}) const = 0;
};

/// Base of a described request record: `struct FooRequest : RequestRecord<FooRequest> {...}`
/// with a static Describe listing the base's members too. Supplies ToJson from Describe.
template <class Derived, class Base = BaseRequest>
class RequestRecord : public Base {
public:
    using Base::Base;
    foundation::fields::Json ToJson(const foundation::fields::WriteOptions& options = {}) const override {
        return foundation::fields::ToJson(static_cast<const Derived&>(*this), options);
    }
};

} // namespace game

namespace foundation::fields {

/// Inner records of a batch are written through their own ToJson; they are never read.
template <>
struct FieldTraits<std::shared_ptr<game::BaseRequest>> {
    static Json Write(const std::shared_ptr<game::BaseRequest>& value, const WriteOptions& options) {
        return value ? value->ToJson(options) : Json(nullptr);
    }
    static bool Read(const Json&, std::shared_ptr<game::BaseRequest>&, std::string& error) {
        error = "request records are not read";
        return false;
    }
    static bool IsDefault(const std::shared_ptr<game::BaseRequest>& value) { return !value; }
};

} // namespace foundation::fields
