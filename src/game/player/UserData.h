#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/promise/Promise.h"
#include "foundation/reactive/Disposable.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "foundation/reactive/Subject.h"
#include "game/data/items/ItemsContext.h"
#include "game/player/IUserData.h"

namespace game {

class BaseApiResponse;
class IUserBank;
class ServerUser;
class UserAds;
class UserAdvertSavedData;
class UserBankPacks;
class UserDailyQuests;
class UserEvents;
class UserInfoStats;
class UserItems;
class UserMaps;
class UserOffers;
class UserQuests;
class UserRegisterData;
class UserSettings;
class UserShop;
class UserSocketChannels;
class UserUnitQuests;
class UserUpgrades;
class UserWindows;
struct PlayerLevel;
struct ServerDrop;

/// The player model: one per player uid. The current player's model holds every part of
/// the player state; another player's holds identity, names and statistics only. It
/// routes each applied player record to its parts in a fixed order and runs the
/// level-up, server drops, name and locale saving and the profile removal. Made through
/// `std::make_shared` (its asynchronous steps hold it weakly). Main thread only.
class UserData : public IUserData, public IPlayerValues, public std::enable_shared_from_this<UserData> {
public:
    static constexpr const char* DEFAULT_UID = "-1";
    static constexpr const char* REMOVE_PROFILE_LOCK = "RemoveProfile";

    /// The current player: loads the register data.
    UserData();
    /// Another player.
    explicit UserData(std::string uid);
    ~UserData() override;
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    /// Null for no record or a record without info.
    static std::shared_ptr<UserData> FromServerUser(const ServerUser* serverUser);
    /// `Game.User` as the full model; null when there is none or it is another kind.
    static UserData* Current();
    /// Minus the device's standard offset from UTC in whole minutes (UTC+3 gives -180).
    static int TimeZoneOffsetMinutes();

    // --- IUserData -------------------------------------------------------------------------
    std::string Uid() const override;
    std::optional<std::string> MobileUid() const override;
    std::optional<std::string> AuthKey() const override;
    bool WasRegisterFromServer() const override { return _wasRegisterFromServer; }
    bool CrashLog() const override { return true; }
    bool IsTester() const override { return _isTester; }
    void Init() override;
    void OnLoad() override;
    void Free(bool forceCurrent) override;
    UserSockets* Sockets() override { return _sockets.get(); }
    bool HasSettings() const override { return _settings != nullptr; }
    void ClearSettings() override;
    bool IsMusic() const override;
    bool IsSound() const override;
    bool HasItems() const override { return _items != nullptr; }
    void LogAllForDebug() override;
    void RebuildProfileParts() override;
    void OnServerDrop(const Json& drops) override;
    const IUserMap* GetMapById(int id) const override;
    foundation::Observable<foundation::Unit> EventsUpdated() const override;

    // --- IPlayerValues ---------------------------------------------------------------------
    float ItemAmount(std::string_view code) const override;
    double ItemAmountById(std::int32_t id) const override;
    foundation::ReactiveProperty<double>* ItemReactive(std::int32_t id) const override;
    bool EnoughItems(std::int32_t itemId, float count, bool needOpenBank, bool real) const override;
    /// The level of the local profile copy; 0 without one.
    std::int32_t Level() const override;
    double TimeSinceRegistration() const override;
    const ServerUserUpgrades* UpgradeLevels() const override;

    void Dispose() { Free(true); }
    /// Applies one player record; nothing for none.
    void Update(const ServerUser* serverData, bool byServer);
    /// Applies the record only when `uid` is this player's.
    void OnServerDataUpdate(const std::string& uid, const ServerUser* serverData, bool byServer);
    void InvokeUpdateUser() { _updated.OnNext({}); }

    bool IsDefaultUid() const { return Uid() == DEFAULT_UID; }
    bool IsFake() const;
    bool IsCurrent() const;
    std::string DefaultFreeName() const;
    std::string FirstName() const;
    void SetFirstName(std::string name) { _firstName = std::move(name); }
    bool IsDefaultName() const { return _firstName.empty(); }
    std::string Name() const;
    std::string FullName() const;
    std::int64_t LastWasOnline() const;
    int Group() const;
    bool IsOnlineAvailable(bool checkActive) const;
    void SetTester(bool value);

    /// Levels up while the experience reaches the threshold, one level and one request
    /// per pass. Resolves with false when there is nothing to level, with true once a
    /// chain ends; a call while a chain runs gets that chain. Never rejects.
    foundation::Promise<bool> CheckLevelUp();
    /// Called by the items when the experience amount was written.
    void OnExperienceWritten();
    void OnServerDrop(std::vector<ServerDrop> drops);

    static foundation::Promise<void> SaveUserNameAndAvatarRequest(bool needUpdateFromResponse);
    static void SaveLocale();
    static bool ValidateConfirmString(const std::string& confirm);
    /// Resolves with true once the profile was removed and the reload started, with false
    /// when the confirmation or the server refused. The input lock is released on every
    /// outcome.
    foundation::Promise<bool> RemoveProfile(const std::string& confirmString);

    // --- parts; null while absent -----------------------------------------------------------
    UserRegisterData* RegisterData() const { return _registerData.get(); }
    IUserBank* Bank() const { return _bank.get(); }
    UserItems* Items() const { return _items.get(); }
    UserAds* Ads() const { return _ads.get(); }
    UserAdvertSavedData* AdvertData() const { return _advertData.get(); }
    UserBankPacks* BankPacks() const { return _bankPacks.get(); }
    UserSettings* Settings() const { return _settings.get(); }
    UserShop* Shop() const { return _shop.get(); }
    UserSocketChannels* Channels() const { return _channels.get(); }
    UserOffers* Offers() const { return _offers.get(); }
    UserMaps* Maps() const { return _maps.get(); }
    UserUpgrades* Upgrades() const { return _upgrades.get(); }
    UserQuests* Quests() const { return _quests.get(); }
    UserDailyQuests* DailyQuests() const { return _dailyQuests.get(); }
    UserUnitQuests* UnitQuests() const { return _unitQuests.get(); }
    UserWindows* Windows() const { return _windows.get(); }
    UserEvents* Events() const { return _events.get(); }
    UserInfoStats* InfoStats() const { return _infoStats.get(); }
    /// Replaces the bank (a test double, or the purchases subsystem's bank).
    void SetBank(std::unique_ptr<IUserBank> bank);

    /// The player's level record; empty until a record with a level was applied.
    foundation::ReactiveProperty<const PlayerLevel*> LevelRecord{nullptr};
    /// The id of `LevelRecord`; 0 without one.
    std::int32_t LevelNumber() const;
    std::int64_t RegisterTime = 0;
    std::string RegisterVersion;
    const std::string& LastName() const { return _lastName; }
    void SetLastName(std::string name) { _lastName = std::move(name); }
    /// Resolved once, when loading completes for the current player.
    foundation::Promise<void> Inited;
    foundation::Observable<foundation::Unit> Updated() const { return _updated.AsObservable(); }
    bool IsDisposed() const { return _isDisposed; }

private:
    void CreateCurrentParts();
    bool CanLevelUp() const;
    void LevelUpPass(foundation::Promise<bool> chain);
    void ApplyDropResponse(const BaseApiResponse& response);

    std::unique_ptr<UserRegisterData> _registerData;
    std::unique_ptr<IUserBank> _bank;
    std::unique_ptr<UserItems> _items;
    std::unique_ptr<UserAds> _ads;
    std::unique_ptr<UserAdvertSavedData> _advertData;
    std::unique_ptr<UserBankPacks> _bankPacks;
    std::unique_ptr<UserSettings> _settings;
    std::unique_ptr<UserShop> _shop;
    std::unique_ptr<UserSocketChannels> _channels;
    std::unique_ptr<UserSockets> _sockets;
    std::unique_ptr<UserOffers> _offers;
    std::unique_ptr<UserMaps> _maps;
    std::unique_ptr<UserUpgrades> _upgrades;
    std::unique_ptr<UserQuests> _quests;
    std::unique_ptr<UserDailyQuests> _dailyQuests;
    std::unique_ptr<UserUnitQuests> _unitQuests;
    std::unique_ptr<UserWindows> _windows;
    std::unique_ptr<UserEvents> _events;
    std::unique_ptr<UserInfoStats> _infoStats;

    bool _wasRegisterFromServer = false;
    bool _isTester = false;
    bool _isDisposed = false;
    bool _subtractingExp = false;
    std::string _firstName;
    std::string _lastName;
    std::int64_t _lastWasOnline = 0;
    std::optional<foundation::Promise<bool>> _levelUpChain;
    /// One-time listeners of the next completed load.
    std::vector<std::function<void()>> _onLoadOnce;
    foundation::Subject<foundation::Unit> _updated;
    foundation::Subject<foundation::Unit> _noEvents;
    foundation::Disposable _updatedUserSubscription;
    bool _reloadListenerAdded = false;
};

} // namespace game
