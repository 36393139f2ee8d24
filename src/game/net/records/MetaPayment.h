#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/fields/Json.h"
#include "foundation/promise/Promise.h"
#include "game/data/items/ItemCount.h"

namespace game {

/// The record of a store purchase in flight: what is bought and what to do when the store
/// confirms or fails it. Stored in the local profile under "meta_payments" by product id.
class MetaPayment {
public:
    using Json = foundation::fields::Json;

    std::string ProductId;   ///< "product_id"
    std::int32_t BankId = 0; ///< "bank_id"

    virtual ~MetaPayment() = default;
    /// The kind, written under "type".
    virtual std::string Type() const = 0;
    /// The purchase succeeded with `drop`; the bank waits for the promise.
    virtual foundation::Promise<void> OnConfirm(const std::vector<ItemCount>& drop) = 0;
    virtual foundation::Promise<void> OnCancel() = 0;

    /// The stored form: "type", "product_id", "bank_id" and the kind's own keys.
    Json ToJson() const;
    /// The kind named by "type" (`GetPaymentType`; without one the default kind), read from
    /// `json`; null when `json` is not an object or does not read as its kind.
    static std::shared_ptr<MetaPayment> FromJson(const Json& json, std::string* error = nullptr);
    /// An empty record of the kind: "shop", "noads", else the default kind keeping `type`.
    /// Defined with the kinds.
    static std::shared_ptr<MetaPayment> GetPaymentType(const std::string& type);

protected:
    virtual void WriteKind(Json&) const {}
    /// Reads the kind's own keys; false with `error` set when they do not read.
    virtual bool ReadKind(const Json&, std::string&) { return true; }
    /// After a record was read back.
    virtual void OnRead() {}
};

/// Reads and writes a `std::shared_ptr<MetaPayment>` member as its kind.
struct MetaPaymentConverter {
    foundation::fields::Json Write(const std::shared_ptr<MetaPayment>& value) const {
        return value ? value->ToJson() : foundation::fields::Json(nullptr);
    }
    /// An unreadable record becomes null after an error log: one bad entry must not make
    /// the whole profile unreadable.
    bool Read(const foundation::fields::Json& json, std::shared_ptr<MetaPayment>& value, std::string&) const;
};

/// One entry of "meta_payments".
struct MetaPaymentWrapper {
    std::shared_ptr<MetaPayment> Meta;  ///< "meta"

    static void Describe(auto& d) { d.Field("meta", &MetaPaymentWrapper::Meta, MetaPaymentConverter{}); }
};
FIELDS_RECORD(MetaPaymentWrapper);

} // namespace game
