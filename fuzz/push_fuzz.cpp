// A text pushed on the websocket channel, as the user's push side receives it; a record
// it accepts is applied like an answer, with the profile's channel list read from it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "foundation/reactive/FramePump.h"
#include "game/net/BaseApiResponse.h"
#include "game/net/push/UserSocketChannels.h"
#include "game/net/push/UserSockets.h"

namespace {

struct Host final : game::IUserSocketsHost {
    game::UserSocketChannels channels{"u1"};

    void UpdateServerData(const game::BaseApiResponse& response) override {
        (void)response.ToJson(foundation::fields::WriteOptions{.forLog = true});
        if (!response.User) return;
        const foundation::fields::Json user = foundation::fields::ToJson(*response.User);
        auto it = user.find("channels");
        channels.Update(it == user.end() ? nullptr : &*it);
    }
    void OnHaveInternet() override {}
    void OnNoInternet() override {}
    void LogSocketConnect() override {}
    void LogSocketDisconnect(int) override {}
    void GetServerUserInfo() override {}
    std::int64_t Now() const override { return 1'700'000'000; }
};

// No socket is ever opened: nothing subscribes.
std::unique_ptr<foundation::IWebSocket> NoSocket(const std::string&) { return nullptr; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::QuietLogs(), true);
    (void)quiet;
    foundation::FramePump pump;
    Host host;
    game::UserSockets sockets(host, pump, &NoSocket);
    sockets.OnDataStringReceive(std::string(fuzz::Text(data, size)));
    sockets.Dispose();
    return 0;
}
