#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/fields/Json.h"
#include "foundation/http/IHttpClient.h"
#include "foundation/promise/Promise.h"

namespace game {

/// Text pairs in insertion order; setting a present key replaces its value in place.
class QueryParams {
public:
    using Pair = std::pair<std::string, std::string>;
    void Set(const std::string& key, std::string value);
    const std::string* Find(const std::string& key) const;
    bool Empty() const { return _pairs.empty(); }
    const std::vector<Pair>& Pairs() const { return _pairs; }

private:
    std::vector<Pair> _pairs;
};

/// One request of a network's REST API.
struct AdapterNetworkQuery {
    AdapterNetworkQuery(std::optional<std::string> entryPoint, std::optional<QueryParams> getParams, std::optional<QueryParams> postParams,
                        std::function<void(const foundation::fields::Json&)> onComplete = {},
                        std::function<void(const std::string&)> onError = {})
        : EntryPoint(std::move(entryPoint)), GetParams(std::move(getParams)), PostParams(std::move(postParams)),
          OnComplete(std::move(onComplete)), OnError(std::move(onError)) {}

    /// None: the manager's entry point.
    std::optional<std::string> EntryPoint;
    std::optional<QueryParams> GetParams;
    /// None: a GET request.
    std::optional<QueryParams> PostParams;
    std::function<void(const foundation::fields::Json&)> OnComplete;
    std::function<void(const std::string&)> OnError;
    std::int32_t Iteration = 0;
    bool ToSN = false;

    void SetToSN(bool value) { ToSN = value; }
    void SetIteration(std::int32_t value) { Iteration = value; }
    void OnErrorIteration() { ++Iteration; }
};

/// Sends signed requests to a network's REST API: the address from a server, an entry
/// point and the parameters (percent-encoded there; signatures cover the raw values),
/// an optional form body, up to four attempts on transport errors. The client is pumped
/// by its owner. Main thread only.
class AbstractAdapterNetworkManager {
public:
    using Json = foundation::fields::Json;
    static constexpr std::int32_t MAX_RETRIES = 3;

    AbstractAdapterNetworkManager(std::string server, std::string entryPoint, std::string secret, foundation::IHttpClient& http);
    virtual ~AbstractAdapterNetworkManager();
    AbstractAdapterNetworkManager(const AbstractAdapterNetworkManager&) = delete;
    AbstractAdapterNetworkManager& operator=(const AbstractAdapterNetworkManager&) = delete;

    /// The answer's body; rejected after the last failed attempt, on an empty answer and
    /// for a query without parameters.
    virtual foundation::Promise<std::string> POSTGET(AdapterNetworkQuery query);
    /// Calls the network method with `arguments` (null: none) and resolves with the parsed
    /// answer; "SN error" when it is not JSON.
    virtual foundation::Promise<Json> SendToSN(const std::string& method, Json arguments);
    virtual void AddBaseParams(QueryParams&) {}
    virtual void GetBasePost(QueryParams&) {}
    virtual void AddSNArguments(Json&) {}
    /// "key=value" of each pair in key order, no separator, then the secret; MD5 in lower hex.
    virtual std::string SignQuery(const std::string& queryText) const;
    virtual std::string Signature(const QueryParams& parameters) const;

    void SetServer(std::string server, std::string entryPoint);
    /// A JSON object's members as texts, in its order (true is "True").
    static QueryParams ToTextMap(const Json& arguments);
    /// RFC 3986 unreserved characters stay, everything else is %XX.
    static std::string Escape(const std::string& text);
    /// `address` with the values of the secret-bearing keys replaced.
    static std::string MaskForLog(const std::string& address);

protected:
    std::string _server, _entryPoint, _secret;

private:
    struct Pending;
    void Send(const std::shared_ptr<Pending>& pending);

    foundation::IHttpClient& _http;
    std::vector<foundation::HttpTransferId> _transfers;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

/// The OK REST sender: every method call carries the application key, a call number, the
/// format and the session key, signed with the page's session secret.
class OKAdapterNetworkManager : public AbstractAdapterNetworkManager {
public:
    OKAdapterNetworkManager(std::string server, std::string entryPoint, Json vars, foundation::IHttpClient& http);
    void AddSNArguments(Json& arguments) override;
    std::int32_t NextCallId() const { return _callId; }

private:
    std::string VarText(const char* key) const;
    std::int32_t _callId = 1;
    Json _vars;
};

} // namespace game
