#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/fields/FieldTraits.h"
#include "foundation/reactive/Observable.h"
#include "foundation/reactive/Subject.h"
#include "game/core/IServerDataHost.h"

namespace game {

/// The per-user block of the server's "serv" map. The profile stays JSON here; the
/// local save operation reads it into the profile record.
struct ServerDataRecord {
    using Json = foundation::fields::Json;

    Json Drop;            ///< "drop": items the server dropped to the player
    Json Profile;         ///< "profile": a replacement copy of the player's profile
    Json ServerMessages;  ///< "msg": list of commands, maps of text to text
    Json Offers;          ///< "actions": offer id -> value

    static void Describe(auto& d) {
        d.Field("drop", &ServerDataRecord::Drop).OmitDefault();
        d.Field("profile", &ServerDataRecord::Profile).OmitDefault();
        d.Field("msg", &ServerDataRecord::ServerMessages).OmitDefault();
        d.Field("actions", &ServerDataRecord::Offers).OmitDefault();
    }
};
FIELDS_RECORD(ServerDataRecord);

/// Applies the block the game server attaches to its answers for the current user:
/// drops, a replacement profile, server commands and offer changes. New at every load,
/// reached as `Game.Server`. Main thread only.
class ServerData {
public:
    using Json = foundation::fields::Json;
    static constexpr std::string_view TAG = "[ServerData] ";

    /// The host must outlive the holder; windows and answers arriving after the holder
    /// is gone are ignored.
    explicit ServerData(IServerDataHost& host) : _host(host) {}
    ~ServerData() { *_alive = false; }
    ServerData(const ServerData&) = delete;
    ServerData& operator=(const ServerData&) = delete;

    /// Applies the record of the current user from `serverData` (the answer's "serv":
    /// user id -> record). `byServer`: the answer came from the server, not the local
    /// provider; `isSync`: the answer's profile-sync flag.
    void Update(const Json& serverData, bool byServer, bool isSync);

    /// Raised after a replacement profile was applied within a profile sync.
    foundation::Observable<foundation::Unit> ProfileUpdated() const { return _profileUpdated.AsObservable(); }

private:
    void ApplyProfile(const Json& profile, bool isSync);
    void ClearData(const BaseApiResponse& answer, bool withNotice);
    void HandleMessages(const Json& messages);
    void UpdateOffers(const Json& offers);
    void Apply(IServerDataHost::Answer answer, const char* what);

    IServerDataHost& _host;
    foundation::Subject<foundation::Unit> _profileUpdated;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace game
