// Serves the game's HTTP protocol on 127.0.0.1 so the game can be run against it by
// hand or from a script: prints the base address, answers every request with its
// default answer and writes one line per request received (with the sequence numbers
// of an uploaded action log). Stops on Ctrl-C or SIGTERM.
//   game_test_server_app [--default ACTION JSON]...
#include <csignal>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <string>

#include "GameTestServer.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

// "1,2,3" for the entries of a "fllogs2" batch.
std::string Seqs(const game::test::ReceivedRequest& r) {
    std::string out;
    if (!r.parsed.is_object() || !r.parsed.contains("logs") || !r.parsed["logs"].is_array()) return out;
    for (const auto& entry : r.parsed["logs"]) {
        if (!out.empty()) out += ',';
        const auto* req = entry.is_object() && entry.contains("req") ? &entry["req"] : nullptr;
        out += req && req->is_object() && req->contains("seq") ? (*req)["seq"].dump() : std::string("?");
    }
    return out;
}
} // namespace

int main(int argc, char** argv) {
    game::test::GameTestServer server;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--default") == 0 && i + 2 < argc) {
            // The answer is sent as given: a script may give any text.
            server.SetDefault("api.php", argv[i + 1], game::test::ScriptedAnswer::Json(argv[i + 2]));
            i += 2;
        } else {
            std::fprintf(stderr, "usage: game_test_server_app [--default ACTION JSON]...\n");
            return 2;
        }
    }
    if (!server.Start()) {
        std::fprintf(stderr, "could not bind 127.0.0.1\n");
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("game test server at %s\n", server.BaseUrl().c_str());
    std::fflush(stdout);
    std::size_t shown = 0;
    auto print = [&] {
        auto received = server.Received();
        for (; shown < received.size(); ++shown) {
            const auto& r = received[shown];
            std::printf("%s action=%s signature=%s", r.endpoint.c_str(), r.action.c_str(),
                        r.signatureValid ? "ok" : "bad");
            if (r.action == "fllogs2") std::printf(" seqs=%s", Seqs(r).c_str());
            std::printf("\n");
        }
        std::fflush(stdout);
    };
    while (!g_stop) {
        ::poll(nullptr, 0, 100);  // wakes on a signal or every 100 ms to print new requests
        print();
    }
    server.Stop();
    print();  // what came since the last round
    return 0;
}
