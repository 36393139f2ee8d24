#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/fields/Json.h"
#include "game/platform/web/ExternalInterface.h"

namespace game::test {

/// A hosting page that records the game's calls and answers them through the game's
/// callback entry, at once or from inside the call. Installed while it lives.
class RecordingPage final : public web::IPageBridge {
public:
    using Json = foundation::fields::Json;
    struct Call_t {
        std::string function;
        Json args;
    };

    RecordingPage() { web::ExternalInterface::Install(this); }
    ~RecordingPage() override { web::ExternalInterface::Install(nullptr); }
    RecordingPage(const RecordingPage&) = delete;
    RecordingPage& operator=(const RecordingPage&) = delete;

    void Call(const std::string& function, const Json& args) override {
        calls.push_back({function, args});
        auto it = answers.find(function);
        if (it != answers.end()) it->second(args);
    }

    /// The page calls the game back with {"name", "data"} (and "needResponse" when asked).
    static bool Send(const std::string& name, const Json& data, bool needResponse = false) {
        Json message = {{"name", name}, {"data", data}};
        if (needResponse) message["needResponse"] = true;
        return web::ExternalInterface::Callback(message.dump());
    }

    std::vector<Call_t> CallsOf(const std::string& function) const {
        std::vector<Call_t> found;
        for (const Call_t& c : calls)
            if (c.function == function) found.push_back(c);
        return found;
    }
    std::size_t Count(const std::string& function) const { return CallsOf(function).size(); }
    /// The arguments of the last call of `function`; null when never called.
    Json LastArgs(const std::string& function) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->function == function) return it->args;
        return nullptr;
    }

    std::vector<Call_t> calls;
    /// Runs when the game calls the function, inside the call.
    std::map<std::string, std::function<void(const Json& args)>> answers;
};

} // namespace game::test
