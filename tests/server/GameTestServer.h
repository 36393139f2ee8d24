#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
}

namespace game::test {

/// What a scripted answer does instead of (or before) answering normally.
enum class Fault {
    None,       ///< 200 with `ScriptedAnswer::body` (or the default answer)
    Status500,  ///< 500 with a short text body
    Status204,  ///< 204 without a body
    EmptyBody,  ///< 200 with an empty body
    NotJson,    ///< 200 with a body that is not JSON
    ErrorText,  ///< 200 with {"error": errorText}
    ErrSeq,     ///< 200 with {"error": "Err seq"}
    Sleep,      ///< waits `sleepMs` (or until released or the server stops), then answers normally
    Redirect,   ///< 302 to "/redirected.php" (a client must not follow it)
};

struct ScriptedAnswer {
    Fault fault = Fault::None;
    std::string body;              ///< JSON text for a normal answer; empty: the default answer
    std::string errorText = "scripted error";
    int sleepMs = 0;

    static ScriptedAnswer Of(Fault fault) { ScriptedAnswer a; a.fault = fault; return a; }
    static ScriptedAnswer Json(std::string body) { ScriptedAnswer a; a.body = std::move(body); return a; }
    static ScriptedAnswer Error(std::string text) { ScriptedAnswer a; a.fault = Fault::ErrorText; a.errorText = std::move(text); return a; }
    static ScriptedAnswer Sleep(int ms) { ScriptedAnswer a; a.fault = Fault::Sleep; a.sleepMs = ms; return a; }
};

/// One request as the server received it.
struct ReceivedRequest {
    std::string endpoint;                                   ///< path without the leading "/": "api.php"
    std::vector<std::pair<std::string, std::string>> query; ///< raw (still escaped) pairs in address order
    std::string rawQuery;                                   ///< everything after "?"
    std::string contentType;
    std::string body;                                       ///< bytes as sent
    bool signatureValid = false;                            ///< body = MD5(json + salt) hex + json
    std::string json;                                       ///< body after the 32 signature digits
    nlohmann::ordered_json parsed;                          ///< null when `json` is not JSON
    std::string action;                                     ///< "action" of the parsed record
    std::string logText;                                    ///< gunzipped body of a log upload

    std::string Param(const std::string& name) const;
};

/// The game server's HTTP protocol on 127.0.0.1, for tests and for running the game
/// by hand. Checks every signature, records every request and answers from a small
/// script per endpoint and action. Runs on its own threads; every method is
/// thread-safe. Answers an unscripted API request with {} (a batch with one {} per
/// inner record), a log upload with "OK", and a bad signature with an "error".
class GameTestServer {
public:
    explicit GameTestServer(std::string salt);
    GameTestServer();  ///< with the build's signing salt
    ~GameTestServer();
    GameTestServer(const GameTestServer&) = delete;
    GameTestServer& operator=(const GameTestServer&) = delete;

    /// Binds `port` of 127.0.0.1 (0: a free one) and serves on a thread; false when it cannot.
    bool Start(int port = 0);
    /// Wakes sleeping answers, closes the port and joins the thread. Clients should
    /// close their keep-alive connections first; the rest end within a second.
    void Stop();
    int Port() const { return _port; }
    /// "http://127.0.0.1:PORT/", the base address the request managers append to.
    std::string BaseUrl() const;

    /// Closes the listening port (connections are refused) until `ReopenPort`.
    void ClosePort();
    bool ReopenPort();
    /// Ends the waits of the sleeping answers now: they answer normally.
    void ReleaseSleeping();

    /// Queues answers used once each, in order, for requests to the endpoint whose
    /// action matches; action "" matches any action (and non-API endpoints).
    void Script(const std::string& endpoint, const std::string& action, ScriptedAnswer answer);
    /// The answer used once the queue of that endpoint and action is empty.
    void SetDefault(const std::string& endpoint, const std::string& action, ScriptedAnswer answer);

    /// The identity token "auth.php" accepts as "auth_token" (what the test's sign-in
    /// script handed out); any other token, or none, is answered with an "error". Empty:
    /// no check.
    void SetIdentityToken(std::string token);

    std::vector<ReceivedRequest> Received() const;
    std::size_t ReceivedCount() const;
    void ClearReceived();
    /// The most requests the server was answering at the same moment.
    int MaxConcurrent() const;

    /// A port of 127.0.0.1 that nothing listens on (bound, then closed at once).
    static int ClosedPort();

private:
    using Key = std::pair<std::string, std::string>;

    bool Listen(int port);
    void StopListening();
    void Handle(const std::string& target, const std::string& path, const std::string& contentType,
                const std::string& body, int& status, std::string& answer, std::string& answerType);
    ScriptedAnswer Take(const std::string& endpoint, const std::string& action);
    std::string DefaultAnswer(const ReceivedRequest& request) const;

    std::string _salt;
    int _port = 0;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    std::uint64_t _releases = 0;
    std::map<Key, std::vector<ScriptedAnswer>> _scripts;
    std::map<Key, ScriptedAnswer> _defaults;
    std::string _identityToken;
    std::vector<ReceivedRequest> _received;
    int _active = 0;
    int _maxActive = 0;
};

} // namespace game::test
