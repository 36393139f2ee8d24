/*
 * Specializes the shared offer with its own record data, a window that is reported only after a
 * pause, and a log flush after bank purchases. The purchase subscription lives from OnCreate until
 * OnRemove or destruction.
 */
#include "game/player/UserOfferChoose.h"

#include "game/core/Game.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Settings.h"
#include "game/player/UserBank.h"
#include "game/player/UserData.h"
#include "game/player/UserWindows.h"
#include "game/services/IMobileServiceProvider.h"
#include "game/ui/IWindowsController.h"

namespace game {

UserOfferChoose::~UserOfferChoose() { _buySubscription.Dispose(); }

bool UserOfferChoose::NeedWindowShow() const {
    UserData* user = UserData::Current();
    UserWindows* windows = user ? user->Windows() : nullptr;
    // Without window records the elapsed time is 0, so a positive pause gives false. With a pause
    // of 3600, a value of 600 is too early and 3600 is enough.
    const std::int64_t since = windows ? windows->GetTimeSinceLastOpen(Type(), Id()) : 0;
    const Settings* config = Game::Instance() ? Game::Static().Settings() : nullptr;
    return since >= (config ? config->OfferPauseWindow : Settings().OfferPauseWindow);
}

void UserOfferChoose::Update(const Json& record) {
    UserOffer::Update(record);
    ServerOfferChoose data;
    // Replaced as a whole and only after a successful read, unlike the base fields, which a
    // partial record leaves alone.
    if (record.is_object() && foundation::fields::FromJson(record, data)) Data = std::move(data);
}

void UserOfferChoose::ShowMainWindow(const Json*) {
    if (Game::Instance()) Game::Windows().OpenChooseOfferWindow(*this);
}

void UserOfferChoose::OnCreate() {
    // Dropping the earlier subscription keeps a repeated call from forcing the log twice per
    // purchase.
    _buySubscription.Dispose();
    UserData* user = UserData::Current();
    IUserBank* bank = user ? user->Bank() : nullptr;
    if (!bank) return;
    _buySubscription = bank->OnBuySuccess().Subscribe([](const UserBankItem*) {
        if (IMobileServiceProvider* mobile = Game::Instance() ? Game::MobileServiceProvider() : nullptr) mobile->ForceLog();
    });
}

void UserOfferChoose::OnRemove() { _buySubscription.Dispose(); }

} // namespace game
