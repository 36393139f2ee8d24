/*
 * Pins down the edge cases of the collection and time helpers in Utils: empty and null input,
 * ties, bounds, overflow and rounding. Random helpers run on fixed seeds, so their results repeat.
 * The two constant holders at the top serve the test that lists constants by type; they pass the
 * address of each constant to a visitor, which can tell its exact type from that.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/random/Random.h"
#include "game/core/util/UtilsCollections.h"
#include "game/core/util/UtilsTime.h"

using namespace game;

namespace {

struct BaseNames {
    static constexpr const char* FIRST = "first";
    static constexpr int LIMIT = 3;
    static void DescribeConstants(auto& d) {
        d.Constant(&FIRST);
        d.Constant(&LIMIT);
    }
};

struct MoreNames : BaseNames {
    static constexpr long BIG = 7;
    static constexpr const char* SECOND = "second";
    static constexpr int COUNT = 5;
    static constexpr unsigned MASK = 1;
    static void DescribeConstants(auto& d) {
        // The base goes first, which puts inherited constants ahead of the type's own in the
        // result.
        BaseNames::DescribeConstants(d);
        d.Constant(&BIG);
        d.Constant(&SECOND);
        d.Constant(&COUNT);
        d.Constant(&MASK);
    }
};

} // namespace

// The vectors a and b have the same size and the same distinct values but different counts, so
// they differ; order alone does not matter. For pointers, two nulls are identical, while a null
// and a list are not.
TEST(UtilsCollections, ComparesContentWithMultiplicities) {
    const std::vector<int> a{1, 1, 2}, b{1, 2, 2}, c{2, 1, 1};
    EXPECT_FALSE(Utils::IsIdenticalContent(a, b));
    EXPECT_TRUE(Utils::IsIdenticalContent(a, c));
    EXPECT_TRUE(Utils::IsIdenticalContent(&a, &a));
    EXPECT_FALSE(Utils::IsIdenticalContent(&a, static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_TRUE(Utils::IsIdenticalContent(static_cast<const std::vector<int>*>(nullptr),
                                          static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_FALSE(Utils::IsIdenticalContent(std::vector<int>{1, 2}, std::vector<int>{1, 2, 2}));
}

// Looks downwards despite the helper's name: 7 finds key 5, 10 finds itself, and 0 lies below the
// smallest key and finds nothing. An unordered map is accepted too.
TEST(UtilsCollections, FindsTheGreatestKeyNotAboveAValue) {
    const std::map<int, std::string> m{{1, "a"}, {5, "b"}, {10, "c"}};
    struct Case { int v; std::optional<int> key; };
    const Case cases[] = {{7, 5}, {10, 10}, {0, std::nullopt}, {100, 10}, {1, 1}};
    for (const auto& c : cases) {
        auto found = Utils::TryGetDictionaryValueMoreOrEqual(m, c.v);
        ASSERT_EQ(found.has_value(), c.key.has_value()) << c.v;
        if (found) {
            EXPECT_EQ(found->first, *c.key) << c.v;
        }
    }
    EXPECT_EQ(Utils::TryGetDictionaryValueMoreOrEqual(std::unordered_map<int, int>{}, 3), std::nullopt);
}

TEST(UtilsCollections, WeightedElementsWithoutWeightAreNeverPicked) {
    struct Entry { int id; float weight; };
    // Only id 3 has a positive weight. Zero and negative weights must neither be picked nor
    // disturb the share of the others.
    const std::vector<Entry> entries{{1, 0}, {2, 0}, {3, 1}, {4, -2}};
    foundation::Random rng(99);
    for (int i = 0; i < 2000; ++i) {
        auto pick = Utils::RandomElementByWeight(entries, [](const Entry& e) { return e.weight; }, rng);
        ASSERT_TRUE(pick);
        ASSERT_EQ(pick->id, 3);
    }
    const std::vector<Entry> none{{1, 0}};
    // With no positive weight at all, the result is empty.
    EXPECT_FALSE(Utils::RandomElementByWeight(none, [](const Entry& e) { return e.weight; }, rng));
}

TEST(UtilsCollections, WeightedElementsComeByTheirShare) {
    const std::vector<int> weights{1, 3};
    std::mt19937 rng(5);
    int second = 0;
    for (int i = 0; i < 4000; ++i) second += *Utils::RandomElementByWeight(weights, [](int w) { return w; }, rng) == 3;
    // Each number is its own weight, so 3 should come up in 3 / (1 + 3) = 0.75 of the draws. The
    // tolerance is over four standard deviations for 4000 draws.
    EXPECT_NEAR(second / 4000.0, 0.75, 0.03);
}

// Of the two items with key 1, the earlier one wins. Without a comparison the result is optional
// and empty input gives nullopt; with one the item itself is returned, so empty input has to
// throw. Passing std::greater turns the search into one for the largest key.
TEST(UtilsCollections, MinByKeepsTheFirstSmallest) {
    struct Item { int key; char name; };
    const std::vector<Item> items{{3, 'a'}, {1, 'b'}, {1, 'c'}};
    EXPECT_EQ(Utils::MinBy(items, [](const Item& i) { return i.key; })->name, 'b');
    EXPECT_EQ(Utils::MinBy(std::vector<Item>{}, [](const Item& i) { return i.key; }), std::nullopt);
    EXPECT_THROW(Utils::MinBy(std::vector<Item>{}, [](const Item& i) { return i.key; }, std::less<>{}),
                 std::invalid_argument);
    EXPECT_EQ(Utils::MinBy(items, [](const Item& i) { return i.key; }, std::greater<>{}).name, 'a');
}

TEST(UtilsCollections, ListHelpers) {
    std::vector<int> list{1, 2};
    Utils::AddOnce(list, 2);
    // Only 3 is appended, as 2 was already in the list.
    Utils::AddOnce(list, 3);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Utils::IndexOf(list, [](int v) { return v > 1; }), 1);
    EXPECT_EQ(Utils::IndexOf(list, [](int v) { return v > 5; }), -1);
    // The arguments are start index and count. Two elements from index 2 would run past the three
    // present, so the next call throws rather than shortening the range.
    EXPECT_EQ(Utils::GetRange(list, 1, 2), (std::vector<int>{2, 3}));
    EXPECT_THROW(Utils::GetRange(list, 2, 2), std::out_of_range);
    EXPECT_EQ(Utils::Join(list, ", "), "1, 2, 3");
    EXPECT_EQ(Utils::Join(list, "", [](int v) { return std::string(static_cast<size_t>(v), '*'); }), "******");
    // Removes the first element and returns it; on an empty list it gives nullopt.
    EXPECT_EQ(Utils::Shift(list), 1);
    EXPECT_EQ(list, (std::vector<int>{2, 3}));
    std::vector<int> empty;
    EXPECT_EQ(Utils::Shift(empty), std::nullopt);
    int sum = 0;
    // The callback also gets the zero-based index: 2 * 1 + 3 * 2 = 8.
    Utils::ForEach(list, [&](int v, int i) { sum += v * (i + 1); });
    EXPECT_EQ(sum, 2 + 6);
}

TEST(UtilsCollections, DictionaryHelpers) {
    const std::map<std::string, int> m{{"a", 1}, {"b", 2}};
    EXPECT_EQ(Utils::GetValue(m, std::string("b"), 7), 2);
    EXPECT_EQ(Utils::GetValue(m, std::string("z"), 7), 7);
    EXPECT_EQ(Utils::FirstOrDefaultValue(m, [](const std::string&, int v) { return v > 1; }), 2);
    // No entry matches, so the value type's default, 0, is returned.
    EXPECT_EQ(Utils::FirstOrDefaultValue(m, [](const std::string&, int v) { return v > 5; }), 0);
    EXPECT_EQ(Utils::Clone(m), m);
}

TEST(UtilsCollections, MakesASetWithTheGivenEquality) {
    const std::vector<std::string> names{"a", "A", "b", "a"};
    EXPECT_EQ(Utils::ToHashSet(names).size(), 3u);
    // The hash lowers the same first character as the equality below. Equal elements must hash
    // alike, or "a" and "A" could both stay in the set.
    struct NoCaseHash {
        size_t operator()(const std::string& s) const { return std::hash<char>{}(static_cast<char>(std::tolower(s[0]))); }
    };
    struct NoCaseEqual {
        bool operator()(const std::string& a, const std::string& b) const {
            return std::tolower(a[0]) == std::tolower(b[0]);
        }
    };
    EXPECT_EQ(Utils::ToHashSet(names, NoCaseHash{}, NoCaseEqual{}).size(), 2u);
}

// Storing at index 2 of an empty list first fills indexes 0 and 1 with zeros; an index already
// present is overwritten in place. A null list is ignored.
TEST(UtilsCollections, PadsAListToStoreAtAnIndex) {
    std::vector<float> list;
    Utils::ReplaceAtSmart(&list, 2, 5.f);
    EXPECT_EQ(list, (std::vector<float>{0, 0, 5}));
    Utils::ReplaceAtSmart(&list, 0, 1.f);
    EXPECT_EQ(list, (std::vector<float>{1, 0, 5}));
    Utils::ReplaceAtSmart(nullptr, 0, 1.f);
}

TEST(UtilsCollections, ShufflesAndPicksWithASeededGenerator) {
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    std::mt19937 a(11), b(11);
    std::vector<int> other = list;
    Utils::Shuffle(list, a);
    Utils::Shuffle(other, b);
    // Equal seeds must give equal orders, and the check below shows that shuffling neither loses
    // nor repeats an element.
    EXPECT_EQ(list, other);
    EXPECT_TRUE(Utils::IsIdenticalContent(list, std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The true argument removes the picked element from the list. The values are distinct, so none
    // equal to it may remain.
    auto picked = Utils::RandomElement(list, true, a);
    ASSERT_TRUE(picked);
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(std::count(list.begin(), list.end(), *picked), 0);
}

TEST(UtilsCollections, ListsConstantsOfExactlyOneTypeInheritedFirst) {
    // The vectors compare the pointers, not the text, which works because the values come from the
    // very same constants.
    EXPECT_EQ((Utils::GetAllPublicStaticFieldsValues<const char*, MoreNames>()),
              (std::vector<const char*>{MoreNames::FIRST, MoreNames::SECOND}));
    // long, unsigned and int constants are told apart, not converted.
    EXPECT_EQ((Utils::GetAllPublicStaticFieldsValues<int, MoreNames>()), (std::vector<int>{3, 5}));
    EXPECT_EQ((Utils::GetAllPublicStaticFieldsValues<long, MoreNames>()), (std::vector<long>{7}));
    EXPECT_TRUE((Utils::GetAllPublicStaticFieldsValues<double, MoreNames>().empty()));
    EXPECT_EQ((Utils::GetAllPublicStaticFieldsValues<int, BaseNames>()), (std::vector<int>{3}));
}

TEST(UtilsTime, CountsUnixSecondsOfUtcTimePoints) {
    using namespace std::chrono;
    const sys_seconds t = sys_days{2024y / 1 / 2} + hours(3);
    EXPECT_EQ(Utils::ConvertToTimeStamp(t), 1704164400);
    // -1.5 s becomes -1: fractions are cut towards zero, not rounded down to -2.
    EXPECT_EQ(Utils::ConvertToTimeStamp(sys_time<milliseconds>(milliseconds(-1500))), -1);
    EXPECT_EQ(Utils::ConvertToDateTime(1704164400), t);
}

TEST(UtilsTime, MultipliesSpansRoundingHalfToEven) {
    // Half of 5 is 2.5 and goes to the even 2; half of 7 is 3.5 and goes to the even 4.
    EXPECT_EQ(Utils::Multiply(TimeSpan(5), 0.5).count(), 2);
    EXPECT_EQ(Utils::Multiply(TimeSpan(7), 0.5).count(), 4);
    EXPECT_EQ(Utils::Multiply(TimeSpan(3), int64_t{4}).count(), 12);
    EXPECT_THROW(Utils::Multiply(TimeSpan(1), std::nan("")), std::invalid_argument);
    // Three times half the range does not fit in 64 bits. Both the floating-point and the integer
    // overload must report that instead of wrapping.
    EXPECT_THROW(Utils::Multiply(TimeSpan(INT64_MAX / 2), 3.0), std::overflow_error);
    EXPECT_THROW(Utils::Multiply(TimeSpan(INT64_MAX / 2), int64_t{3}), std::overflow_error);
    EXPECT_DOUBLE_EQ(Utils::Divide(std::chrono::seconds(3), std::chrono::seconds(2)), 1.5);
}

TEST(UtilsTime, KnowsTheMainThread) {
    engine::MainThreadQueue queue;
    queue.MarkMainThread();
    EXPECT_TRUE(Utils::IsMain(std::this_thread::get_id(), queue));
    std::thread::id other;
    // Joined at once, so other is fully written before it is compared.
    std::thread([&] { other = std::this_thread::get_id(); }).join();
    EXPECT_FALSE(Utils::IsMain(other, queue));
}

TEST(UtilsTime, MapsProgressIntoABand) {
    // 20 + 0.5 * (40 - 20) = 30. Progress outside 0 to 1 is held at the ends of the band.
    EXPECT_DOUBLE_EQ(Utils::GetPercent(0.5, 20, 40), 30);
    EXPECT_DOUBLE_EQ(Utils::GetPercent(2, 20, 40), 40);
    EXPECT_DOUBLE_EQ(Utils::GetPercent(-1, 20, 40), 20);
    // Drops y and returns x and z as a two-component vector.
    EXPECT_EQ(Utils::WithoutY2({1, 2, 3}), glm::vec2(1, 3));
}

// Unlike WithoutY2, this keeps three components and sets y to 0.
TEST(UtilsTime, PutsAVectorOnTheGroundPlane) {
    EXPECT_EQ(Utils::WithoutY({1, 2, 3}), glm::vec3(1, 0, 3));
    EXPECT_EQ(Utils::WithoutY({-4, 0, 0.5f}), glm::vec3(-4, 0, 0.5f));
}
