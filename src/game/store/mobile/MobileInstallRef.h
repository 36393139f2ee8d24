#pragma once

#include <string>

namespace game {

/// Where the application was installed from, kept in the register data for the running
/// process.
class MobileInstallRef {
public:
    static constexpr const char* TAG = "[MobileInstallRef] ";
    virtual ~MobileInstallRef() = default;
    virtual void Init();
    /// A non-empty referrer replaces the register data's one while a player model exists.
    void UpdateRef(const std::string& newRef);
};

/// The Android form: answers of the install referrer service.
class MobileAndroidInstallRef : public MobileInstallRef {
public:
    static constexpr const char* TAG = "[MobileAndroidInstallRef] ";
    void Init() override;
    /// A successful answer's referrer is stored; a failed one is warned about.
    void OnGetRef(bool success, const std::string& referrerOrError);
};

} // namespace game
