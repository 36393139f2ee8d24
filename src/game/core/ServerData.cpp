/*
 * Takes the current user's record out of a server answer and carries out its parts through the
 * host. Update parses the record and passes the parts on in a fixed order: drop, profile,
 * messages, offers. Saving a profile and sending offers are answered through promises, so Update
 * does not wait for their results. Continuations that use this object first check a weak pointer
 * to _alive, because the object may be gone by the time they run.
 */
#include "game/core/ServerData.h"
#include "foundation/fields/Json.h"
#include "foundation/log/LogSink.h"
#include "game/core/BuildSettings.h"
#include "game/net/BaseApiResponse.h"

namespace game {

using foundation::LogSink;

void ServerData::Update(const Json& serverData, bool byServer, bool isSync) {
    if (!serverData.is_object()) return;
    const auto uid = _host.CurrentUid();
    if (!uid) return;
    const auto entry = serverData.find(*uid);
    if (entry == serverData.end()) return;

    // The record is read as a whole before anything is applied, so a record that fails to parse
    // has none of its parts carried out.
    ServerDataRecord record;
    if (const auto result = foundation::fields::FromJson(*entry, record); !result) {
        LogSink::Error(std::string(TAG) + "Bad server record: " + result.Error());
        return;
    }

    if (!record.Drop.is_null()) _host.OnServerDrop(record.Drop);
    if (!record.Profile.is_null()) ApplyProfile(record.Profile, isSync);
    if (!record.ServerMessages.is_null()) HandleMessages(record.ServerMessages);
    // Offers need both a server answer and a server user; the other three parts are applied for
    // local answers too.
    if (!record.Offers.is_null() && byServer && _host.HasServerUser()) UpdateOffers(record.Offers);
}

// A sync answer shows the notice first, and the data is replaced when the notice calls back. Any
// other answer replaces the data at once and then reloads the game.
void ServerData::ApplyProfile(const Json& profile, bool isSync) {
    _host.SetSaveLastSessionTimeAvailable(false);
    std::weak_ptr<bool> alive = _alive;
    _host.SaveServerProfile(profile, isSync)
        .Then([this, alive](const std::shared_ptr<BaseApiResponse>& answer) {
            if (alive.expired() || !answer) return;
            if (answer->IsSyncProfile()) {
                _host.ShowProfileUpdated([this, alive, answer] {
                    // The callback may run much later, so it checks again that the object lives;
                    // it also holds the answer, which keeps the data valid until then.
                    if (!alive.expired()) ClearData(*answer, true);
                });
            } else {
                ClearData(*answer, false);
                _host.Reload(true, true);
            }
            _host.SetSaveLastSessionTimeAvailable(true);
        })
        .Catch([this, alive](const std::exception_ptr& error) {
            // A failed save must not leave the last-session time switched off for good.
            if (alive.expired()) return;
            LogSink::Error(std::string(TAG) + "Profile save failed: " + foundation::DescribeException(error));
            _host.SetSaveLastSessionTimeAvailable(true);
        });
}

// The order matters: old settings are cleared and the profile parts rebuilt before the answer is
// applied to them. The settings are asked for again afterwards, as the steps between may have
// changed whether they exist. Subscribers are told last, when the new data is in place.
void ServerData::ClearData(const BaseApiResponse& answer, bool withNotice) {
    if (_host.HasUserSettings()) _host.ClearUserSettings();
    _host.RebuildProfileParts();
    _host.ApplyResponse(answer);
    if (_host.HasUserSettings()) _host.ReactivateSound();
    if (withNotice) _profileUpdated.OnNext(foundation::Unit{});
}

void ServerData::HandleMessages(const Json& messages) {
    if (!messages.is_array()) {
        LogSink::Error(std::string(TAG) + "Server messages are not a list");
        return;
    }
    for (const auto& message : messages) {
        if (!message.is_object()) continue;
        const auto action = message.find("action");
        // One malformed entry is skipped and the rest still run; the string check must come before
        // the reference to the text is taken below.
        if (action == message.end() || !action->is_string()) continue;
        const auto& name = action->get_ref<const std::string&>();
        if (name == "gamelogs") {
            _host.LogAllItemsForDebug();
            _host.SendServerRequestedLogs();
        } else if (name == "cheat") {
            // Any answer can carry it: the developer window opens only where developers are.
            if (BuildSettings::AllowsDeveloperTools(_host.IsTester())) {
                _host.OpenTestWindow();
            } else {
                LogSink::Warning(std::string(TAG) + "Ignored the server message \"cheat\": not a test build");
            }
        }
    }
}

void ServerData::UpdateOffers(const Json& offers) {
    if (!offers.is_object()) {
        LogSink::Error(std::string(TAG) + "Offer changes are not a map");
        return;
    }
    // For {"a": 1, "b": 2} the multi updater sends the whole map once, while the loop sends ("a",
    // 1) and ("b", 2) separately, each with its own answer.
    const Json copy = offers;
    if (_host.UseMultiOffersUpdater()) {
        Apply(_host.SendOfferMultiUpdate(copy), "Offer update");
        return;
    }
    for (auto it = copy.begin(); it != copy.end(); ++it) Apply(_host.SendOfferUpdate(it.key(), it.value()), "Offer update");
}

// The failure handler keeps the bare pointer `what` until the promise settles, so callers must
// pass text that lives as long as the program, such as a literal. It does not use this object, so
// failures are logged even after it is gone.
void ServerData::Apply(IServerDataHost::Answer answer, const char* what) {
    std::weak_ptr<bool> alive = _alive;
    answer
        .Then([this, alive](const std::shared_ptr<BaseApiResponse>& response) {
            if (!alive.expired() && response) _host.ApplyResponse(*response);
        })
        .Catch([what](const std::exception_ptr& error) {
            LogSink::Error(std::string(TAG) + what + " failed: " + foundation::DescribeException(error));
        });
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(ServerDataRecord)

} // namespace game
