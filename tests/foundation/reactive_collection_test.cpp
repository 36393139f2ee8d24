/*
 * Checks the change streams of the reactive list and dictionary: which events a change sends, in
 * what order and with which values. A helper subscribes to all five streams and writes them into
 * one log, so the order between streams can be compared as well. Other tests cover refused
 * indexes, which are logged and change nothing, and a count stream that begins with the current
 * count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/log/LogSink.h"
#include "foundation/reactive/ReactiveCollection.h"
#include "foundation/reactive/ReactiveDictionary.h"

using foundation::ReactiveCollection;
using foundation::ReactiveDictionary;

namespace {
// Records every stream of a collection or dictionary as text lines.
template <class C, class Describe>
std::vector<std::string>* Watch(const C& c, std::vector<std::string>& log, Describe key) {
    // The returned subscription is discarded and stays active. The log is captured by reference,
    // so it must exist for as long as the collection changes; key is copied because it is a
    // parameter.
    c.ObserveAdd().Subscribe([&log, key](const auto& e) { log.push_back("add " + key(e) + "=" + std::to_string(e.value)); });
    c.ObserveRemove().Subscribe([&log, key](const auto& e) { log.push_back("remove " + key(e) + "=" + std::to_string(e.value)); });
    c.ObserveReplace().Subscribe([&log, key](const auto& e) {
        log.push_back("replace " + key(e) + " " + std::to_string(e.oldValue) + "->" + std::to_string(e.newValue));
    });
    c.ObserveReset().Subscribe([&log](const auto&) { log.push_back("reset"); });
    c.ObserveCountChanged().Subscribe([&log](std::size_t n) { log.push_back("count " + std::to_string(n)); });
    return &log;
}
} // namespace

TEST(ReactiveCollection, TellsEveryChangeWithIndexAndValues) {
    ReactiveCollection<int> list;
    std::vector<std::string> log;
    Watch(list, log, [](const auto& e) { return std::to_string(e.index); });
    list.Add(10);
    list.Add(30);
    list.Insert(1, 20);
    // A replacement leaves the size alone, so it sends no count line.
    list.SetItem(2, 31);
    EXPECT_TRUE(list.Remove(10));
    // No element equals 99: the call returns false and leaves no trace in the log.
    EXPECT_FALSE(list.Remove(99));
    list.Clear();
    // Clearing an empty list still sends a reset, but no count, since 0 stays 0. This is the lone
    // "reset" at the end of the expected log.
    list.Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"add 0=10", "count 1", "add 1=30", "count 2", "add 1=20", "count 3",
                                             "replace 2 30->31", "remove 0=10", "count 2", "reset", "count 0", "reset"}));
}

TEST(ReactiveCollection, LogsAnIndexOutOfRangeAndChangesNothing) {
    std::vector<std::string> errors;
    foundation::LogSink::SetCallback([&](foundation::LogLevel, std::string_view t) { errors.emplace_back(t); });
    ReactiveCollection<int> list(std::vector<int>{1});
    int events = 0;
    list.ObserveRemove().Subscribe([&](const auto&) { ++events; });
    // The list has one element, so index 1 equals the count and is already out of range.
    list.RemoveAt(1);
    list.SetItem(5, 2);
    list.Insert(3, 2);
    foundation::LogSink::SetCallback({});
    EXPECT_EQ(events, 0);
    EXPECT_EQ(list.Count(), 1u);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "[ReactiveCollection] RemoveAt: index 1 out of range (count 1)");
}

TEST(ReactiveDictionary, TellsEveryChangeWithKeyAndValuesInInsertionOrder) {
    ReactiveDictionary<std::string, int> map;
    std::vector<std::string> log;
    Watch(map, log, [](const auto& e) { return e.key; });
    map.Set("b", 1);
    map.Set("a", 2);
    // Setting a known key sends a replace with the old and new value, and "b" keeps its first
    // place in the iteration.
    map.Set("b", 3);
    // TryAdd does not overwrite: "a" keeps 2, as the later "remove a=2" shows.
    EXPECT_FALSE(map.TryAdd("a", 9));
    EXPECT_TRUE(map.Remove("a"));
    EXPECT_FALSE(map.Remove("a"));
    map.Set("c", 4);
    std::vector<std::string> keys;
    for (const auto& [k, v] : map) keys.push_back(k + std::to_string(v));
    EXPECT_EQ(keys, (std::vector<std::string>{"b3", "c4"}));
    // ASSERT ends the test on a null result, before the pointer is dereferenced.
    ASSERT_NE(map.TryGetValue("c"), nullptr);
    EXPECT_EQ(*map.TryGetValue("c"), 4);
    EXPECT_EQ(map.TryGetValue("a"), nullptr);
    map.Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"add b=1", "count 1", "add a=2", "count 2", "replace b 1->3", "remove a=2",
                                             "count 1", "add c=4", "count 2", "reset", "count 0"}));
}

TEST(ReactiveDictionary, CountStreamCanStartWithTheCurrentCount) {
    ReactiveDictionary<int, float> map;
    map.Set(1, 1.0f);
    std::vector<std::size_t> counts;
    // With true the current count, 1, is delivered during Subscribe. The second key then gives 2,
    // and overwriting that key gives nothing.
    map.ObserveCountChanged(true).Subscribe([&](std::size_t n) { counts.push_back(n); });
    map.Set(2, 2.0f);
    map.Set(2, 3.0f);
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2}));
}
