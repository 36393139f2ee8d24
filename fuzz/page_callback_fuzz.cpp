// Page messages read by the game's callback entry and handed to the VK adapter's page
// callbacks: its numbered API calls, single-slot requests and advert queues.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "foundation/promise/Promise.h"
#include "game/platform/adapters/VKSocialAdapter.h"
#include "game/platform/web/ExternalInterface.h"
#include "game/platform/web/SocialActions.h"

namespace {

class SilentPage final : public game::web::IPageBridge {
public:
    void Call(const std::string&, const foundation::fields::Json&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::QuietLogs(), foundation::SetUnhandledRejectionHook([](const std::exception_ptr&, const std::string&) {}), true);
    (void)quiet;
    static SilentPage page;
    game::web::ExternalInterface::Install(&page);
    using Json = foundation::fields::Json;
    game::SocialAdapterParams params;
    params.AddIframeVars(Json{{"viewer_id", "1"}, {"default_photo_50", "d"}});
    auto adapter = std::make_unique<game::VKSocialAdapter>(params);
    // Calls and requests for the messages to settle.
    auto friends = adapter->GetFriends(1);
    auto profile = adapter->GetProfile();
    auto api = adapter->Api("x", Json::object());
    auto payment = adapter->Request(game::Payment("n", "d", "1", 1.f, Json::object()));
    auto prepare = adapter->Request(game::Advertising(game::Advertising::PREPARE, Json::object()));
    auto show = adapter->Request(game::Advertising(game::Advertising::SHOW, Json::object()));
    auto preroll = adapter->Request(game::AdvertisingPreroll(Json::object()));
    const std::string text(fuzz::Text(data, size));
    // Several messages a run, one a line.
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        game::web::ExternalInterface::Callback(text.substr(start, end - start));
        start = end + 1;
    }
    adapter.reset();
    game::web::ExternalInterface::Callback(text);
    return 0;
}
