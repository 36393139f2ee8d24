/*
 * Answers HTTP requests on the loopback address from queued scripts, defaults or built-in replies,
 * and keeps a copy of each request. httplib's worker threads enter through the handler set in
 * Listen; Handle parses the body, checks its signature, takes an answer under _mutex and turns it
 * into a status, body and content type. The test thread fills the scripts and reads the records
 * under the same mutex. Sleeping answers wait on _wake, so Stop sets its flag and notifies before
 * it joins the serving thread. Scripts and records outlive a closed port.
 */
#include "GameTestServer.h"

#include <functional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>

#include <httplib.h>

#include "BuildConfig.h"

namespace game::test {

namespace {

// MD5 gives 16 bytes, so the result is 32 lowercase digits, the length Handle cuts off the front
// of a body. The high half of a byte comes first: 0xAF becomes "af".
std::string Md5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    static const char* HEX = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 15];
    }
    return out;
}

// Empty on anything that is not a whole gzip stream.
std::string Gunzip(const std::string& data) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
    // format.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char buffer[4096];
    int rc = Z_OK;
    while (rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        // All input is supplied up front, so a truncated or empty stream ends in Z_BUF_ERROR once
        // no progress is possible. That leaves the loop and yields an empty string, not the
        // partial text.
        rc = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    return rc == Z_STREAM_END ? out : std::string();
}

// Splits without unescaping: "a=1&b&c=x=y" gives (a, 1), (b, empty) and (c, x=y), since only the
// first "=" separates. An empty part between two "&" becomes a pair of empty strings, while a
// trailing "&" adds nothing.
std::vector<std::pair<std::string, std::string>> SplitQuery(const std::string& query) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::size_t start = 0;
    while (start < query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string part = query.substr(start, end - start);
        std::size_t eq = part.find('=');
        if (eq == std::string::npos) pairs.emplace_back(part, "");
        else pairs.emplace_back(part.substr(0, eq), part.substr(eq + 1));
        start = end + 1;
    }
    return pairs;
}

} // namespace

// The first pair wins when a name is repeated. A missing name and an empty value both give an
// empty string; search the query pairs to tell them apart.
std::string ReceivedRequest::Param(const std::string& name) const {
    for (const auto& [key, value] : query)
        if (key == name) return value;
    return {};
}

GameTestServer::GameTestServer(std::string salt) : _salt(std::move(salt)) {}
GameTestServer::GameTestServer() : GameTestServer(GAME_SIGNING_SALT) {}
GameTestServer::~GameTestServer() { Stop(); }

bool GameTestServer::Start(int port) {
    {
        std::lock_guard lock(_mutex);
        // Clears the flag an earlier Stop left behind; otherwise Sleep answers would return at
        // once after a restart.
        _stopping = false;
    }
    return Listen(port);
}

bool GameTestServer::Listen(int port) {
    // The server stays local until its port is bound, so a failed bind leaves _server and _port as
    // they were.
    auto server = std::make_unique<httplib::Server>();
    // Idle keep-alive connections end within a second, so stopping stays bounded.
    server->set_keep_alive_timeout(1);
    server->set_tcp_nodelay(true);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        int status = 200;
        std::string answer;
        std::string answerType = "application/json";
        // The target still carries the query string, which Handle cuts out itself; the path comes
        // without it.
        Handle(req.target, req.path, req.get_header_value("Content-Type"), req.body, status, answer, answerType);
        res.status = status;
        if (status == 302) res.set_header("Location", "/redirected.php");
        if (status != 204) res.set_content(answer, answerType.c_str());
    };
    server->Post(R"(/.*)", handler);
    server->Get(R"(/.*)", handler);
    int bound = port;
    if (port == 0) {
        bound = server->bind_to_any_port("127.0.0.1");
        if (bound <= 0) return false;
    } else if (!server->bind_to_port("127.0.0.1", port)) {
        return false;
    }
    // Keeps the real port, also when 0 was asked for, so that BaseUrl can name it and ReopenPort
    // can bind it again.
    _port = bound;
    _server = std::move(server);
    // The thread gets the plain pointer and does not touch _server, which stays with the
    // controlling thread.
    httplib::Server* raw = _server.get();
    _thread = std::thread([raw] { raw->listen_after_bind(); });
    // stop() before the loop runs would be lost, so wait until it runs (bounded).
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!raw->is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    return raw->is_running();
}

void GameTestServer::StopListening() {
    // The order matters: stop() makes the accept loop return, join() waits for it, and only then
    // may the server object go, as the thread still uses it until that point. A repeated call
    // finds no server and no joinable thread and does nothing.
    if (_server) _server->stop();
    if (_thread.joinable()) _thread.join();
    _server.reset();
}

void GameTestServer::Stop() {
    {
        std::lock_guard lock(_mutex);
        // Set under the mutex so that a sleeper cannot test its condition just before the change
        // and then miss the notification.
        _stopping = true;
    }
    _wake.notify_all();
    StopListening();
}

// Sleeping answers are not woken here, so the join lasts until they have run out or
// ReleaseSleeping has been called.
void GameTestServer::ClosePort() { StopListening(); }

void GameTestServer::ReleaseSleeping() {
    {
        std::lock_guard lock(_mutex);
        // A counter instead of a flag needs no reset: going from 3 to 4 frees those who began
        // waiting at 3, while a later sleeper starts from 4 and waits its full time.
        ++_releases;
    }
    _wake.notify_all();
}

bool GameTestServer::ReopenPort() {
    // A live server means the port is still open, which counts as success. Listen is used directly
    // because _stopping is changed by Stop and Start, not by ClosePort.
    if (_server) return true;
    return Listen(_port);
}

std::string GameTestServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

void GameTestServer::Script(const std::string& endpoint, const std::string& action, ScriptedAnswer answer) {
    std::lock_guard lock(_mutex);
    _scripts[{endpoint, action}].push_back(std::move(answer));
}

void GameTestServer::SetDefault(const std::string& endpoint, const std::string& action, ScriptedAnswer answer) {
    std::lock_guard lock(_mutex);
    _defaults[{endpoint, action}] = std::move(answer);
}

void GameTestServer::SetIdentityToken(std::string token) {
    std::lock_guard lock(_mutex);
    _identityToken = std::move(token);
}

// Returns a copy, so the caller can go through it while new requests arrive.
std::vector<ReceivedRequest> GameTestServer::Received() const {
    std::lock_guard lock(_mutex);
    return _received;
}

std::size_t GameTestServer::ReceivedCount() const {
    std::lock_guard lock(_mutex);
    return _received.size();
}

void GameTestServer::ClearReceived() {
    std::lock_guard lock(_mutex);
    _received.clear();
}

// A high-water mark over the life of the object; ClearReceived leaves it alone.
int GameTestServer::MaxConcurrent() const {
    std::lock_guard lock(_mutex);
    return _maxActive;
}

int GameTestServer::ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname then reads back. A failure at
    // any step gives 0.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// The caller must hold _mutex, as this changes the queues without locking. Both queues come before
// both defaults, so a queued answer for action "" beats a default for the exact action. With no
// match the result has no fault and an empty body, which sends Handle to DefaultAnswer.
ScriptedAnswer GameTestServer::Take(const std::string& endpoint, const std::string& action) {
    for (const Key& key : {Key{endpoint, action}, Key{endpoint, ""}}) {
        if (auto it = _scripts.find(key); it != _scripts.end() && !it->second.empty()) {
            ScriptedAnswer answer = std::move(it->second.front());
            it->second.erase(it->second.begin());
            return answer;
        }
    }
    for (const Key& key : {Key{endpoint, action}, Key{endpoint, ""}})
        if (auto it = _defaults.find(key); it != _defaults.end()) return it->second;
    return {};
}

std::string GameTestServer::DefaultAnswer(const ReceivedRequest& request) const {
    if (request.endpoint == "gamelog.php" || request.endpoint == "crash_log.php") return "OK";
    // The least a login needs: a device account, its player, backend settings, a profile.
    auto text = [&](const char* key) {
        // The checks run in this order because reading a missing key of a const JSON object is
        // undefined. Anything but a string counts as empty.
        return request.parsed.is_object() && request.parsed.contains(key) && request.parsed[key].is_string()
                   ? request.parsed[key].get<std::string>()
                   : std::string();
    };
    if (request.endpoint == "reg_guest.php") {
        // Hashing the JSON gives the same account to an identical request within a run. With n =
        // 42 the reply holds "m42" and "mk42", and get_profile.php then turns that muid into
        // "u-m42" and "k-m42".
        std::size_t n = std::hash<std::string>{}(request.json) % 1000000;
        return nlohmann::ordered_json{{"muid", "m" + std::to_string(n)}, {"mauth_key", "mk" + std::to_string(n)},
                                      {"wait_model", 0}, {"gdpr", 0}}
            .dump();
    }
    if (request.endpoint == "get_profile.php")
        return nlohmann::ordered_json{{"uid", "u-" + text("muid")}, {"auth_key", "k-" + text("muid")}}.dump();
    if (request.endpoint == "api.php" && request.action == "server")
        return R"({"wss":{"host":"127.0.0.1","port":0,"vhost":"game"},"langs":["en"]})";
    // The raw static-data answer with nothing newer: the model line only.
    if (request.endpoint == "api.php" && request.action == "getrawfiles") return "0;0\n";
    if (request.endpoint == "api.php" && request.action == "info_server") {
        nlohmann::ordered_json answer;
        // Indexing a null value creates the nested objects on the way.
        answer["user"]["info"]["uid"] = text("uid");
        answer["user"]["level"] = 1;
        return answer.dump();
    }
    // Handle sets an action only when the record is an object, so contains() is valid here even
    // though other bodies leave the value null.
    if (request.action == "requests" && request.parsed.contains("requests") && request.parsed["requests"].is_array()) {
        nlohmann::ordered_json answer;
        // Made an array up front so that an empty batch still answers with an empty "responses"
        // list.
        answer["responses"] = nlohmann::ordered_json::array();
        for (std::size_t i = 0; i < request.parsed["requests"].size(); ++i)
            answer["responses"].push_back(nlohmann::ordered_json::object());
        return answer.dump();
    }
    return "{}";
}

void GameTestServer::Handle(const std::string& target, const std::string& path, const std::string& contentType,
                            const std::string& body, int& status, std::string& answer, std::string& answerType) {
    ReceivedRequest request;
    request.endpoint = path.empty() || path[0] != '/' ? path : path.substr(1);
    if (std::size_t q = target.find('?'); q != std::string::npos) request.rawQuery = target.substr(q + 1);
    request.query = SplitQuery(request.rawQuery);
    request.contentType = contentType;
    request.body = body;
    bool isLog = request.endpoint == "gamelog.php" || request.endpoint == "crash_log.php";
    // Log uploads are gzip data without a signature, so they skip the split and the JSON fields
    // stay at their defaults.
    if (isLog) {
        request.logText = Gunzip(body);
    } else if (body.size() >= 32) {
        // The first 32 bytes are the signature and the rest is the JSON text. A shorter body
        // leaves signatureValid false and is refused below.
        request.json = body.substr(32);
        request.signatureValid = body.compare(0, 32, Md5Hex(request.json + _salt)) == 0;
        // Parsing without exceptions marks bad text as discarded; it is turned into null so that
        // later type checks simply fail.
        request.parsed = nlohmann::ordered_json::parse(request.json, nullptr, false);
        if (request.parsed.is_discarded()) request.parsed = nullptr;
        if (request.parsed.is_object() && request.parsed.contains("action") && request.parsed["action"].is_string())
            request.action = request.parsed["action"].get<std::string>();
    }

    ScriptedAnswer scripted;
    std::string identityToken;
    {
        std::lock_guard lock(_mutex);
        identityToken = _identityToken;
        // The increment happens inside the comparison, so this request is counted too: with one
        // already active, the maximum becomes at least 2.
        _maxActive = std::max(_maxActive, ++_active);
        // Taking the answer and recording the request under one lock keeps both in the same order,
        // and lets a test see a request while its answer still sleeps.
        scripted = Take(request.endpoint, request.action);
        _received.push_back(request);
    }

    if (scripted.fault == Fault::Sleep) {
        std::unique_lock lock(_mutex);
        const std::uint64_t releases = _releases;
        // The wait gives up the mutex, so other requests and the test's calls go on meanwhile.
        _wake.wait_for(lock, std::chrono::milliseconds(scripted.sleepMs),
                       [this, releases] { return _stopping || _releases != releases; });
    }

    std::string normal = scripted.body.empty() ? DefaultAnswer(request) : scripted.body;
    // A bad signature replaces even a scripted body, and the queue entry is used up all the same.
    // Faults that build their own reply below ignore this text.
    if (!isLog && !request.signatureValid) normal = R"({"error":"bad signature"})";
    // A social account is looked up only with a token its service issued.
    if (request.endpoint == "auth.php" && !identityToken.empty() && request.signatureValid) {
        const bool given = request.parsed.is_object() && request.parsed.contains("auth_token") &&
                           request.parsed["auth_token"].is_string() &&
                           request.parsed["auth_token"].get<std::string>() == identityToken;
        if (!given) normal = R"({"error":"bad auth token"})";
    }
    switch (scripted.fault) {
    case Fault::None:
    case Fault::Sleep: answer = normal; break;
    case Fault::Status500: status = 500; answer = "Internal Server Error"; answerType = "text/plain"; break;
    case Fault::Status204: status = 204; break;
    case Fault::EmptyBody: answer.clear(); break;
    case Fault::NotJson: answer = "<html>not json</html>"; answerType = "text/html"; break;
    case Fault::ErrorText: answer = nlohmann::ordered_json{{"error", scripted.errorText}}.dump(); break;
    case Fault::ErrSeq: answer = R"({"error":"Err seq"})"; break;
    case Fault::Redirect: status = 302; answer = "moved"; answerType = "text/plain"; break;
    }
    if (isLog && scripted.fault == Fault::None) answerType = "text/plain";

    // The request counts as active until its answer is built, sleep included; sending it happens
    // after this.
    std::lock_guard lock(_mutex);
    --_active;
}

} // namespace game::test
