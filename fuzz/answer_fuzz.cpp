// Answer bodies of the game server read into the answer records the way the request
// manager reads them, then handed to their after-read step.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "game/net/BaseApiResponse.h"
#include "game/net/operations/GetServerOperation.h"
#include "game/net/operations/RegisterOperation.h"
#include "game/net/operations/SocialAccountOperations.h"

namespace {

template <class T>
void ReadAnswer(const std::string& body) {
    auto response = std::make_shared<T>();
    if (!response->ReadJson(body)) return;
    response->OnParsed(body);
    (void)response->ToJson();
    (void)response->ToJson(foundation::fields::WriteOptions{.forLog = true});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::QuietLogs(), true);
    (void)quiet;
    const std::string body(fuzz::Text(data, size));
    ReadAnswer<game::BaseApiResponse>(body);
    ReadAnswer<game::GetServerResponse>(body);
    ReadAnswer<game::RegisterResponse>(body);
    ReadAnswer<game::GetProfileResponse>(body);
    ReadAnswer<game::GetSNUserInfoResponse>(body);
    return 0;
}
