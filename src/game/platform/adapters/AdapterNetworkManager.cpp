/*
 * Builds, signs and sends HTTP queries for social network adapters and returns the answers as
 * promises. SendToSN has AddSNArguments complete the arguments, turns them into text and passes
 * them to POSTGET, which builds the address and an optional form; Send starts the transfer and
 * repeats it on failure. Signing and encoding both work from QueryParams, so they see the same
 * text for a value. Transfer callbacks check the shared _alive flag, which the destructor clears,
 * before they use the manager.
 */
#include "game/platform/adapters/AdapterNetworkManager.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "foundation/hash/Md5.h"
#include "game/core/logging/GameLogger.h"

namespace game {

namespace {

std::exception_ptr Failure(const std::string& message) { return std::make_exception_ptr(std::runtime_error(message)); }

// Gives the text that is both signed and sent, so a change here alters signatures too. Strings
// lose their JSON quotes, booleans become "True" or "False", 5 becomes "5", and arrays and objects
// become JSON text.
std::string ValueText(const foundation::fields::Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_null()) return "";
    return value.dump();
}

std::string Encode(const QueryParams& params) {
    std::string text;
    for (const auto& [key, value] : params.Pairs()) {
        if (!text.empty()) text += '&';
        text += AbstractAdapterNetworkManager::Escape(key) + "=" + AbstractAdapterNetworkManager::Escape(value);
    }
    return text;
}

} // namespace

// Keeps keys unique: a repeated key takes the new value but stays at its first position, so
// setting a, b, a leaves a, b. Encode writes the pairs in this order.
void QueryParams::Set(const std::string& key, std::string value) {
    for (Pair& pair : _pairs)
        if (pair.first == key) {
            pair.second = std::move(value);
            return;
        }
    _pairs.emplace_back(key, std::move(value));
}

const std::string* QueryParams::Find(const std::string& key) const {
    for (const Pair& pair : _pairs)
        if (pair.first == key) return &pair.second;
    return nullptr;
}

// What one query needs across its attempts. The transfer callback holds it through a shared_ptr,
// so the request and the promise outlive the POSTGET call.
struct AbstractAdapterNetworkManager::Pending {
    explicit Pending(AdapterNetworkQuery q) : query(std::move(q)) {}
    AdapterNetworkQuery query;
    foundation::HttpRequest request;
    std::string address;
    foundation::Promise<std::string> promise;
};

AbstractAdapterNetworkManager::AbstractAdapterNetworkManager(std::string server, std::string entryPoint, std::string secret,
                                                             foundation::IHttpClient& http)
    : _server(std::move(server)), _entryPoint(std::move(entryPoint)), _secret(std::move(secret)), _http(http) {}

// The flag is cleared first: should Cancel run a callback, it returns before erasing from
// _transfers, which the loop is walking. Promises of cancelled queries stay unsettled.
AbstractAdapterNetworkManager::~AbstractAdapterNetworkManager() {
    *_alive = false;
    for (foundation::HttpTransferId id : _transfers) _http.Cancel(id);
}

void AbstractAdapterNetworkManager::SetServer(std::string server, std::string entryPoint) {
    _server = std::move(server);
    _entryPoint = std::move(entryPoint);
}

// Works byte by byte: a space becomes %20, not a plus sign, and the UTF-8 bytes C3 A9 become
// %C3%A9.
std::string AbstractAdapterNetworkManager::Escape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Changes a copy for the log; the address that is sent keeps its values. For example,
// ?session_key=abc&x=1 becomes ?session_key=***&x=1.
std::string AbstractAdapterNetworkManager::MaskForLog(const std::string& address) {
    std::string masked = address;
    for (const char* key : {"session_key", "access_token", "session_secret_key"}) {
        const std::string needle = std::string(key) + "=";
        std::size_t at = 0;
        while ((at = masked.find(needle, at)) != std::string::npos) {
            // Accepts a match only at the start of a parameter name, so my_session_key= is passed
            // over. The position moves past the match either way, so the search always advances.
            const bool starts = at == 0 || masked[at - 1] == '?' || masked[at - 1] == '&';
            at += needle.size();
            if (!starts) continue;
            std::size_t end = masked.find('&', at);
            masked.replace(at, end == std::string::npos ? std::string::npos : end - at, "***");
        }
    }
    return masked;
}

QueryParams AbstractAdapterNetworkManager::ToTextMap(const Json& arguments) {
    QueryParams params;
    if (!arguments.is_object()) return params;
    for (auto it = arguments.begin(); it != arguments.end(); ++it) params.Set(it.key(), ValueText(it.value()));
    return params;
}

// Sorts by key, joins the pairs as key=value with nothing between them, appends the secret and
// hashes the result: b=2 and a=1 give the MD5 of a=1b=2 plus the secret. Values go in unescaped,
// and the order they were set in has no effect.
std::string AbstractAdapterNetworkManager::Signature(const QueryParams& parameters) const {
    std::vector<QueryParams::Pair> pairs = parameters.Pairs();
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    for (const auto& [key, value] : pairs) text += key + "=" + value;
    return foundation::Md5Hex(text + _secret, foundation::HexCase::Lower);
}

std::string AbstractAdapterNetworkManager::SignQuery(const std::string& queryText) const {
    QueryParams params;
    std::size_t start = 0;
    while (start <= queryText.size()) {
        std::size_t end = queryText.find('&', start);
        if (end == std::string::npos) end = queryText.size();
        const std::string piece = queryText.substr(start, end - start);
        const std::size_t eq = piece.find('=');
        // Empty pieces, as from a doubled &, are skipped, and a piece without = is signed as a key
        // with an empty value. Pieces are signed as written, with no unescaping.
        if (!piece.empty()) params.Set(piece.substr(0, eq), eq == std::string::npos ? "" : piece.substr(eq + 1));
        start = end + 1;
    }
    return queryText + "&sig=" + Signature(params);
}

foundation::Promise<std::string> AbstractAdapterNetworkManager::POSTGET(AdapterNetworkQuery query) {
    QueryParams params = query.GetParams.value_or(QueryParams{});
    AddBaseParams(params);
    if (params.Empty()) return foundation::Promise<std::string>::Rejected(Failure("a query without parameters"));
    auto pending = std::make_shared<Pending>(std::move(query));
    pending->address = _server + pending->query.EntryPoint.value_or(_entryPoint) + "?" + Encode(params);
    pending->request.url = pending->address;
    if (pending->query.PostParams) {
        QueryParams form;
        // Set first, so a caller's own "post" value replaces it. PostParams that are present but
        // empty still make a POST.
        form.Set("post", "1");
        for (const auto& [key, value] : pending->query.PostParams->Pairs()) form.Set(key, value);
        GetBasePost(form);
        pending->request.method = "POST";
        pending->request.contentType = "application/x-www-form-urlencoded";
        pending->request.body = Encode(form);
    } else {
        pending->request.method = "GET";
    }
    Send(pending);
    return pending->promise;
}

void AbstractAdapterNetworkManager::Send(const std::shared_ptr<Pending>& pending) {
    const std::string logged = MaskForLog(pending->address);
    GameLogger::info("Server request: " + logged);
    std::weak_ptr<bool> alive = _alive;
    // The callback needs the transfer id, which is known only once Start returns, so both sides
    // share this cell.
    auto id = std::make_shared<foundation::HttpTransferId>(0);
    *id = _http.Start(pending->request, [this, alive, pending, logged, id](foundation::HttpResponse response) {
        auto a = alive.lock();
        if (!a || !*a) return;
        std::erase(_transfers, *id);
        if (response.result != foundation::HttpResult::Success) {
            const std::string error = response.error.empty() ? std::string(foundation::HttpResultName(response.result)) : response.error;
            // Failed transfers are repeated at once with the request unchanged, so a signature or
            // call_id already in the address is reused. A successful transfer with an empty body
            // is rejected below without a retry.
            if (pending->query.Iteration < MAX_RETRIES) {
                GameLogger::warning("Server does not respond : iteration=" + std::to_string(pending->query.Iteration) + " error=" + error);
                pending->query.OnErrorIteration();
                Send(pending);
                return;
            }
            GameLogger::info("Server request: " + logged);
            GameLogger::warning("Server does not respond : " + error);
            pending->promise.TryReject(Failure(error));
            return;
        }
        if (!response.body.empty()) {
            pending->promise.TryResolve(std::move(response.body));
            return;
        }
        GameLogger::info("Server request: " + logged);
        GameLogger::warning("Server error : " + response.body);
        pending->promise.TryReject(Failure("Server error : empty answer"));
    });
    // A promise already settled here means the answer came before Start returned, so the id is not
    // kept for cancelling.
    if (pending->promise.IsPending()) _transfers.push_back(*id);
}

foundation::Promise<foundation::fields::Json> AbstractAdapterNetworkManager::SendToSN(const std::string& method, Json arguments) {
    if (!arguments.is_object()) arguments = Json::object();
    AddSNArguments(arguments);
    AdapterNetworkQuery query(method, ToTextMap(arguments), std::nullopt);
    query.SetToSN(true);
    return POSTGET(std::move(query)).Then([](const std::string& body) -> Json {
        std::string error;
        std::optional<Json> parsed = foundation::fields::ParseJson(body, &error);
        if (!parsed) {
            // The throw and catch are needed because throw_with_nested attaches the exception
            // being handled: the parse error then travels inside "SN error".
            try {
                throw std::runtime_error(error);
            } catch (...) {
                std::throw_with_nested(std::runtime_error("SN error"));
            }
        }
        return *parsed;
    });
}

OKAdapterNetworkManager::OKAdapterNetworkManager(std::string server, std::string entryPoint, Json vars, foundation::IHttpClient& http)
    : AbstractAdapterNetworkManager(std::move(server), std::move(entryPoint), "", http), _vars(std::move(vars)) {
    // Read here because _vars is initialised after the base class, so the base constructor call
    // cannot use it.
    _secret = VarText("session_secret_key");
}

std::string OKAdapterNetworkManager::VarText(const char* key) const {
    if (!_vars.is_object()) return "";
    auto it = _vars.find(key);
    if (it == _vars.end() || it->is_null()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

void OKAdapterNetworkManager::AddSNArguments(Json& arguments) {
    arguments["application_key"] = VarText("application_key");
    arguments["call_id"] = _callId++;
    arguments["format"] = "JSON";
    arguments["session_key"] = VarText("session_key");
    // Must stay last, since the signature covers every argument set above. A sig supplied by the
    // caller is kept as it is.
    if (!arguments.contains("sig")) arguments["sig"] = Signature(ToTextMap(arguments));
}

} // namespace game
