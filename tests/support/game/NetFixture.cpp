// The request fixture's bodies, compiled once for every test executable that uses it.
#include "game/net/NetFixture.h"

#include "support/PollUntil.h"

namespace game::test {

void NetFixture::SetUp() {
    ASSERT_TRUE(server.Start());
    manager = std::make_unique<QueryManager>(*http, network, &host);
    manager->SetServer(server.BaseUrl());
}

void NetFixture::TearDown() {
    manager.reset();
    http.reset();  // closes the keep-alive connections before the server stops
    server.Stop();
}

bool NetFixture::PollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    return game::test::PollUntil(*http, done, limit);
}

bool NetFixture::Drain() {
    return PollUntil([&] { return !manager->InProcess() && manager->QueueSize() == 0 && http->ActiveCount() == 0; });
}

std::string NetFixture::Message(const std::exception_ptr& error) { return foundation::DescribeException(error); }

} // namespace game::test
