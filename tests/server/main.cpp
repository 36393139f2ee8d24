// Serves the game's HTTP protocol on 127.0.0.1 so the game can be run against it by
// hand or from a script: prints the base address, answers every request with its
// default answer and writes one line per request received (with the sequence numbers
// of an uploaded action log). With --push-port it also runs the push peer. Stops on
// Ctrl-C or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GameTestServer.h"
#include "WebSocketTestServer.h"

namespace {
// volatile sig_atomic_t is a type that a signal handler may write portably; the main loop tests it
// once per round.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: game_test_server_app [--port N] [--hang] [--push-port N --push-ca FILE [--publish FILE]]\n"
                 "                            [--default ACTION JSON]...\n"
                 "  --hang                accept every request and answer none (until stopped)\n"
                 "  --port N              serve on port N of 127.0.0.1 (default: a free port), so a\n"
                 "                        restarted server keeps its address\n"
                 "  --default ACTION JSON answer every API request of ACTION (\"server\", \"info_server\",\n"
                 "                        ...) with JSON; ACTION ending in .php names an endpoint instead\n"
                 "                        (\"get_profile.php\")\n"
                 "  --push-port N         also run the websocket push peer (wss://, a certificate made\n"
                 "                        at start) on port N (0: a free one); the \"server\" answer then\n"
                 "                        names it in \"wss\" unless the given one does\n"
                 "  --push-ca FILE        write the peer's certificate to FILE, for SSL_CERT_FILE\n"
                 "  --publish FILE        publish the content of FILE whenever it appears, then remove it\n"
                 "It prints its address (\"game test server at http://127.0.0.1:PORT/\") and one line per\n"
                 "request, push connection and published message.\n");
}

// Accepts a whole decimal number from 0 to 65535 and leaves port unchanged otherwise. "8080"
// passes; "80x" fails because end stops at the x, an empty text fails the first test, and 70000 is
// out of range. The option chain in main calls this inside its conditions, so a bad number ends up
// as a bad option.
bool ParsePort(const char* text, int& port) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < 0 || value > 65535) return false;
    port = static_cast<int>(value);
    return true;
}

// "1,2,3" for the entries of a "fllogs2" batch.
std::string Seqs(const game::test::ReceivedRequest& r) {
    std::string out;
    if (!r.parsed.is_object() || !r.parsed.contains("logs") || !r.parsed["logs"].is_array()) return out;
    for (const auto& entry : r.parsed["logs"]) {
        if (!out.empty()) out += ',';
        // req is looked up only after contains, since operator[] on a const object needs an
        // existing key.
        const auto* req = entry.is_object() && entry.contains("req") ? &entry["req"] : nullptr;
        // An entry without a sequence number still takes its place: entries with 1, none and 3
        // give "1,?,3".
        out += req && req->is_object() && req->contains("seq") ? (*req)["seq"].dump() : std::string("?");
    }
    return out;
}
} // namespace

// Reads the options, starts the push peer if asked, then the HTTP server, and works in rounds
// until a signal arrives. Returns 0 after the help text or a normal stop, 1 when a server cannot
// start or the certificate file cannot be written, and 2 for a bad option.
int main(int argc, char** argv) {
    game::test::GameTestServer server;
    int port = 0;
    // -1 means no push peer, because 0 already stands for a free port.
    int pushPort = -1;
    std::string pushCa;
    std::string publishFile;
    // Held back until the push peer runs, because the peer's port may have to be added to it.
    std::string serverAnswer;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            return 0;
        } else if (arg == "--default" && i + 2 < argc) {
            const std::string action = argv[i + 1];
            // The answer is sent as given: a script may give any text.
            if (action.size() > 4 && action.compare(action.size() - 4, 4, ".php") == 0) {
                server.SetDefault(action, "", game::test::ScriptedAnswer::Json(argv[i + 2]));
            } else if (action == "server") {
                serverAnswer = argv[i + 2];
            } else {
                server.SetDefault("api.php", action, game::test::ScriptedAnswer::Json(argv[i + 2]));
            }
            i += 2;
        } else if (arg == "--hang") {
            // Accepts every request and answers none until it stops.
            for (const char* endpoint : {"reg_guest.php", "get_profile.php", "api.php", "gamelog.php", "crash_log.php"})
                server.SetDefault(endpoint, "", game::test::ScriptedAnswer::Sleep(24 * 3600 * 1000));
        } else if (arg == "--port" && hasValue && ParsePort(argv[i + 1], port)) {
            ++i;
        } else if (arg == "--push-port" && hasValue && ParsePort(argv[i + 1], pushPort)) {
            ++i;
        } else if (arg == "--push-ca" && hasValue) {
            pushCa = argv[++i];
        } else if (arg == "--publish" && hasValue) {
            publishFile = argv[++i];
        } else {
            // Also reached when a known option lacks a value or has an unusable port, as its
            // condition above is then false.
            std::fprintf(stderr, "game_test_server_app: bad option '%s'%s\n", arg.c_str(),
                         arg.rfind("--", 0) == 0 && !hasValue ? " (needs a value)" : "");
            PrintUsage(stderr);
            return 2;
        }
    }
    game::test::WebSocketTestServer push;
    if (pushPort >= 0) {
        // Started before the HTTP server so that the real port is known when the "server" answer
        // is composed, even if 0 was asked for.
        if (!push.StartTls(pushPort)) {
            std::fprintf(stderr, "could not start the push peer on 127.0.0.1:%d\n", pushPort);
            return 1;
        }
        if (!pushCa.empty()) {
            std::ofstream out(pushCa, std::ios::binary | std::ios::trunc);
            out << push.CertificatePem();
            // A failed open is caught here as well, since the stream then stays failed through the
            // write.
            if (!out) {
                std::fprintf(stderr, "could not write %s\n", pushCa.c_str());
                return 1;
            }
        }
        // The backend answer names the peer unless the script's does.
        nlohmann::json answer = nlohmann::json::parse(serverAnswer.empty() ? "{}" : serverAnswer, nullptr, false);
        // The parse runs without exceptions: text that is not JSON gives a discarded value, for
        // which is_object() is false, and the text is then sent as given. With no text given and
        // the peer on port 5000, "{}" gains a "wss" object whose port is 5000.
        if (answer.is_object() && !answer.contains("wss"))
            answer["wss"] = {{"host", "127.0.0.1"}, {"port", push.Port()}, {"vhost", "game"}};
        if (answer.is_object()) serverAnswer = answer.dump();
    }
    if (!serverAnswer.empty()) server.SetDefault("api.php", "server", game::test::ScriptedAnswer::Json(serverAnswer));
    if (!server.Start(port)) {
        std::fprintf(stderr, "could not bind 127.0.0.1:%d\n", port);
        return 1;
    }
    // Installed before the address is printed: a script that waits for that line can then stop the
    // program in the orderly way below.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("game test server at %s\n", server.BaseUrl().c_str());
    if (pushPort >= 0) std::printf("push peer at wss://127.0.0.1:%d/\n", push.Port());
    // Output to a pipe is usually buffered in blocks, so without the flush a waiting script would
    // not see the address.
    std::fflush(stdout);
    std::size_t shown = 0;
    std::size_t shownPush = 0;
    // shown and shownPush live outside the lambda, so a round prints just the entries added since
    // the last one. With 3 shown and 5 received, it prints indexes 3 and 4.
    auto print = [&] {
        auto received = server.Received();
        for (; shown < received.size(); ++shown) {
            const auto& r = received[shown];
            std::printf("%s action=%s signature=%s", r.endpoint.c_str(), r.action.c_str(),
                        r.signatureValid ? "ok" : "bad");
            if (r.action == "fllogs2") std::printf(" seqs=%s", Seqs(r).c_str());
            std::printf("\n");
        }
        const auto connections = push.Connections();
        const auto resumes = push.ResumePoints();
        // The two lists are fetched by separate calls and may differ in length when a connection
        // arrives in between; an entry is printed once both have it.
        for (; shownPush < connections.size() && shownPush < resumes.size(); ++shownPush) {
            std::printf("push connection %s last-event-id %s\n", connections[shownPush].c_str(),
                        resumes[shownPush].empty() ? "-" : resumes[shownPush].c_str());
        }
        std::fflush(stdout);
    };
    auto publish = [&] {
        if (publishFile.empty() || !std::filesystem::exists(publishFile)) return;
        std::ifstream in(publishFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        std::error_code ec;
        // Removed before publishing, so that the next round does not find the same message again;
        // the error code overload reports a failed removal without throwing.
        std::filesystem::remove(publishFile, ec);
        const std::string id = push.Publish(text.str());
        std::printf("published %s\n", id.c_str());
        std::fflush(stdout);
    };
    while (!g_stop) {
        ::poll(nullptr, 0, 100);  // wakes on a signal or every 100 ms to print new requests
        publish();
        print();
    }
    server.Stop();
    push.Stop();
    print();  // what came since the last round
    return 0;
}
