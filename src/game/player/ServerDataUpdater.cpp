/*
 * Applies one server or local answer to the running game. Update first checks the answer, then
 * raises the player records to the listeners, stores server values in the device's profile, and
 * passes the remaining sections to the parts of the player model, the windows and the payment
 * step. Socket subscriptions are held back from before the first record until the end. The payment
 * lock methods work beside this path: they decide when the promise of an applied payment may
 * resolve.
 */
#include "game/player/ServerDataUpdater.h"

#include <memory>
#include <string>
#include <utility>

#include "BuildConfig.h"
#include "foundation/fields/Json.h"
#include "game/core/Game.h"
#include "game/core/GameReloader.h"
#include "game/core/ServerData.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/util/UtilsVersion.h"
#include "game/data/static/StaticData.h"
#include "game/net/BaseApiResponse.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/net/push/UserSockets.h"
#include "game/net/records/ServerUser.h"
#include "game/platform/ISocialNetwork.h"
#include "game/player/UserAds.h"
#include "game/player/UserData.h"
#include "game/player/UserOffers.h"
#include "game/player/UserEvents.h"
#include "game/player/UserItems.h"
#include "game/player/UserRegisterData.h"
#include "game/services/IMobileServiceProvider.h"
#include "game/services/StaticDataUpdater.h"
#include "game/store/IPlatformMobile.h"
#include "game/store/social/SocialPurchase.h"
#include "game/ui/IWindowsController.h"

namespace game {

namespace {

// Keeps empty parts: "a  b" split at spaces gives "a", "" and "b", and an empty text gives one
// empty part. Joining the parts with the separator therefore restores the text exactly.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(std::move(current));
            // A moved-from string has no specified content, so it is cleared before the next part
            // is collected.
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(std::move(current));
    return parts;
}

// What the server sent for the player also goes into the device's copy of the profile,
// so that the model, the saved profile and the next start agree on it.
void StoreInLocalProfile(const ServerUser& record) {
    IMobileServiceProvider* provider = Game::MobileServiceProvider();
    if (!provider || !provider->HasServerUser()) return;
    ServerUser* local = provider->ServerUser();
    // The record can be the local profile itself; there is nothing to copy then, and no commit is
    // needed.
    if (!local || local == &record) return;
    bool changed = false;
    if (record.Items && !record.Items->empty()) {
        if (!local->Items) local->Items.emplace();
        // Counts are totals that overwrite, not amounts to add: local {1: 5, 2: 3} with a record
        // {1: 8} becomes {1: 8, 2: 3}. Items the record leaves out keep their count.
        for (const auto& [id, count] : *record.Items) (*local->Items)[id] = count;
        changed = true;
    }
    if (record.Level && local->Level != record.Level) {
        local->Level = record.Level;
        changed = true;
    }
    if (changed) provider->CommitLocal();
}

void HoldSubscriptions() {
    if (IUserData* user = Game::User())
        if (UserSockets* sockets = user->Sockets()) sockets->StartDelaySubscribing();
}

} // namespace

// Starts resolved, because no payment is pending before the first one is applied.
ServerDataUpdater::ServerDataUpdater() : _paymentPromise(foundation::Promise<void>::Resolved()) {}

void ServerDataUpdater::Update(const BaseApiResponse& response) {
    Game* game = Game::Instance();
    IUserData* user = Game::User();
    IServiceProvider* provider = Game::ServiceProvider();
    if (!game || !user || !provider || !provider->IsValid()) return;

    if (!CheckVersionAndSessionKey(response, *game)) return;
    if (response.NeedGroup) {
        // The new group's tables come with the next static-data update; the rest of the
        // answer (payment, drops, messages) still counts.
        Game::Static().ChangeGroup(*response.NeedGroup);
        StaticDataUpdater().Update();
    }

    HoldSubscriptions();
    // A copy taken before any event goes out, so the whole answer is applied under the id it
    // arrived for, even if a listener changes the user.
    const std::string currentUid = user->Uid();
    ApplyUsers(response, currentUid);
    // The first call does nothing while the user has no sockets; this one covers sockets that
    // appeared while the records were applied.
    HoldSubscriptions();
    if (!response.IsLocal) {
        if (response.Users)
            if (auto own = response.Users->find(currentUid); own != response.Users->end() && own->second)
                StoreInLocalProfile(*own->second);
        // Comes after the record from Users, so its totals win where both name an item. Both must
        // precede ApplyPayment, which adds to the stored counts: a total written later would
        // overwrite the purchase.
        if (response.User) StoreInLocalProfile(*response.User);
    }

    if (response.ServerAdvert)
        if (UserData* model = UserData::Current(); model && model->Ads()) model->Ads()->OnServerAd(&*response.ServerAdvert);

    // Raised even when the answer has no User, with a null record. An answer that carries the
    // player in both Users and User therefore raises two events for the same id.
    _updatedUser.OnNext({currentUid, response.User.get(), !response.IsLocal});

    if (response.DebugConsole) game->SetIsDebugConsole(*response.DebugConsole);
    if (response.Tester) {
        if (UserData* model = UserData::Current()) model->SetTester(*response.Tester);
    }
    if (ServerData* server = Game::Server(); server && response.Server) {
        server->Update(foundation::fields::ToJson(*response.Server), !response.IsLocal, response.IsSyncProfile());
    }
    if (response.User && response.User->RemoteData && response.User->RemoteData->Offers)
        if (UserData* model = UserData::Current(); model && model->Offers()) model->Offers()->Update(&*response.User->RemoteData->Offers);
    if (response.ResetMoves) ResetMoves();
    if (response.ServerGlobal)
        if (UserData* model = UserData::Current(); model && model->Events()) model->Events()->Update(&*response.ServerGlobal);
    if (!response.Profiles.is_null()) Game::Social().UpdateAdvertProfile(response.Profiles);
    ApplyMessage(response);
    ApplyPayment(response);
    if (response.SnTransactions && !response.SnTransactions->empty())
        if (SocialPurchase* purchase = SocialPurchase::Current())
            purchase->OnServerPaymentTransaction({response.SnTransactions->begin(), response.SnTransactions->end()});

    // The user is fetched again, since the steps above may have replaced it. The early returns all
    // stand before the first hold, so none of them leaves subscriptions held.
    if (IUserData* still = Game::User())
        if (UserSockets* sockets = still->Sockets()) sockets->StopDelaySubscribing();
}

void ServerDataUpdater::ApplyUsers(const BaseApiResponse& response, const std::string& currentUid) {
    if (!response.Users) return;
    // Other players wait here until the current player's record has gone out, whatever order the
    // container gives. The raw pointers stay valid because the answer owns the records.
    std::vector<std::pair<std::string, ServerUser*>> others;
    for (const auto& [uid, record] : *response.Users) {
        if (!record) continue;
        if (uid != currentUid) {
            others.emplace_back(uid, record.get());
            continue;
        }
        // A record without Info gets one that holds just the id, and no statistics are saved for
        // it, as there are none to send.
        if (!record->Info) {
            record->Info.emplace();
            record->Info->Uid = uid;
        } else if (!response.IsLocal) {
            // The statistics go into the device's copy; nobody waits for that answer.
            if (IServiceProvider* provider = Game::ServiceProvider())
                provider->RequestAny(std::make_shared<SaveUserInfoStatsOperation>(*record->Info), true)
                    .Catch([](const std::exception_ptr&) {});
        }
        // The map key fills a missing id, so listeners find a non-empty Info->Uid whenever the key
        // is not empty.
        if (record->Info->Uid.empty()) record->Info->Uid = uid;
        // A local answer's record is the local profile's own: storing it again would log
        // and replay those saves to the server.
        _updatedUser.OnNext({uid, record.get(), !response.IsLocal});
    }
    for (auto& [uid, record] : others) {
        if (!record->Info) record->Info.emplace();
        if (record->Info->Uid.empty()) record->Info->Uid = uid;
        _updatedUser.OnNext({uid, record, !response.IsLocal});
    }
}

// Splits command words again, this time respecting quotes. The words a, "b, c" and d are joined to
// a "b c" d, and cutting at the quotes gives three pieces: "a ", "b c" and " d". Pieces at odd
// positions stood inside quotes and stay whole, so the arguments are a, b c and d.
std::vector<std::string> ServerDataUpdater::CommandArguments(const std::vector<std::string>& words) {
    std::string joined;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i) joined += ' ';
        joined += words[i];
    }
    std::vector<std::string> arguments;
    const std::vector<std::string> pieces = Split(joined, '"');
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Applies to quoted pieces too: an empty pair of quotes yields no argument, and later
        // arguments move up one place.
        if (pieces[i].empty()) continue;
        if (i % 2 == 1) {
            arguments.push_back(pieces[i]);
            continue;
        }
        std::string piece = pieces[i];
        // The space that parts a word from a quote separates; it starts no empty argument.
        if (i > 0 && piece.front() == ' ') piece.erase(0, 1);
        if (i + 1 < pieces.size() && !piece.empty() && piece.back() == ' ') piece.pop_back();
        // The single space between two quoted arguments is already used up as a separator here;
        // splitting the empty rest would add an empty argument.
        if (piece.empty()) continue;
        for (std::string& word : Split(piece, ' ')) arguments.push_back(std::move(word));
    }
    return arguments;
}

void ServerDataUpdater::ApplyMessage(const BaseApiResponse& response) {
    if (response.Message) {
        std::vector<std::string> words = Split(*response.Message, ' ');
        const std::string first = words.empty() ? std::string() : words.front();
        // A leading slash marks a command. It never reaches the info window, even when the command
        // is unknown or lacks arguments.
        if (!first.empty() && first.front() == '/') {
            const std::string command = first.substr(1);
            words.erase(words.begin());
            const std::vector<std::string> arguments = CommandArguments(words);
            if (command == "forcechangeuid" && arguments.size() >= 2) {
                // Changes the account: only from the game server answering this client,
                // never from a pushed frame or an unverified peer.
                if (!response.FromTrustedServer) {
                    GameLogger::warning("[ServerDataUpdater] forcechangeuid refused: not from the game server");
                    return;
                }
                // The new id and key are set before the reload is requested, so that the restart
                // can pick them up.
                if (UserData* model = UserData::Current(); model && model->RegisterData())
                    model->RegisterData()->ChangeUid(arguments[0], arguments[1]);
                GameReloader::Reload(true, true).Catch([](const std::exception_ptr&) {});
                GameLogger::info("forcechangeuid = " + arguments[0]);
            } else if (command == "installref" && !arguments.empty()) {
                Game::Mobile().UpdateInstallRef(arguments[0]);
            }
            return;
        }
    }
    if (!response.Message && !response.MessageKey) return;
    Game* game = Game::Instance();
    // Until loading is complete a message is dropped, not queued.
    if (!game || !game->IsLoaded.Value()) return;
    InfoWindowDef def;
    def.Title = Game::Localize("attention");
    // A literal message wins over a key and is shown as sent; only the key goes through
    // localization.
    def.Text = response.Message ? *response.Message : Game::Localize(*response.MessageKey);
    def.CanClose = true;
    def.ShowCloseButton = false;
    def.CloseAllOther = false;
    def.Minimize = true;
    Game::Windows().OpenInfoWindow(def);
}

void ServerDataUpdater::ApplyPayment(const BaseApiResponse& response) {
    if (!response.Payment) return;
    // The model is credited for local and server answers alike; only the device's copy below
    // depends on the source.
    if (UserData* model = UserData::Current(); model && model->Items()) model->Items()->AddItems(*response.Payment);
    if (!response.IsLocal) {
        // A local answer already changed the device's copy; a server one must, or the
        // next local save would lose the purchase.
        if (IMobileServiceProvider* mobile = Game::MobileServiceProvider(); mobile && mobile->ServerUser()) {
            game::ServerUser& local = *mobile->ServerUser();
            if (!local.Items) local.Items.emplace();
            for (const ItemCount& item : *response.Payment) local.Items->AddItem(item.ItemId, item.Count, false);
            mobile->CommitLocal();
        }
    }
    foundation::Promise<void> payment = foundation::Promise<void>().WithName("PaymentPromise");
    // Replaces the promise of an earlier payment. The chain below holds its own copy of the new
    // one, so each payment resolves its own promise even if another arrives meanwhile.
    _paymentPromise = payment;
    // Waits for the purchase lock first and for the windows second. A failure in either step also
    // resolves the promise, so nobody is left waiting for it.
    WaitToUnlockPayment()
        .Then([] { return Game::Windows().WhenAllClosed(); })
        .Then([payment]() mutable { payment.TryResolve(); })
        .Catch([payment](const std::exception_ptr&) mutable { payment.TryResolve(); });
}

void ServerDataUpdater::LockPaymentPromise() {
    // An older lock is released before it is replaced; otherwise a payment waiting on it would
    // never continue.
    if (_lockPaymentPromise) _lockPaymentPromise->TryResolve();
    _lockPaymentPromise = foundation::Promise<void>();
}

void ServerDataUpdater::UnlockPaymentPromise() {
    if (!_lockPaymentPromise) return;
    _lockPaymentPromise->TryResolve();
    // With the lock gone, later payments pass WaitToUnlockPayment at once.
    _lockPaymentPromise.reset();
}

void ServerDataUpdater::LockPaymentByPromise(foundation::Promise<void> promise) {
    LockPaymentPromise();
    // The handlers keep this particular lock. If a newer one has replaced it by the time the
    // promise ends, the newer lock stays closed.
    foundation::Promise<void> lock = *_lockPaymentPromise;
    // Released however the awaited step ends: a failed purchase must not hold later ones.
    promise.Then([lock]() mutable { lock.TryResolve(); }).Catch([lock](const std::exception_ptr&) mutable {
        lock.TryResolve();
    });
}

foundation::Promise<void> ServerDataUpdater::WaitToUnlockPayment() const {
    // Hands out the lock that is current at the time of the call; a lock set afterwards does not
    // delay a payment already waiting.
    return _lockPaymentPromise ? *_lockPaymentPromise : foundation::Promise<void>::Resolved();
}

void ServerDataUpdater::ResetMoves() {
    IServiceProvider* provider = Game::ServiceProvider();
    if (!provider) return;
    // The answer comes back through Update like any other, with the same checks. The handler
    // captures this object, which must outlive the request.
    provider->RequestPromise(std::make_shared<LocalResetMovesOperation>(), true)
        .Then([this](const std::shared_ptr<BaseApiResponse>& answer) {
            if (answer) Update(*answer);
        })
        .Catch([](const std::exception_ptr&) {});
}

} // namespace game
