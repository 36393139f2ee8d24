// A player profile ("user" of an answer, or the profile file on the device) through the
// field reader; a profile that was read must write and read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "foundation/fields/Json.h"
#include "game/net/records/ServerUser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::QuietLogs(), true);
    (void)quiet;
    game::ServerUser user;
    if (!foundation::fields::Read(fuzz::Text(data, size), user)) return 0;
    const std::string written = foundation::fields::Dump(user);
    (void)foundation::fields::Dump(user, foundation::fields::WriteOptions{.forLog = true});
    game::ServerUser back;
    if (!foundation::fields::Read(written, back)) fuzz::Fault();
    return 0;
}
