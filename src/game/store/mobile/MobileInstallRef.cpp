/*
 * Passes a non-empty install referrer into the current player's register data; on Android it comes
 * from a successful referrer answer, while a failed one ends as a warning.
 */
#include "game/store/mobile/MobileInstallRef.h"

#include "game/core/logging/GameLogger.h"
#include "game/player/UserData.h"
#include "game/player/UserRegisterData.h"

namespace game {

void MobileInstallRef::Init() { GameLogger::info(std::string(TAG) + "init"); }

void MobileInstallRef::UpdateRef(const std::string& newRef) {
    GameLogger::debug(std::string(TAG) + "Received Install Ref: " + newRef);
    if (newRef.empty()) return;
    UserData* user = UserData::Current();
    // Without a player or register data the referrer is dropped, not queued, so the caller has to
    // deliver it again later.
    if (!user || !user->RegisterData()) return;
    UserRegisterData& data = *user->RegisterData();
    if (data.InstallRef() != newRef) data.SetInstallRef(newRef);
}

void MobileAndroidInstallRef::Init() { GameLogger::info(std::string(TAG) + "init"); }

void MobileAndroidInstallRef::OnGetRef(bool success, const std::string& referrerOrError) {
    if (success) UpdateRef(referrerOrError);
    else GameLogger::warning(std::string(TAG) + "got error: " + referrerOrError);
}

} // namespace game
