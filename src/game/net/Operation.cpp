/*
 * Gives operations their log name, turns a delivered body into an answer record, and passes
 * failures and timings on. The manager calls SendCreateTimeIfNeed when a request gets its number,
 * then ParseAnswer when a body arrives, then OnResponse or OnError. The start time stored by the
 * first call is what ReportResponseTime subtracts from later.
 */
#include "game/net/Operation.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "foundation/log/LogSink.h"
#include "game/net/INetEnvironment.h"

namespace game {

namespace {

// The class name without namespaces, as the logs show it.
std::string Demangled(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates the text with malloc, so it is freed here, after name has copied
    // it. On failure the pointer is null and free does nothing.
    std::free(demangled);
    // Cut namespaces, but not inside template arguments.
    std::size_t depth = 0, cut = 0;
    // For "game::Operation<game::A>" the cut lands after the first "::", at 6. The "::" inside the
    // brackets is seen at depth 1 and skipped, giving "Operation<game::A>".
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        else if (name[i] == '>') --depth;
        else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 2;
    }
    return name.substr(cut);
}

// Worked out once per type: every local request's log line names its operation.
const std::string& ShortClassName(const std::type_info& type) {
    static std::mutex guard;
    static std::unordered_map<std::type_index, std::string> names;
    std::lock_guard<std::mutex> lock(guard);
    auto [it, added] = names.try_emplace(std::type_index(type));
    if (added) it->second = Demangled(type);
    // The reference stays valid after the lock is gone: entries are not erased, and growth of an
    // unordered_map does not move its elements.
    return it->second;
}

} // namespace

std::string AbstractOperation::ToString() const {
    const std::string& name = ShortClassName(typeid(*this));
    std::string text;
    text.reserve(name.size() + 2);
    text += '[';
    text += name;
    text += ']';
    return text;
}

void AbstractOperation::OnError(std::exception_ptr error) {
    // Stored before the event is raised, so a handler can already read it through
    // ExceptionObject().
    _exception = error;
    if (_errorEvent.HasHandlers()) _errorEvent.Raise(error);
}

std::shared_ptr<BaseResponse> AbstractOperation::ParseAnswer(const std::string& body,
                                                             const std::string& tag) const {
    std::shared_ptr<BaseResponse> response = CreateResponse();
    if (auto* raw = dynamic_cast<INotJsonResponse*>(response.get())) {
        raw->SetResponseText(body);
        response->OnParsed(body);
    } else if (auto read = response->ReadJson(body); read) {
        response->OnParsed(body);
    } else {
        foundation::LogSink::Error(tag + "Response parse error " + ToString() + ": " + read.Error());
        // The failed read may have filled part of the record, so a fresh one carries the error.
        response = CreateResponse();
        response->Error = read.Error();
    }
    return response;
}

const OperationOptions& AbstractOperation::Options() const {
    if (!_options) {
        OperationOptions options;
        options.NeedCheckInternet = NeedCheckInternet();
        options.NeedShowWindowError = NeedShowWindowError();
        options.NeedSendRequestOnErrorClose = NeedSendRequestOnErrorClose();
        _options = options;
    }
    return *_options;
}

// A true result also proves that the request is a non-null BaseApiRequest; both reports rely on
// this for their static_cast.
bool AbstractOperation::ReportsTimes() const {
    return Options().NeedCheckInternet && Options().NeedShowWindowError &&
           dynamic_cast<const BaseApiRequest*>(RequestObject()) != nullptr;
}

void AbstractOperation::SendCreateTimeIfNeed() {
    INetEnvironment& environment = NetEnvironment::Current();
    _creationTime = environment.EngineTime();
    if (!ReportsTimes()) return;
    auto* request = static_cast<const BaseApiRequest*>(RequestObject());
    environment.SendServerLog("req_start_time",
                              {{"action", request->Action}, {"t", _creationTime}, {"seq", request->Sequence}});
}

void AbstractOperation::ReportResponseTime() {
    if (!ReportsTimes()) return;
    INetEnvironment& environment = NetEnvironment::Current();
    auto* request = static_cast<const BaseApiRequest*>(RequestObject());
    // The reported "t" is a duration here: created at 12.5 and answered at 13.25 gives 0.75. In
    // the start report it is the engine time itself.
    environment.SendServerLog("req_end_time", {{"action", request->Action},
                                               {"t", environment.EngineTime() - _creationTime},
                                               {"seq", request->Sequence}});
}

// These handlers run before those of the typed Success and Error events, because OnResponse and
// OnError raise the untyped events first. The returned token belongs to the success subscription.
int AbstractOperation::SubscribeAny(std::function<void(const std::shared_ptr<BaseResponse>&)> onSuccess,
                                    std::function<void(std::exception_ptr)> onError) {
    _errorEvent.Subscribe(std::move(onError));
    return _successEvent.Subscribe(std::move(onSuccess));
}

} // namespace game
