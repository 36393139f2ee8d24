/*
 * Turns store purchase records into JSON and back, with the "type" key choosing the concrete kind.
 * The base class handles the shared keys and leaves the rest to the kind through WriteKind,
 * ReadKind and OnRead. The converter uses this for profile entries and lets a bad one become null
 * instead of failing the read.
 */
#include "game/net/records/MetaPayment.h"

#include "foundation/fields/Json.h"
#include "foundation/log/LogSink.h"

namespace game {

MetaPayment::Json MetaPayment::ToJson() const {
    Json out = Json::object();
    out["type"] = Type();
    out["product_id"] = ProductId;
    out["bank_id"] = BankId;
    // Runs last, so the kind adds its own keys to an object that already holds the shared ones.
    WriteKind(out);
    return out;
}

std::shared_ptr<MetaPayment> MetaPayment::FromJson(const Json& json, std::string* error) {
    auto fail = [error](std::string text) -> std::shared_ptr<MetaPayment> {
        if (error) *error = std::move(text);
        return nullptr;
    };
    if (!json.is_object()) return fail("a meta payment is not an object");
    auto type = json.find("type");
    // A record without a kind is read as the default kind, so its purchase still credits.
    const std::string kind = type != json.end() && type->is_string() ? type->get<std::string>() : std::string();
    std::shared_ptr<MetaPayment> payment = GetPaymentType(kind);
    if (!payment) return fail("no meta payment kind");
    // A missing key keeps the default of the new record; a key of the wrong type fails the whole
    // record.
    if (auto id = json.find("product_id"); id != json.end()) {
        if (!id->is_string()) return fail("\"product_id\" is not a text");
        payment->ProductId = id->get<std::string>();
    }
    if (auto bank = json.find("bank_id"); bank != json.end()) {
        if (!bank->is_number_integer()) return fail("\"bank_id\" is not an integer");
        payment->BankId = bank->get<std::int32_t>();
    }
    std::string kindError;
    if (!payment->ReadKind(json, kindError)) return fail(kindError);
    // Called only once the shared keys and the kind's own have all been read.
    payment->OnRead();
    return payment;
}

bool MetaPaymentConverter::Read(const foundation::fields::Json& json, std::shared_ptr<MetaPayment>& value,
                                std::string&) const {
    std::string error;
    value = MetaPayment::FromJson(json, &error);
    // A JSON null is how Write stores an empty pointer, so it gives null without an error log.
    if (!value && !json.is_null()) foundation::LogSink::Error("[MetaPayment] unreadable record skipped: " + error);
    return true;
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(MetaPaymentWrapper)

} // namespace game
