#pragma once

#include <optional>
#include <string>

#include "foundation/fields/RecordDecl.h"
#include "foundation/reactive/Observable.h"
#include "foundation/reactive/Subject.h"

namespace engine {
class Files;
class Prefs;
class SecretStore;
}

namespace game {

class UserData;

/// The register file: who the player is towards the server. The keys are read from it
/// when an old file still holds them, but never written to it again.
struct RegisterDataFile {
    std::string Uid;            ///< "uid"
    std::string AuthKey;        ///< "auth_key"
    std::string MobileUid;      ///< "muid"
    std::string MobileAuthKey;  ///< "mauth_key"

    static void Describe(auto& d) {
        d.Field("uid", &RegisterDataFile::Uid).OmitDefault();
        d.Field("auth_key", &RegisterDataFile::AuthKey).OmitDefault().Secret();
        d.Field("muid", &RegisterDataFile::MobileUid).OmitDefault();
        d.Field("mauth_key", &RegisterDataFile::MobileAuthKey).OmitDefault().Secret();
    }
};
FIELDS_RECORD(RegisterDataFile);

/// The device stores the register data lives in; any left null is taken from the
/// running engine.
struct RegisterStores {
    engine::Prefs* Prefs = nullptr;
    engine::SecretStore* Secrets = nullptr;
    engine::Files* Files = nullptr;
};

/// The player's identities: the game uid with its auth key and the device account. The
/// uids live in the register file and the preferences; the two keys only in the
/// protected secret store (plain copies left by older builds are moved there once).
/// Main thread only.
class UserRegisterData {
public:
    static constexpr const char* UID_KEY = "uid";
    static constexpr const char* AUTH_KEY_KEY = "auth_key";
    static constexpr const char* MOBILE_UID_KEY = "muid";
    static constexpr const char* MOBILE_AUTH_KEY_KEY = "mauth_key";
    static constexpr const char* REGISTER_DATA_FILE = "register_data";
    static constexpr const char* LocaleKey = "locale";
    static constexpr const char* GDPR_KEY = "gdpr";

    /// `user` may be null (a model without an owner); `uid` is set for other players.
    UserRegisterData(UserData* user, std::optional<std::string> uid, RegisterStores stores = {});

    /// Loads the identities and tells `OnChangeUid` when a valid uid is known.
    void InitCurrent();

    std::optional<std::string> Uid() const;
    std::optional<std::string> AuthKey() const;
    std::optional<std::string> MobileUid() const;
    std::optional<std::string> MobileAuthKey() const;
    bool HasValidUid() const;
    const std::optional<RegisterDataFile>& DataFile() const { return _dataFile; }

    void LoadUidAndAuthKey();
    void LoadRegisterFile();
    /// Uids to the file, keys to the secret store; false when something was not written.
    bool SaveRegisterFile();

    void ChangeUid(const std::string& uid, const std::string& authKey);
    void Register(const std::string& muid, const std::string& mauthKey, std::optional<bool> needShowGDPR);

    bool IsGDPRConfirmed() const;
    void SetIsGDPRConfirmed(bool value);
    std::optional<bool> NeedShowGDPR() const { return _needShowGDPR; }

    const std::string& AttributionId() const { return _attributionId; }
    void SetAttributionId(const std::string& id);
    const std::string& AdvertisingId() const { return _advertisingId; }
    void SetAdvertisingId(const std::string& id);
    const std::string& PushToken() const { return _pushToken; }
    void SetPushToken(const std::string& token);
    const std::string& InstallRef() const { return _installRef; }
    void SetInstallRef(const std::string& value) { _installRef = value; }

    static void SaveLocale(const std::string& locale);
    static std::optional<std::string> GetLocale();

    /// The new uid; raised after the file, the preferences and the store hold it.
    foundation::Observable<std::string> OnChangeUid() const { return _onChangeUid.AsObservable(); }
    UserData* User() const { return _user; }

    /// The register file's full path.
    std::string FilePath() const;

private:
    engine::Prefs* Prefs() const;
    engine::SecretStore* Secrets() const;
    engine::Files* Files() const;
    /// Moves a plain key into the store; the plain copy goes only once the store holds it.
    bool StoreSecret(const char* key, const std::string& value);

    UserData* _user;
    std::optional<std::string> _uid;
    RegisterStores _stores;
    std::optional<RegisterDataFile> _dataFile;
    std::optional<bool> _needShowGDPR;
    std::string _attributionId;
    std::string _advertisingId;
    std::string _pushToken;
    std::string _installRef;
    bool _fileHeldKeys = false;
    foundation::Subject<std::string> _onChangeUid;
};

} // namespace game
