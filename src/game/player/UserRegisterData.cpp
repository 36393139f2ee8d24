/*
 * Keeps the player's ids and keys across runs and passes device ids on to the server. Loading
 * merges the register file, the protected store and the preferences into `_dataFile`, which the
 * accessors read. `ChangeUid` and `Register` change that copy first and then call
 * `SaveRegisterFile`, which moves the keys to the protected store and writes the rest to the file.
 * `InitCurrent` has to run before the saved values can be read. Attribution, advertising and push
 * ids take another way, as queued user name requests.
 */
#include "game/player/UserRegisterData.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/services/Files.h"
#include "engine/services/Prefs.h"
#include "engine/services/SecretStore.h"
#include "foundation/fields/Json.h"
#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/data/localization/GameLocalization.h"
#include "game/net/operations/UserAccountOperations.h"
#include "game/player/UserData.h"

namespace game {

namespace {

engine::Engine* CurrentEngine() { return engine::Engine::Current(); }

// Without a service provider the request is dropped, not kept for later.
void QueueUserName(std::shared_ptr<UserNameRequest> request) {
    IServiceProvider* provider = Game::ServiceProvider();
    if (!provider) return;
    provider->MultiRequest(std::make_shared<UserNameOperation>(std::move(request)));
}

} // namespace

UserRegisterData::UserRegisterData(UserData* user, std::optional<std::string> uid, RegisterStores stores)
    : _user(user), _uid(std::move(uid)), _stores(stores) {}

// A store handed to the constructor wins over the engine's own. The result is null when there is
// neither, so callers have to test it; `Secrets` and `Files` follow the same rule.
engine::Prefs* UserRegisterData::Prefs() const {
    if (_stores.Prefs) return _stores.Prefs;
    engine::Engine* e = CurrentEngine();
    return e ? &e->GetPrefs() : nullptr;
}

engine::SecretStore* UserRegisterData::Secrets() const {
    if (_stores.Secrets) return _stores.Secrets;
    engine::Engine* e = CurrentEngine();
    return e ? &e->GetSecrets() : nullptr;
}

engine::Files* UserRegisterData::Files() const {
    if (_stores.Files) return _stores.Files;
    engine::Engine* e = CurrentEngine();
    return e ? &e->GetFiles() : nullptr;
}

std::string UserRegisterData::FilePath() const {
    engine::Files* files = Files();
    // An empty path stands for missing file access; the load and the save both check `Files`
    // before they use the path.
    if (!files) return {};
    return files->PersistentDataPath() + "/" + REGISTER_DATA_FILE + ".json";
}

void UserRegisterData::InitCurrent() {
    LoadUidAndAuthKey();
    if (HasValidUid()) _onChangeUid.OnNext(*Uid());
}

std::optional<std::string> UserRegisterData::Uid() const {
    // A non-empty uid given to the constructor takes precedence over the one in the register file.
    if (_uid && !_uid->empty()) return _uid;
    if (!_dataFile) return std::nullopt;
    return _dataFile->Uid;
}

std::optional<std::string> UserRegisterData::AuthKey() const {
    if (!_dataFile) return std::nullopt;
    return _dataFile->AuthKey;
}

std::optional<std::string> UserRegisterData::MobileUid() const {
    if (!_dataFile) return std::nullopt;
    return _dataFile->MobileUid;
}

std::optional<std::string> UserRegisterData::MobileAuthKey() const {
    if (!_dataFile) return std::nullopt;
    return _dataFile->MobileAuthKey;
}

bool UserRegisterData::HasValidUid() const {
    std::optional<std::string> uid = Uid();
    // The default uid is only a placeholder set while loading, so it does not count as valid and
    // `InitCurrent` does not announce it.
    return uid && !uid->empty() && *uid != UserData::DEFAULT_UID;
}

void UserRegisterData::LoadUidAndAuthKey() {
    LoadRegisterFile();
    RegisterDataFile& file = *_dataFile;
    engine::Prefs* prefs = Prefs();
    engine::SecretStore* secrets = Secrets();
    // Keys found in the file make a save necessary even if nothing else changed, because the save
    // is what moves them into the store.
    bool changed = _fileHeldKeys;

    // The store is the keys' home; a key still in the file or the preferences was left
    // there by an older build and is moved below.
    if (secrets) {
        // The order of these steps sets the precedence for keys: file, then protected store, then
        // preferences. Each step fills only what is still empty.
        if (file.AuthKey.empty()) file.AuthKey = secrets->Get(AUTH_KEY_KEY).value_or("");
        if (file.MobileAuthKey.empty()) file.MobileAuthKey = secrets->Get(MOBILE_AUTH_KEY_KEY).value_or("");
    }
    if (file.Uid.empty()) {
        file.Uid = prefs && prefs->HasKey(UID_KEY) ? prefs->GetString(UID_KEY) : std::string(UserData::DEFAULT_UID);
        if (file.Uid.empty()) file.Uid = UserData::DEFAULT_UID;
        changed = true;
    }
    if (file.MobileUid.empty() && prefs) {
        file.MobileUid = prefs->GetString(MOBILE_UID_KEY);
        changed = changed || !file.MobileUid.empty();
    }
    bool plainPrefKey = false;
    // A key present in the preferences triggers a save even when its value is not needed. If the
    // store already supplied the key, the plain copy is ignored here, and the save then deletes
    // it.
    if (prefs && prefs->HasKey(MOBILE_AUTH_KEY_KEY)) {
        if (file.MobileAuthKey.empty()) file.MobileAuthKey = prefs->GetString(MOBILE_AUTH_KEY_KEY);
        plainPrefKey = true;
    }
    if (prefs && prefs->HasKey(AUTH_KEY_KEY)) {
        if (file.AuthKey.empty()) file.AuthKey = prefs->GetString(AUTH_KEY_KEY);
        plainPrefKey = true;
    }
    if (changed || plainPrefKey) SaveRegisterFile();
}

// Leaves `_dataFile` set in every case, which `LoadUidAndAuthKey` relies on when it dereferences
// it. A missing file gives an empty record without a warning; an unreadable one gives the same
// with a warning.
void UserRegisterData::LoadRegisterFile() {
    _dataFile.reset();
    _fileHeldKeys = false;
    engine::Files* files = Files();
    if (files) {
        if (std::optional<std::string> text = files->Read(FilePath())) {
            RegisterDataFile record;
            if (foundation::fields::Read(*text, record)) {
                _fileHeldKeys = !record.AuthKey.empty() || !record.MobileAuthKey.empty();
                _dataFile = std::move(record);
            } else {
                GameLogger::warning("[UserRegisterData] register file unreadable, rebuilt from the preferences");
            }
        }
    }
    if (!_dataFile) _dataFile.emplace();
}

bool UserRegisterData::StoreSecret(const char* key, const std::string& value) {
    engine::SecretStore* secrets = Secrets();
    if (!secrets) return false;
    // An empty value means the key is to be removed from the store, not stored as an empty text.
    const bool stored = value.empty() ? secrets->Remove(key) : secrets->Set(key, value);
    if (!stored) return false;
    // Only now may the plain copy go: a failed store keeps the key where it was.
    if (engine::Prefs* prefs = Prefs(); prefs && prefs->HasKey(key)) {
        prefs->DeleteKey(key);
        prefs->Save();
    }
    return true;
}

bool UserRegisterData::SaveRegisterFile() {
    if (!_dataFile) _dataFile.emplace();
    // Both keys must be stored to count as success. If the first one fails, the second is not
    // tried, and both are treated as not stored below.
    const bool keysStored = StoreSecret(AUTH_KEY_KEY, _dataFile->AuthKey) &&
                            StoreSecret(MOBILE_AUTH_KEY_KEY, _dataFile->MobileAuthKey);
    RegisterDataFile plain = *_dataFile;
    if (keysStored) {
        plain.AuthKey.clear();
        plain.MobileAuthKey.clear();
    } else {
        GameLogger::warning("[UserRegisterData] protected storage unavailable, keys kept where they were");
        // When the store fails, keys stay in the file only if it held them before. Keys that came
        // from the preferences are still there, so they are not spread into the plain file as
        // well.
        if (!_fileHeldKeys) {
            plain.AuthKey.clear();
            plain.MobileAuthKey.clear();
        }
    }
    engine::Files* files = Files();
    if (!files) return false;
    std::string error;
    if (!files->WriteAtomic(FilePath(), foundation::fields::Dump(plain) + "\n", &error)) {
        GameLogger::error("[UserRegisterData] cannot save the register file: " + error);
        return false;
    }
    // Cleared only after the write succeeded: until then the old file with its keys is still on
    // disk. The result is true only when the keys were stored and the file was written.
    if (keysStored) _fileHeldKeys = false;
    return keysStored;
}

void UserRegisterData::ChangeUid(const std::string& uid, const std::string& authKey) {
    if (!_dataFile) _dataFile.emplace();
    _dataFile->Uid = uid;
    _dataFile->AuthKey = authKey;
    // The preferences receive the uid but not the key. Loading falls back to this uid when the
    // register file is lost or unreadable.
    if (engine::Prefs* prefs = Prefs()) {
        prefs->SetString(UID_KEY, uid);
        prefs->Save();
    }
    // Saving comes before the event, so listeners run after the new uid and key were handed to
    // storage. The event is raised even if the save failed.
    SaveRegisterFile();
    _onChangeUid.OnNext(uid);
}

void UserRegisterData::Register(const std::string& muid, const std::string& mauthKey, std::optional<bool> needShowGDPR) {
    if (!_dataFile) _dataFile.emplace();
    _dataFile->MobileUid = muid;
    _dataFile->MobileAuthKey = mauthKey;
    _needShowGDPR = needShowGDPR;
    // A new registration withdraws an earlier confirmation. `SetIsGDPRConfirmed` does not call
    // `Save` itself; the call below follows both preference changes.
    SetIsGDPRConfirmed(false);
    if (engine::Prefs* prefs = Prefs()) {
        prefs->SetString(MOBILE_UID_KEY, muid);
        prefs->Save();
    }
    SaveRegisterFile();
}

bool UserRegisterData::IsGDPRConfirmed() const {
    engine::Prefs* prefs = Prefs();
    // A missing preference store or a missing entry counts as not confirmed.
    return prefs && prefs->HasKey(GDPR_KEY) && prefs->GetInt(GDPR_KEY) > 0;
}

void UserRegisterData::SetIsGDPRConfirmed(bool value) {
    if (engine::Prefs* prefs = Prefs()) prefs->SetInt(GDPR_KEY, value ? 1 : 0);
}

void UserRegisterData::SetAttributionId(const std::string& id) {
    if (id == _attributionId) return;
    _attributionId = id;
    GameLogger::debug("[UserRegisterData] attribution id saved: " + id);
    auto request = std::make_shared<UserNameRequest>();
    request->AppsFlyerId = id;
    QueueUserName(std::move(request));
}

// Setting the same id again sends nothing. In the log an id such as abcdef123 appears as ****f123,
// and one of four characters or fewer as the asterisks alone, so a short id is never written
// whole.
void UserRegisterData::SetAdvertisingId(const std::string& id) {
    if (id == _advertisingId) return;
    _advertisingId = id;
    // The client log is uploaded: only the id's end is written.
    GameLogger::debug("save AdvertisingId ****" + (id.size() > 4 ? id.substr(id.size() - 4) : std::string()));
    IServiceProvider* provider = Game::ServiceProvider();
    GameLogger::debug(std::string("Game.ServiceProvider = ") + (provider ? "[MobileServiceProvider]" : "null"));
    auto request = std::make_shared<UserNameRequest>();
    request->AdvertId = id;
    request->Lang = GameLocalization::Locale;
    request->TimeZoneOffset = UserData::TimeZoneOffsetMinutes();
    QueueUserName(std::move(request));
}

void UserRegisterData::SetPushToken(const std::string& token) {
    if (token == _pushToken) return;
    _pushToken = token;
    GameLogger::debug("[UserRegisterData] push token saved");
    auto request = std::make_shared<UserNameRequest>();
    request->FirebaseToken = token;
    request->Lang = GameLocalization::Locale;
    request->TimeZoneOffset = UserData::TimeZoneOffsetMinutes();
    QueueUserName(std::move(request));
}

void UserRegisterData::SaveLocale(const std::string& locale) {
    // The locale goes straight to the running engine's preferences; stores given to the
    // constructor play no part here or in `GetLocale`.
    engine::Engine* e = CurrentEngine();
    if (!e) return;
    e->GetPrefs().SetString(LocaleKey, locale);
    e->GetPrefs().Save();
}

std::optional<std::string> UserRegisterData::GetLocale() {
    engine::Engine* e = CurrentEngine();
    // No value means that no locale was saved or no engine is running, which lets the caller tell
    // this from a saved text.
    if (!e || !e->GetPrefs().HasKey(LocaleKey)) return std::nullopt;
    return e->GetPrefs().GetString(LocaleKey);
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(RegisterDataFile)

} // namespace game
