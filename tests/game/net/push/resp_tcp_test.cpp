/*
 * Checks the push link over raw TCP, from the parser of Redis replies up to a controller that
 * talks to real sockets on the loopback address. The parser tests feed it byte strings cut at
 * chosen places. The controller tests use either a real redis-server process or a listener that
 * stays quiet, and record payloads and connection events in two vectors. Sockets run in wall time,
 * while frames come from a hand-driven pump and the ping clock is a plain number that a test
 * moves.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "foundation/reactive/FramePump.h"
#include "foundation/tcp/TcpClient.h"
#include "game/net/push/RespBulkParser.h"
#include "game/net/push/SocketController.h"
#include "support/game/LogCapture.h"

namespace game {
namespace {

// Feeds the reads in turn to one parser and returns the payloads in order. `ok` ends up true only
// if every Feed accepted its read.
std::vector<std::string> ParseAll(const std::vector<std::string>& reads, bool* ok = nullptr) {
    RespBulkParser parser;
    std::vector<std::string> out;
    parser.OnPayload = [&](const std::string& p) { out.push_back(p); };
    bool good = true;
    // Feed stands left of && so that it still runs after an earlier failure; the other way round,
    // the reads after a bad one would be skipped.
    for (const auto& r : reads) good = parser.Feed(r) && good;
    if (ok) *ok = good;
    return out;
}

TEST(RespBulkParser, GivesTheThreeBulksOfAMessageWhereverTheReadsSplit) {
    // The last bulk is 12 bytes long and has a line break inside, so a parser that looked for the
    // next break instead of counting bytes would cut it short.
    const std::string message = "*3\r\n$7\r\nmessage\r\n$4\r\nch:1\r\n$12\r\n{\"a\":\"b\r\nc\"}\r\n";
    const std::vector<std::string> expected{"message", "ch:1", "{\"a\":\"b\r\nc\"}"};
    // Both ends are included, so the first and last rounds also feed an empty read.
    for (size_t cut = 0; cut <= message.size(); ++cut) {
        EXPECT_EQ(ParseAll({message.substr(0, cut), message.substr(cut)}), expected) << "cut at " << cut;
    }
}

TEST(RespBulkParser, SkipsEmptyBulksAndDeliversPong) {
    // Just the pong bulk comes out: the array header, the empty bulk, the integer and the status
    // line yield no payload.
    EXPECT_EQ(ParseAll({"*2\r\n$4\r\npong\r\n$0\r\n\r\n:1\r\n+OK\r\n"}), std::vector<std::string>{"pong"});
}

TEST(RespBulkParser, RefusesLengthsItCannotTrust) {
    // In turn: a negative length, a letter after the digits, 13 digits, one byte more than 16 MiB
    // (16777216 + 1), and no digits at all.
    for (const std::string bad : {"$-1\r\n", "$12a\r\n", "$1234567890123\r\n", "$16777217\r\n", "$\r\n"}) {
        bool ok = true;
        auto payloads = ParseAll({bad, "$2\r\nok\r\n"}, &ok);
        EXPECT_FALSE(ok) << bad;
        EXPECT_EQ(payloads, std::vector<std::string>{"ok"}) << "parses again after a reset: " << bad;
    }
    bool ok = false;
    ParseAll({"$16777216\r\n"}, &ok);
    EXPECT_TRUE(ok) << "16 MiB is still accepted";
}

// Asks the kernel for a port by binding to port 0, the value left by the zeroed address, and reads
// the choice back with getsockname. Nothing listens there once the socket is closed, which the
// failed-connect test relies on.
int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(a);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    int port = ntohs(a.sin_port);
    close(fd);
    return port;
}

// Tests the condition before the clock, so it is evaluated at least once even with a zero limit.
// It yields between tries instead of sleeping.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

// A redis-server on a loopback port, without persistence, stopped with the test.
class RedisProcess {
public:
    static constexpr const char* BINARY = "/usr/bin/redis-server";

    ~RedisProcess() { Stop(); }

    bool Start(int port) {
        _port = port;
        // fork returns 0 in the child, which silences its output and becomes redis-server; the
        // parent goes on below with the child's pid.
        _pid = fork();
        if (_pid == 0) {
            int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            std::string p = std::to_string(port);
            execl(BINARY, BINARY, "--port", p.c_str(), "--bind", "127.0.0.1", "--save", "", "--appendonly", "no",
                  "--loglevel", "warning", static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit ends the child without running the exit handlers
            // or flushing the buffers it inherited from the test process.
            _exit(127);
        }
        if (_pid < 0) return false;
        // A running process need not be listening yet, so Start returns true only once a
        // connection succeeds. Each probe is a new client with 200 ms to connect, and the whole
        // wait has the default 10 s.
        return WaitUntil([&] {
            foundation::TcpClient probe;
            probe.StartConnect("127.0.0.1", _port);
            WaitUntil([&] { return probe.PollConnect() != foundation::TcpClient::ConnectState::Pending; },
                      std::chrono::milliseconds(200));
            return probe.State() == foundation::TcpClient::ConnectState::Connected;
        });
    }

    // May be called again, as the destructor does after an explicit stop. The guard also keeps
    // kill away from 0 and -1, which address whole groups of processes instead of one.
    void Stop() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        int status = 0;
        // waitpid both detects the exit and reaps the child, so no zombie is left and the port can
        // be used by the next Start. After 5 s SIGKILL ends it, and the blocking wait then
        // collects it.
        if (!WaitUntil([&] { return waitpid(_pid, &status, WNOHANG) == _pid; }, std::chrono::seconds(5))) {
            kill(_pid, SIGKILL);
            waitpid(_pid, &status, 0);
        }
        _pid = -1;
    }

private:
    pid_t _pid = -1;
    int _port = 0;
};

// The length counts bytes: Bulk("again") gives "$5\r\nagain\r\n".
std::string Bulk(const std::string& s) { return "$" + std::to_string(s.size()) + "\r\n" + s + "\r\n"; }
std::string Publish(const std::string& channel, const std::string& text) {
    return "*3\r\n" + Bulk("PUBLISH") + Bulk(channel) + Bulk(text);
}

struct TcpFixture : ::testing::Test {
    foundation::FramePump pump;
    std::int64_t now = 1'700'000'000;
    LogCapture logs;
    std::vector<std::string> payloads;
    std::vector<std::string> events;

    // The handlers and the clock capture the fixture, so the controller must not outlive it; the
    // tests hold it in a local variable.
    std::unique_ptr<SocketController> Make(int port, int pingInterval) {
        auto c = std::make_unique<SocketController>(UserSocketSettings{"db0", "127.0.0.1", port}, pingInterval,
                                                    [this] { return now; }, pump);
        c->OnDataBytesReceive.Add([this](const std::string& p) { payloads.push_back(p); });
        c->OnConnect.Add([this](AbstractSocketController*) { events.push_back("connect"); });
        c->OnDisconnect.Add([this](AbstractSocketController*, const std::string& m) { events.push_back("disconnect " + m); });
        return c;
    }
    // Half-second frames until `done` or 10 s of wall time.
    bool PumpUntil(const std::function<bool()>& done) {
        return WaitUntil([&] {
            // Each poll advances the pump by half a second, however little wall time has passed.
            // `now` stays where the test put it, so pumping alone does not make a ping due.
            pump.Tick(0.5, 0.5);
            return done();
        });
    }
    // Compares just the end of the list, so a test need not know what arrived earlier.
    bool Received(const std::vector<std::string>& tail) {
        return payloads.size() >= tail.size() &&
               std::equal(tail.begin(), tail.end(), payloads.end() - static_cast<long>(tail.size()));
    }
};

TEST_F(TcpFixture, SubscribesReceivesPingsAndComesBackAfterARedisRestart) {
    if (access(RedisProcess::BINARY, X_OK) != 0) GTEST_SKIP() << "redis-server is not installed";
    int port = FreePort();
    RedisProcess redis;
    ASSERT_TRUE(redis.Start(port));
    auto controller = Make(port, 60);
    controller->Subscribe("ch:1:frndinfo", "main");
    // Redis also sends a subscription count, but as an integer, which the parser does not deliver;
    // hence two payloads here.
    ASSERT_TRUE(PumpUntil([&] { return Received({"subscribe", "ch:1:frndinfo"}); }));
    EXPECT_EQ(events, std::vector<std::string>{"connect"});

    foundation::TcpClient publisher;
    ASSERT_TRUE(publisher.StartConnect("127.0.0.1", port));
    ASSERT_TRUE(WaitUntil([&] { return publisher.PollConnect() == foundation::TcpClient::ConnectState::Connected; }));
    ASSERT_TRUE(publisher.Write(Publish("ch:1:frndinfo", "{\"x\":1}")));
    ASSERT_TRUE(PumpUntil([&] { return Received({"message", "ch:1:frndinfo", "{\"x\":1}"}); }));

    // One second past the 60 s interval makes the ping due.
    now += 61;
    ASSERT_TRUE(PumpUntil([&] { return controller->WaitingForPong(); }));
    ASSERT_TRUE(PumpUntil([&] { return !controller->WaitingForPong(); })) << "redis answers the ping";
    EXPECT_EQ(payloads.end()[-1], "pong");

    redis.Stop();
    ASSERT_TRUE(PumpUntil([&] { return events.size() >= 2; }));
    EXPECT_EQ(events[1], "disconnect !IsConnected");
    ASSERT_TRUE(redis.Start(port));
    ASSERT_TRUE(PumpUntil([&] { return events.size() >= 3 && events.back() == "connect"; }));
    ASSERT_TRUE(PumpUntil([&] { return Received({"subscribe", "ch:1:frndinfo"}); }));
    // The publisher's link went down with the old server process, so it is closed before it
    // connects to the new one.
    publisher.Close();
    ASSERT_TRUE(publisher.StartConnect("127.0.0.1", port));
    ASSERT_TRUE(WaitUntil([&] { return publisher.PollConnect() == foundation::TcpClient::ConnectState::Connected; }));
    ASSERT_TRUE(publisher.Write(Publish("ch:1:frndinfo", "again")));
    ASSERT_TRUE(PumpUntil([&] { return Received({"message", "ch:1:frndinfo", "again"}); }));
    controller->Disconnect();
    EXPECT_EQ(events.back(), "disconnect End Connection");
}

// A peer that takes the connection and never says anything.
struct SilentPeer {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    SilentPeer() {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(a);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        // The kernel completes handshakes for a listening socket by itself, so a client connects
        // although accept has not been called.
        listen(fd, 4);
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~SilentPeer() { close(fd); }
};

TEST_F(TcpFixture, DropsALinkThatStaysSilentAfterAPing) {
    SilentPeer peer;
    auto controller = Make(peer.port, 30);
    controller->Subscribe("a", "p");
    ASSERT_TRUE(PumpUntil([&] { return events.size() == 1; }));
    pump.Tick(0.5, 0.5);
    EXPECT_FALSE(controller->WaitingForPong());
    // The first 31 s pass the 30 s interval and send a ping. The second 31 s pass with no answer,
    // and the next frame drops the link.
    now += 31;
    pump.Tick(0.5, 0.5);
    EXPECT_TRUE(controller->WaitingForPong());
    now += 31;
    pump.Tick(0.5, 0.5);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[1], "disconnect On waitingForPong");
    ASSERT_TRUE(PumpUntil([&] { return events.size() >= 3; }));
    EXPECT_EQ(events[2], "connect") << "reconnects at once";
}

TEST_F(TcpFixture, DropsAndReconnectsOnABadBulkLength) {
    SilentPeer peer;
    auto controller = Make(peer.port, 60);
    controller->Subscribe("a", "p");
    ASSERT_TRUE(PumpUntil([&] { return events.size() == 1; }));
    // Takes the connection the kernel has already queued, to get a descriptor that can send bytes
    // to the controller.
    int conn = accept(peer.fd, nullptr, nullptr);
    ASSERT_GE(conn, 0);
    // The message bulk is complete and is still delivered; the length "1x" after it is what breaks
    // the link.
    const std::string bytes = "*3\r\n$7\r\nmessage\r\n$1x\r\n";
    ASSERT_EQ(write(conn, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ASSERT_TRUE(WaitUntil([&] {
        pump.Tick(0.0, 0.0);
        pump.Tick(0.5, 0.5);
        return events.size() >= 2;
    }));
    EXPECT_EQ(events[1], "disconnect Bad length");
    EXPECT_EQ(payloads, std::vector<std::string>{"message"});
    close(conn);
    ASSERT_TRUE(PumpUntil([&] { return events.size() >= 3; }));
    EXPECT_EQ(events[2], "connect");
}

TEST_F(TcpFixture, NeverPingsWithANegativeInterval) {
    SilentPeer peer;
    auto controller = Make(peer.port, -1);
    controller->Subscribe("a", "p");
    ASSERT_TRUE(PumpUntil([&] { return events.size() == 1; }));
    // 10,000 seconds pass on the ping clock, far beyond the intervals the other tests use.
    for (int i = 0; i < 10; ++i) {
        now += 1000;
        pump.Tick(0.5, 0.5);
    }
    EXPECT_FALSE(controller->WaitingForPong());
    EXPECT_EQ(events, std::vector<std::string>{"connect"});
}

TEST_F(TcpFixture, ReportsAFailedConnectWithoutRetrying) {
    auto controller = Make(FreePort(), 60);
    controller->Subscribe("a", "p");
    ASSERT_TRUE(PumpUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<std::string>{"disconnect OnFail"});
    for (int i = 0; i < 20; ++i) pump.Tick(1.0, 1.0);
    EXPECT_EQ(events.size(), 1u);
    // The answer concerns the subscription, not the link: the channel stays listed although the
    // connect failed.
    EXPECT_TRUE(controller->IsConnectedToChannel("a", "p"));
}

} // namespace
} // namespace game
