// Serves the game's HTTP protocol on 127.0.0.1 so the game can be run against it by
// hand: prints the base address, answers every request with its default answer and
// writes one line per request received. Stops on Ctrl-C.
#include <csignal>
#include <cstdio>
#include <poll.h>

#include "GameTestServer.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
} // namespace

int main() {
    game::test::GameTestServer server;
    if (!server.Start()) {
        std::fprintf(stderr, "could not bind 127.0.0.1\n");
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("game test server at %s\n", server.BaseUrl().c_str());
    std::fflush(stdout);
    std::size_t shown = 0;
    while (!g_stop) {
        ::poll(nullptr, 0, 100);  // wakes on a signal or every 100 ms to print new requests
        auto received = server.Received();
        for (; shown < received.size(); ++shown) {
            const auto& r = received[shown];
            std::printf("%s action=%s signature=%s\n", r.endpoint.c_str(), r.action.c_str(),
                        r.signatureValid ? "ok" : "bad");
        }
        std::fflush(stdout);
    }
    server.Stop();
    return 0;
}
