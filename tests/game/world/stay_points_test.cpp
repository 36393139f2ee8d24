/*
 * Checks how a building answers questions about its row of stay points: which empty point a
 * character should take, how many are busy, which one lies nearer the head, and whom a point
 * belongs to. Each test gets a new engine with a building, four points and three characters, puts
 * characters on points, and then asks the component or a single point. Who stands where is kept on
 * the points themselves, so a second call to Occupy adds to the first unless the characters are
 * removed in between. Points are compared by Id, with 0 for no point.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/world/MapObjectBase.h"
#include "game/world/staypoints/MapObjectComponentStayPoints.h"

namespace {

/// A building with a row of four stay points and three characters.
class StayPointsTest : public ::testing::Test {
protected:
    // The points hang below a child of the building, so the search for their owner has to climb
    // more than one level. Init runs last, when the list is already filled; the first test expects
    // Ids 1 to 4 in list order after it.
    StayPointsTest() {
        engine::GameObject& points = engine.CreateObject("Points", &building.GetGameObject());
        for (int i = 0; i < 4; ++i) {
            auto& p = engine.CreateObject("P" + std::to_string(i + 1), &points).AddComponent<game::MapObjectStayPoint>();
            row.push_back(&p);
        }
        // Listed out of scene order: the list is the queue.
        stay._all = {row[0], row[1], row[2], row[3]};
        for (int i = 0; i < 3; ++i)
            who.push_back(&engine.CreateObject("C" + std::to_string(i)).AddComponent<game::MapObjectBase>());
        building.Init(nullptr, nullptr);
    }
    /// Puts the characters on the points (1-based), one each.
    void Occupy(const std::vector<int>& ids) {
        // Occupy({1, 3}) puts C0 on point 1 and C1 on point 3. Ids must lie between 1 and 4,
        // because the index into row is not checked.
        for (std::size_t i = 0; i < ids.size(); ++i) row[static_cast<std::size_t>(ids[i] - 1)]->AddCharacterStayOnPoint(Who(i));
    }
    // Creates characters up to the index asked for, so Who(5) adds three more to the first three.
    // The result is null if a test has nulled that slot.
    game::MapObjectBase* Who(std::size_t i) {
        while (who.size() <= i) who.push_back(&engine.CreateObject("C").AddComponent<game::MapObjectBase>());
        return who[i];
    }
    // Zero can stand for no point because the Ids start at 1.
    static int IdOf(const game::MapObjectStayPoint* p) { return p ? p->Id : 0; }

    // Must stay the first member: the building and the component below are created from it in
    // their initialisers, and it is destroyed after them.
    engine::Engine engine;
    game::MapObjectBase& building = engine.CreateObject("Market").AddComponent<game::MapObjectBase>();
    game::MapObjectComponentStayPoints& stay = building.GetGameObject().AddComponent<game::MapObjectComponentStayPoints>();
    std::vector<game::MapObjectStayPoint*> row;
    std::vector<game::MapObjectBase*> who;
};

} // namespace

TEST_F(StayPointsTest, TheQueueTable) {
    EXPECT_EQ((std::vector<int>{row[0]->Id, row[1]->Id, row[2]->Id, row[3]->Id}), (std::vector<int>{1, 2, 3, 4}));
    struct Case {
        const char* name;
        std::vector<int> taken;  // points with a character, in character order
        // The place right behind the last taken point, not simply the empty point with the highest
        // Id: with 1 and 2 taken it is 3, not 4. When the tail itself is taken, as with 1 and 4,
        // it falls back to the first gap, 2.
        int lastEmpty;           // for a character standing nowhere
        int firstEmpty;
        int busy;
    };
    const std::vector<Case> cases = {
        {"all empty: the head", {}, 1, 1, 0},
        {"1 and 3 taken: the empty tail", {1, 3}, 4, 2, 2},
        {"1 and 4 taken: the first gap", {1, 4}, 2, 2, 2},
        {"tail after a full front", {1, 2}, 3, 3, 2},
        {"all taken", {1, 2, 3, 4}, 0, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The points keep their characters from one row to the next, so the row is emptied first.
        // Four characters are enough, since no case places more.
        for (auto* p : row)
            for (std::size_t i = 0; i < 4; ++i) p->Remove(Who(i));
        Occupy(c.taken);
        // Index 5 lies beyond the characters Occupy places here, so no point can count as the
        // stranger's own.
        game::MapObjectBase* stranger = Who(5);
        EXPECT_EQ(IdOf(stay.GetLastEmptyStayPoint(stranger)), c.lastEmpty);
        EXPECT_EQ(IdOf(stay.GetFirstEmptyStayPoint(stranger)), c.firstEmpty);
        EXPECT_EQ(stay.BusyStayPointsCount(), c.busy);
        EXPECT_EQ(stay.HasEmptyStayPoint(), c.busy < 4);
        game::MapObjectStayPoint* found = nullptr;
        EXPECT_EQ(stay.TryGetFirstEmptyStayPoint(stranger, found), c.firstEmpty != 0);
        EXPECT_EQ(IdOf(found), c.firstEmpty);
    }
}

TEST_F(StayPointsTest, ACharacterCountsItsOwnPointAsEmpty) {
    Occupy({1, 2, 3, 4});  // C0 stands on point 1 ... C3 on point 4
    // Point 4 is empty for C3 alone, which makes it the empty tail; a stranger gets no point from
    // a full row, as the table shows.
    EXPECT_EQ(IdOf(stay.GetLastEmptyStayPoint(Who(3))), 4) << "its own place at the back";
    EXPECT_EQ(IdOf(stay.GetFirstEmptyStayPoint(Who(2))), 3);
    EXPECT_TRUE(row[0]->IsEmptyForCharacter(Who(0)));
    EXPECT_FALSE(row[0]->IsEmptyForCharacter(Who(1)));
    // A second character does not push the first one off, and from then on the point is empty for
    // neither of them.
    row[0]->AddCharacterStayOnPoint(Who(1));
    EXPECT_FALSE(row[0]->IsEmptyForCharacter(Who(0))) << "two on the point";
}

TEST_F(StayPointsTest, WalkingCharactersCountOnlyForTheMoveToQuestions) {
    row[0]->AddCharacterStayOnPoint(Who(0));
    row[1]->AddCharacterMoveToPoint(Who(1));
    row[1]->AddCharacterMoveToPoint(Who(1));
    EXPECT_EQ(row[1]->CharactersMoveTo().size(), 1u) << "added twice, kept once";
    // Point 1 is stood on and point 2 is only walked to: one busy by standing, two with the
    // walkers, which leaves two of the four free.
    EXPECT_EQ(stay.BusyStayPointsCount(), 1);
    EXPECT_EQ(stay.BusyStayPointsCountWithMoveTo(), 2);
    EXPECT_EQ(stay.FreeStayPointsCountWithMoveTo(), 2);
    EXPECT_TRUE(stay.HasEmptyStayPointWithMoveTo());
    EXPECT_FALSE(row[1]->IsEmptyByMoveForCharacter(Who(2)));
    EXPECT_TRUE(row[1]->IsEmptyByMoveForCharacter(Who(1)));
    // Remove also drops a character that is still on its way, with no separate call for walkers.
    row[1]->Remove(Who(1));
    EXPECT_EQ(row[1]->CharacterMoveTo(), nullptr);
    EXPECT_EQ(stay.BusyStayPointsCountWithMoveTo(), 1);
}

TEST_F(StayPointsTest, NextPointIsOnePlaceNearerTheHead) {
    EXPECT_EQ(IdOf(stay.GetNextStayPoint(row[2])), 2);
    EXPECT_EQ(stay.GetNextStayPoint(row[0]), nullptr) << "the head";
    auto& elsewhere = engine.CreateObject("Elsewhere").AddComponent<game::MapObjectStayPoint>();
    // Starts on a real point, so the null below shows that a failed lookup clears the result.
    game::MapObjectStayPoint* next = row[0];
    EXPECT_FALSE(stay.TryGetNextStayPoint(&elsewhere, next));
    EXPECT_EQ(next, nullptr);
}

TEST_F(StayPointsTest, RandomPicksStayAmongTheEmptyPoints) {
    Occupy({1, 3});
    std::set<int> seen;
    // If both empty points are equally likely, 200 draws practically never miss one, so the set
    // shows that both turn up and that no taken point does.
    for (int i = 0; i < 200; ++i) seen.insert(IdOf(stay.GetRandomEmptyStayPoint(Who(7))));
    EXPECT_EQ(seen, (std::set<int>{2, 4}));
    // Adds to the characters already there: point 3 now holds C1 and C2, and no point is left
    // empty.
    Occupy({1, 2, 3, 4});
    game::MapObjectStayPoint* found = row[0];
    EXPECT_FALSE(stay.TryGetRandomEmptyStayPoint(Who(7), found));
    // Ignores who stands where, so a full row still gives a point; the empty list below gives
    // null.
    EXPECT_NE(stay.GetRandomPoint(), nullptr);
    stay._all.clear();
    EXPECT_EQ(stay.GetRandomPoint(), nullptr);
}

TEST_F(StayPointsTest, TheOwnerIsTheNearestMapObjectAboveAndGatesAvailability) {
    EXPECT_EQ(row[0]->MapObject(), &building);
    // Switching off the building is enough to make its points unavailable, though the points
    // themselves are not touched.
    building.GetGameObject().SetActive(false);
    EXPECT_FALSE(row[0]->IsAvailable());
    auto& loose = engine.CreateObject("Loose").AddComponent<game::MapObjectStayPoint>();
    EXPECT_EQ(loose.MapObject(), nullptr);
    EXPECT_TRUE(loose.IsAvailable()) << "no owner";
}

TEST_F(StayPointsTest, AGoneCharacterFreesItsPoint) {
    Occupy({4});
    engine.DestroyImmediate(Who(0)->GetGameObject());
    // The character is destroyed, so its slot is nulled to keep Who(0) from handing out a dangling
    // pointer.
    who[0] = nullptr;
    EXPECT_EQ(row[3]->CharacterOnPoint(), nullptr);
    EXPECT_EQ(IdOf(stay.GetLastEmptyStayPoint(nullptr)), 1);
}
