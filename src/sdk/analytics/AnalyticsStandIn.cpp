/*
 * Plays the analytics back ends in memory: calls are recorded in public fields, and a call whose
 * name is in a failing map throws std::runtime_error with the text stored there.
 * ReadAnalyticsSection fills those fields from JSON, so a script must be read before the calls it
 * is meant to steer. The advertising id is the one asynchronous answer, given through a promise
 * that settles at once, on a later frame of the FramePump, or not at all.
 */
#include "sdk/analytics/AnalyticsStandIn.h"

#include <stdexcept>

#include "foundation/fields/Json.h"
#include "foundation/reactive/FramePump.h"

namespace sdk::analytics {

using foundation::fields::Json;

void AttributionSdkStandIn::Check(const std::string& call) const {
    auto it = failing.find(call);
    if (it != failing.end()) throw std::runtime_error(it->second);
}

// The attempt is counted before Check can throw, but the key, app and callbacks are stored only
// after it. A failing "init" therefore raises inits and leaves the earlier receiver in place.
void AttributionSdkStandIn::Init(const std::string& key, const std::string& app, Receiver callbacks) {
    ++inits;
    Check("init");
    devKey = key;
    appId = app;
    _callbacks = std::move(callbacks);
}

void AttributionSdkStandIn::Start() {
    ++starts;
    Check("start");
}

std::string AttributionSdkStandIn::AttributionId() const {
    Check("id");
    return attributionId;
}

void AttributionSdkStandIn::SetCustomerUserId(const std::string& uid) {
    Check("uid");
    customerUserId = uid;
}

void AttributionSdkStandIn::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    Check("event");
    events.push_back({name, values});
}

bool AttributionSdkStandIn::Raise(const std::string& method, const std::string& argument) const {
    // An empty receiver passed to Init also ends here, since calling an empty std::function would
    // throw.
    if (!_callbacks) return false;
    _callbacks(method, argument);
    return true;
}

void AnalyticsSdkStandIn::SetUserId(const std::string& uid) {
    if (auto it = failing.find("uid"); it != failing.end()) throw std::runtime_error(it->second);
    userId = uid;
}

void AnalyticsSdkStandIn::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (auto it = failing.find("event"); it != failing.end()) throw std::runtime_error(it->second);
    events.push_back({name, parameters});
}

foundation::Promise<std::string> AdvertisingIdStandIn::GetId() {
    ++requests;
    foundation::Promise<std::string> result;
    // Copies id and failure at the time of the request, so changing the fields while it waits does
    // not alter its answer.
    auto answer = [result, id = id, failure = failure]() mutable {
        if (failure.empty()) result.TryResolve(id);
        else result.TryReject(std::make_exception_ptr(std::runtime_error(failure)));
    };
    if (never) return result;
    if (frames <= 0) {
        answer();
        return result;
    }
    // The countdown and the handle live on the heap because the callback needs both after GetId
    // returns, and the handle exists only once Subscribe has returned.
    auto left = std::make_shared<int>(frames);
    auto subscription = std::make_shared<foundation::Disposable>();
    *subscription = foundation::FramePump::Default().EveryFrame().Subscribe(
        [left, subscription, answer](const long long&) mutable {
            // With frames = 3 the first two frames leave 2 and 1 and return; the third reaches 0,
            // ends the subscription and answers.
            if (--*left > 0) return;
            subscription->Dispose();
            answer();
        });
    _waits.push_back(*subscription);
    return result;
}

bool ReadAnalyticsSection(const Json& section, AnalyticsStandIns& out, std::string& error) {
    if (!section.is_object()) {
        error = "analytics: not an object";
        return false;
    }
    for (const auto& [key, value] : section.items()) {
        const std::string path = "analytics." + key;
        if (key == "attribution_id" && value.is_string()) {
            out.attribution->attributionId = value.get<std::string>();
        } else if (key == "advertising_id" && value.is_string()) {
            out.advertisingId->id = value.get<std::string>();
        } else if (key == "advertising_id_error" && value.is_string()) {
            out.advertisingId->failure = value.get<std::string>();
        } else if (key == "advertising_id_frames" && value.is_number_integer() && value.get<long long>() >= 0 &&
                   value.get<long long>() < 1000000) {
            // The range was checked as long long first, so the narrowing to int cannot lose
            // digits.
            out.advertisingId->frames = value.get<int>();
        } else if (key == "advertising_id_never" && value.is_boolean()) {
            out.advertisingId->never = value.get<bool>();
        } else if (key == "failing" && value.is_object()) {
            for (const auto& [call, description] : value.items()) {
                if (!description.is_string()) {
                    error = path + "." + call + ": not a text";
                    return false;
                }
                // Call names are not checked against a list; a name that no Check asks for has no
                // effect.
                out.attribution->failing[call] = description.get<std::string>();
            }
        } else {
            error = path + ": unknown key or bad value";
            return false;
        }
    }
    return true;
}

} // namespace sdk::analytics
