#pragma once

#include <string>
#include <vector>

#include "engine/core/Assert.h"

namespace test {

/// Records failed engine checks in place of the default handler (which aborts in a
/// debug build), for the life of the object.
class AssertCapture {
public:
    AssertCapture() {
        _previous = engine::SetAssertHandler(
            [this](std::string_view message, const char*, int) { messages.emplace_back(message); });
    }
    ~AssertCapture() { engine::SetAssertHandler(std::move(_previous)); }
    AssertCapture(const AssertCapture&) = delete;
    AssertCapture& operator=(const AssertCapture&) = delete;

    std::vector<std::string> messages;

private:
    engine::AssertHandler _previous;
};

} // namespace test
