// The records fixture's bodies, compiled once for every test executable that uses it.
#include "game/net/records/RecordsFixture.h"

#include "foundation/log/LogSink.h"

namespace game::test {

// Gives the records a controllable environment and collects logged errors. The fake answers from
// plain fields, with `now` in seconds, so 5 reads as 5000 milliseconds. SetUp installs the
// environment and the log callback, and TearDown removes both, as each points into the fixture.
double RecordsEnvironmentFake::NowMilliseconds() const { return static_cast<double>(now) * 1000.0; }

std::optional<TimeItemLink> RecordsEnvironmentFake::TimeItemOf(std::int32_t itemId) const {
    auto it = links.find(itemId);
    if (it == links.end()) return std::nullopt;
    return it->second;
}

bool RecordsEnvironmentFake::IsTimeItem(std::int32_t itemId) const {
    for (std::int32_t id : timeItems)
        if (id == itemId) return true;
    return false;
}

ServerItems* RecordsEnvironmentFake::ChangeItems() const {
    // The method is const but its callers may write to the items, hence the cast; without
    // `withChanges` the answer is null.
    return withChanges ? const_cast<ServerItems*>(&changes) : nullptr;
}

void RecordsTest::SetUp() {
    RecordsEnvironment::Set(&env);
    foundation::LogSink::SetCallback([this](foundation::LogLevel level, std::string_view text) {
        if (level >= foundation::LogLevel::Error) errors.emplace_back(text);
    });
}

void RecordsTest::TearDown() {
    foundation::LogSink::SetCallback({});
    RecordsEnvironment::Set(nullptr);
}

} // namespace game::test
