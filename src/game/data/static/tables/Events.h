#pragma once

#include <string>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "game/data/items/ItemCount.h"
#include "game/data/static/StaticCollection.h"

namespace game {

/// A stage of a timed event: event items needed beyond the previous stage, and the reward.
struct EventStage {
    float NeedCount = 0;  // "need"
    std::vector<ItemCount> Reward;

    static void Describe(auto& d) {
        d.Field("need", &EventStage::NeedCount);
        d.Field("reward", &EventStage::Reward);
    }
};
FIELDS_RECORD(EventStage);

/// The stages of one timed event (file "events", keyed by event id).
struct StaticEvent : StaticCollectionItemCode {
    std::vector<EventStage> Stages;  // "data"

    static void Describe(auto& d) {
        StaticCollectionItemCode::Describe(d);
        d.Field("data", &StaticEvent::Stages);
    }
};
FIELDS_RECORD(StaticEvent);

class Events : public StaticCollection<StaticEvent> {
public:
    Events(IdMap<StaticEvent> all, const StaticData* root) : StaticCollection("Events", std::move(all), root) {}
};

/// A rating stage of an event: places From ≤ place < To get the reward (file "leaderboard_events").
struct EventLeaderboardStage : StaticCollectionItemCode {
    float From = 0;
    float To = 0;
    std::vector<ItemCount> Reward;

    std::string ToString() const;

    static void Describe(auto& d) {
        StaticCollectionItemCode::Describe(d);
        d.Field("from", &EventLeaderboardStage::From);
        d.Field("to", &EventLeaderboardStage::To);
        d.Field("reward", &EventLeaderboardStage::Reward);
    }
};
FIELDS_RECORD(EventLeaderboardStage);

class EventLeaderboard : public StaticCollection<EventLeaderboardStage> {
public:
    EventLeaderboard(IdMap<EventLeaderboardStage> all, const StaticData* root)
        : StaticCollection("EventLeaderboard", std::move(all), root) {}

    /// The first stage, in table order, holding the place; null when none does.
    const EventLeaderboardStage* StageOfPlace(float place) const;
};

/// A level of an event vault.
struct PBEventLevel {
    float NeedCount = 0;  // "need": content at which the vault opens
    float Capacity = 0;  // most the vault holds
    float ExchangeRate = 0;  // "currency_exchange_rate": content per event item
    std::int32_t Pos = 0;  // the bank position sold to open the vault

    static void Describe(auto& d) {
        d.Field("need", &PBEventLevel::NeedCount);
        d.Field("capacity", &PBEventLevel::Capacity);
        d.Field("currency_exchange_rate", &PBEventLevel::ExchangeRate);
        d.Field("pos", &PBEventLevel::Pos);
    }
};
FIELDS_RECORD(PBEventLevel);

/// The vault levels of one event (file "pb_events", keyed by event id).
struct PBEvent : StaticCollectionItemCode {
    std::vector<PBEventLevel> Levels;  // "data"

    /// The level in use: the player's vault level clamped to the list; null for no levels.
    const PBEventLevel* LevelAt(std::int32_t vaultLevel) const;

    static void Describe(auto& d) {
        StaticCollectionItemCode::Describe(d);
        d.Field("data", &PBEvent::Levels);
    }
};
FIELDS_RECORD(PBEvent);

class PBEvents : public StaticCollection<PBEvent> {
public:
    PBEvents(IdMap<PBEvent> all, const StaticData* root) : StaticCollection("PBEvents", std::move(all), root) {}
};

/// One rule of the user-group table (group-less file "user_group").
struct StaticUserGroupsData : StaticCollectionItemCode {
    std::optional<std::int32_t> CurrentGroup;  // "curr_grp"
    std::optional<bool> IsPayer;  // "payer"
    std::string MinRegisterVersion;  // "min_reg_ver"
    std::string MaxRegisterVersion;  // "max_reg_ver"
    std::optional<std::int32_t> StartLevel;  // "slevel"
    std::optional<std::int32_t> EndLevel;  // "elevel"
    std::optional<std::int32_t> Divider;  // "dev"
    std::optional<std::int32_t> Modulo;  // "val"
    std::int32_t SetGroup = 0;  // "set_grp"

    static void Describe(auto& d) {
        StaticCollectionItemCode::Describe(d);
        d.Field("curr_grp", &StaticUserGroupsData::CurrentGroup);
        d.Field("payer", &StaticUserGroupsData::IsPayer);
        d.Field("min_reg_ver", &StaticUserGroupsData::MinRegisterVersion);
        d.Field("max_reg_ver", &StaticUserGroupsData::MaxRegisterVersion);
        d.Field("slevel", &StaticUserGroupsData::StartLevel);
        d.Field("elevel", &StaticUserGroupsData::EndLevel);
        d.Field("dev", &StaticUserGroupsData::Divider);
        d.Field("val", &StaticUserGroupsData::Modulo);
        d.Field("set_grp", &StaticUserGroupsData::SetGroup);
    }
};
FIELDS_RECORD(StaticUserGroupsData);

/// The user-group rules. They never move a player to another group.
struct StaticUserGroups {
    static constexpr const char* FILE_NAME = "user_group";

    IdMap<StaticUserGroupsData> Rules;

    /// Sets `nextGroup` to 1 and answers false, whatever the rules hold.
    bool TryGetNextGroup(std::int32_t& nextGroup) const {
        nextGroup = 1;
        return false;
    }
};

} // namespace game
