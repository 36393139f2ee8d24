#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/core/Game.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Quests.h"
#include "game/net/records/ServerAd.h"
#include "game/net/records/ServerQuests.h"
#include "game/player/UserAds.h"
#include "game/player/UserData.h"
#include "game/player/UserQuests.h"
#include "game/ui/IWindowsController.h"
#include "game/world/MapBase.h"
#include "game/world/buildings/MapObjectQuest.h"
#include "game/world/units/UnitView.h"
#include "game/hud/HudFixture.h"
#include "game/player/AdsFixture.h"
#include "support/game/UserMapFake.h"

namespace game::test {

/// Writes a loaded static table in place. Rows are replaced whole (their links found
/// again), never added: the table's records must not move.
template <class Table, class Row>
struct RowWriter : Table {
    static IdMap<Row>& Of(const Table& table) {
        auto member = &RowWriter::MutableAll;
        return (const_cast<Table&>(table).*member)();
    }
};

/// Adverts whose rewarded completion waits for the test.
class QuestAdverts : public PartnersAdsFake {
public:
    bool IsRewardAvailable(UserAdType point) const override { return loaded && point == 10; }
    void ShowAdPoint(UserAdType point, std::function<void(const AdOptions&)> onDone, std::function<void()>) override;
    void Finish();
    bool loaded = true;
    std::vector<UserAdType> shown;
    std::function<void(const AdOptions&)> pending;
};

/// The loaded game with the real HUD and windows, and a map of quest givers published as
/// the current map. Unused buildings of the design data are renamed into quest givers:
/// "Quester_Side" (zone 1), "Quester_Reef" (zone 2), "Quester_Part" (zone 1) and
/// "Quester_Build" (zone 1); each test gives them quests with `Rewrite`.
class QuestFixture : public HudFixture {
public:
    static constexpr int SIDE = 6, REEF = 5, PART = 10, BUILD = 3, MAIN = 7, SHIP = 8;

    QuestFixture();
    ~QuestFixture() override;

    void SetUp() override;

    const Quest& Q(int id) const { return *Game::Static().Quests().Get(id, false); }
    const Entity& E(int id) const { return *Game::Static().Entities().Get(id, false); }

    void RenameEntity(int id, const std::string& code, int zone);
    /// Row `id` becomes a copy of row `from` (which has the needed item wanted) changed by
    /// `change`, keeping its id and code.
    void Rewrite(int id, int from, const std::function<void(Quest&)>& change);

    /// The player's record of a quest, set as given.
    ServerQuest& State(int id, int progress, bool rewarded = false, std::int64_t timeEnd = 0);

    /// A map with a giver per entity id, initialised and published as the current map.
    void MakeMap(const std::vector<int>& givers);

    /// A reward advert ready at point 10 of the player.
    void ReadyAdvert();

    int CountOpened(const std::string& type) const;
    /// The back key, as the window stack reads it.
    void PressBack();
    /// Closes every window there is, the follow-ups included, and lets the closes end.
    void CloseAll();

    QuestAdverts* Ads = nullptr;
    UserQuests* quests = nullptr;
    std::vector<std::string> Opened;
    foundation::Disposable opened;
    UserMapFake userMap;
    engine::GameObject& root = Engine.CreateObject("Map_1");
    Map& map = root.AddComponent<Map>();
};

} // namespace game::test
