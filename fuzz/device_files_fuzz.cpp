// The device's profile files as a start finds them: the input holds, apart by NUL bytes,
// "user_data", "user_data_back", "user_data_last_session", the action log "logs", its
// journal and "seq". A start must read them without a fault; an action logged then must
// take a number past the log's, and the next start must read the log with it, once.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/services/FilesHeadless.h"
#include "engine/services/PrefsHeadless.h"
#include "engine/services/SecretStoreHeadless.h"
#include "foundation/http/HttpClientCurl.h"
#include "foundation/tween/TweenEngine.h"
#include "game/net/GameNetwork.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/services/MobileServiceProvider.h"
#include "game/services/handlers/ProfileHandlers.h"

namespace {

struct Device {
    explicit Device(const std::string& path)
        : files(engine::FilesDef{.persistentDataPath = path, .temporaryPath = {}, .resourcesPath = {}}) {
        game::LocalServiceProvider::Stores stores;
        stores.files = &files;
        stores.prefs = &prefs;
        stores.secrets = &secrets;
        stores.serverLog = [](const std::string&, const std::string&) {};
        stores.registerHandlers = [](game::LocalServiceProvider& local) { game::RegisterProfileHandlers(local); };
        provider = std::make_unique<game::MobileServiceProvider>(
            stores, game::MobileServiceProvider::Transport{&http, &network, nullptr});
        provider->Init(false);
    }
    engine::FilesHeadless files;
    engine::PrefsHeadless prefs;
    engine::SecretStoreHeadless secrets{nullptr, ""};
    foundation::HttpClientCurl http;
    game::GameNetwork network;
    std::unique_ptr<game::MobileServiceProvider> provider;
};

std::int64_t SeqOf(const foundation::fields::Json& entry) {
    // find, not a const operator[], which is undefined for a missing key
    if (!entry.is_object()) return 0;
    const auto req = entry.find("req");
    if (req == entry.end() || !req->is_object()) return 0;
    const auto seq = req->find("seq");
    return seq != req->end() && seq->is_number_integer() ? seq->get<std::int64_t>() : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::QuietLogs(), true);
    (void)quiet;
    const std::filesystem::path dir = fuzz::TempDir() / "device_files";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    static const char* const names[] = {"user_data.json", "user_data_back.json", "user_data_last_session.json",
                                        "logs.json", "logs.json.journal", "seq.json"};
    std::string_view rest = fuzz::Text(data, size);
    for (const char* name : names) {
        const std::size_t end = rest.find('\0');
        const std::string_view part = rest.substr(0, end);
        if (!part.empty()) {
            std::ofstream out(dir / name, std::ios::binary);
            out << part;
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }

    std::size_t count = 0;
    bool exhausted = false;  // the numbers ran out: the last one is given again
    {
        Device device(dir.string());
        std::int64_t highest = 0;
        for (const auto& entry : device.provider->Logs()) highest = std::max(highest, SeqOf(entry));
        count = device.provider->LogCount();
        auto sett = std::make_shared<game::SettingsSetOperation>(std::map<std::string, foundation::fields::Json>{{"k", 1}});
        device.provider->RequestAny(sett, true);
        const std::int64_t seq = sett->Request()->Sequence;
        exhausted = seq == INT32_MAX;
        if (seq <= highest && !exhausted) fuzz::Fault();
        device.provider->LocalLateUpdate();
        if (device.provider->LogCount() != count + 1) fuzz::Fault();
    }
    {
        Device again(dir.string());
        if (again.provider->LogCount() != count + 1 && !exhausted) fuzz::Fault();
    }
    // The login chains' retry timers, never stepped here.
    foundation::TweenEngine::Default().Reset();
    return 0;
}
