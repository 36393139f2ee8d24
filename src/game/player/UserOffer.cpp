/*
 * Implements what the offer kinds share: the countdown, the HUD icon, purchases through the
 * player's bank and reports to the server. A record's type string is looked up in the registry at
 * the end, whose factory makes the matching offer, and Update then fills in its fields. The end
 * time drives the countdown, and through it availability. Requests are sent without waiting, and
 * their failures are swallowed, so local state never depends on an answer.
 */
#include "game/player/UserOffer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/time/GameTime.h"
#include "game/core/util/TextFormatting.h"
#include "game/data/assets/AssetsManager.h"
#include "game/data/localization/GameLocalization.h"
#include "game/hud/IHudController.h"
#include "game/net/operations/OfferOperations.h"
#include "game/player/IServerDataUpdater.h"
#include "game/player/UserBank.h"
#include "game/player/UserData.h"
#include "game/player/UserOfferChoose.h"
#include "game/player/UserOfferNoAds.h"
#include "game/services/IServiceProvider.h"

namespace game {

namespace {

std::string Localized(const std::string& key, std::span<const std::string> args = {}) {
    GameLocalization* texts = Game::Instance() ? Game::Localization() : nullptr;
    return texts ? texts->Localize(key, args) : key;
}

} // namespace

double UserOffer::TimeLeft() const {
    return std::max(0.0, TimeEnd - static_cast<double>(GameTime::Now()));
}

std::string UserOffer::TimeLeftString() const {
    const double left = TimeLeft();
    if (left <= 0) return Localized("completed");
    GameLocalization* texts = Game::Instance() ? Game::Localization() : nullptr;
    // Without texts the bare whole seconds are shown: 90.7 left gives "90".
    if (!texts) return std::to_string(static_cast<std::int64_t>(left));
    return TextFormatting::GetCharNumericTime(*texts, left, true, 2, false, false);
}

foundation::Promise<engine::Handle<engine::GameObject>> UserOffer::GetIcon() {
    using Result = engine::Handle<engine::GameObject>;
    const std::string path = IconTemplateName();
    AssetsManager* assets = Game::Instance() ? Game::Assets() : nullptr;
    // Captures the path by value because the loading callback can run after this method has
    // returned.
    auto notFound = [path] {
        GameLogger::error("icon asset not found: " + path);
        return Result();
    };
    if (!assets) return foundation::Promise<Result>::Resolved(notFound());
    engine::GameObject* parent = nullptr;
    if (engine::Transform* top = Game::HUD().HudTopLayer()) parent = &top->GetGameObject();
    // The template may load after the offer went: the offer is held weakly meanwhile.
    std::weak_ptr<UserOffer> weak = weak_from_this();
    // The outcome is an empty handle, not a rejected promise, both when the template has no icon
    // component and when the offer is gone.
    return assets->Create(path, parent, true).Then([weak, notFound](const Result& created) {
        engine::GameObject* object = created.Get();
        IOfferIcon* icon = object ? object->GetComponent<IOfferIcon>() : nullptr;
        // Nobody else holds an object that is not handed on: it would stay on the top layer.
        if (!icon) {
            engine::Destroy(object);
            return notFound();
        }
        std::shared_ptr<UserOffer> self = weak.lock();
        if (!self) {
            engine::Destroy(object);
            return Result();
        }
        icon->SetData(*self);
        return created;
    });
}

// The map is ordered by position id, so this is the item with the lowest id.
const UserBankItem* UserOffer::BankItemToShow() const { return BankItems.empty() ? nullptr : BankItems.begin()->second; }

std::string UserOffer::Title() const { return Localized("offer_title_" + Type()); }
std::string UserOffer::Desc() const { return Localized("offer_desc_" + Type()); }
std::string UserOffer::GetDesc(std::span<const std::string> keys) const { return Localized("offer_desc_" + Type(), keys); }

void UserOffer::Update(const Json& record) {
    if (!record.is_object()) return;
    ServerOffer data;
    if (!foundation::fields::FromJson(record, data)) return;
    // The type is a plain string with no absent state, so the key itself is checked; otherwise a
    // partial record would blank the type. The optional fields below show their absence
    // themselves.
    if (record.contains("type")) _type = data.Type;
    if (data.TimeEnd) TimeEnd = *data.TimeEnd;
    if (data.Stm) Stm = *data.Stm;
    if (data.LevelNeed) _levelNeed = *data.LevelNeed;
}

void UserOffer::BuyBankItem(const UserBankItem* bankItem, std::shared_ptr<MetaPayment> metaPayment) {
    if (!bankItem) return;
    UserData* user = UserData::Current();
    IUserBank* bank = user ? user->Bank() : nullptr;
    if (!bank) return;
    // The reference must be set before the purchase starts, so that the bank already has it when
    // Buy runs.
    bank->SetRef(GetBankRefForItem(*bankItem));
    bank->Buy(bankItem, std::move(metaPayment));
}

// With the default empty prefix, the item with id 12 gets the reference "12".
std::string UserOffer::GetBankRefForItem(const UserBankItem& bankItem) const { return bankRef() + std::to_string(bankItem.Id()); }

void UserOffer::SaveData(const ServerOffer& data) {
    IServiceProvider* provider = Game::Instance() ? Game::ServiceProvider() : nullptr;
    if (!provider) return;
    provider->RequestPromise(std::make_shared<OfferUpdateOperation>(_id, foundation::fields::ToJson(data)), true)
        .Catch([](const std::exception_ptr&) {});
}

void UserOffer::ForceOfferEndByTime(bool saveData) {
    // Takes effect locally at once: the time left becomes 0, so the offer stops being available
    // before any request goes out. A later record with its own end time would overwrite this.
    TimeEnd = static_cast<double>(GameTime::Now());
    if (!saveData) return;
    ServerOffer data;
    data.Type = Type();
    data.TimeEnd = TimeEnd;
    SaveData(data);
}

void UserOffer::OnWindowShow() {
    if (!NeedWindowShow()) return;
    IServiceProvider* provider = Game::Instance() ? Game::ServiceProvider() : nullptr;
    if (!provider) return;
    provider->RequestPromise(std::make_shared<OfferWindowShowedOperation>(Type(), _id), true)
        .Then([](const std::shared_ptr<BaseApiResponse>& response) {
            // The game may be gone by the time the answer arrives, so it is checked again. Nothing
            // of the offer is captured, so the offer may go in the meantime.
            if (response && Game::Instance()) Game::ServerDataUpdater().Update(*response);
        })
        .Catch([](const std::exception_ptr&) {});
}

const std::vector<UserOfferType>& UserOfferType::ENABLED() {
    // Built once, on the first call, and never changed, so the pointers GetByType hands out stay
    // valid.
    static const std::vector<UserOfferType> kinds = {
        {UserOfferNoAds::TYPE, [](std::int32_t id) -> std::unique_ptr<UserOffer> { return std::make_unique<UserOfferNoAds>(id); }},
        {UserOfferChoose::TYPE, [](std::int32_t id) -> std::unique_ptr<UserOffer> { return std::make_unique<UserOfferChoose>(id); }},
    };
    return kinds;
}

const UserOfferType* UserOfferType::GetByType(const std::string& typeString) {
    for (const UserOfferType& kind : ENABLED())
        if (kind.TypeString == typeString) return &kind;
    return nullptr;
}

} // namespace game
