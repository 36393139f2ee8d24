#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "foundation/log/LogSink.h"
#include "game/data/static/IdMap.h"
#include "game/data/static/StaticCollectionItem.h"

namespace game {

/// An id-keyed table of static records in file order. A missing id above 0 is logged once
/// per table (the table lives for one load) and yields the fall-back record, which only
/// some tables have. Records are owned by the table and never move.
template <class T>
class StaticCollection {
public:
    using Record = T;
    using Map = IdMap<T>;

    /// `className` names the table in logs ("Quests"). `root` is the data set the records
    /// resolve their links through (may be null).
    StaticCollection(std::string className, Map all, const StaticData* root = nullptr)
        : _className(std::move(className)), _all(std::move(all)) {
        for (auto& [id, record] : _all) record.AttachStatic(root);
    }
    StaticCollection(const StaticCollection&) = delete;
    StaticCollection& operator=(const StaticCollection&) = delete;
    virtual ~StaticCollection() = default;

    const T* Get(std::int32_t id, bool errorEnabled = true) const {
        if (const T* found = _all.Find(id)) return found;
        if (id <= 0 || !errorEnabled) return nullptr;
        if (_reportedIds.insert(id).second)
            foundation::LogSink::Error("Element '" + std::to_string(id) + "' not found in collection " + _className);
        return UnknownItem();
    }
    const T* operator[](std::int32_t id) const { return Get(id, true); }

    const T* UnknownItem() const { return _unknown ? &*_unknown : nullptr; }
    void SetUnknownItem(T item) { _unknown.emplace(std::move(item)); }

    const Map& All() const { return _all; }
    std::size_t Size() const { return _all.size(); }
    const std::string& ClassName() const { return _className; }

protected:
    Map& MutableAll() { return _all; }

private:
    std::string _className;
    Map _all;
    std::optional<T> _unknown;
    mutable std::unordered_set<std::int32_t> _reportedIds;
};

/// A table whose records are also found by their code name ("#id").
template <class T>
class StaticCollectionCode : public StaticCollection<T> {
public:
    using StaticCollection<T>::StaticCollection;
    using StaticCollection<T>::Get;

    /// The first record, in file order, with exactly this code; else the fall-back record.
    /// Walks the table: keep the result when asking often.
    const T* Get(std::string_view code, bool errorEnabled = true) const {
        for (const auto& [id, record] : this->All())
            if (record.ModelId == code) return &record;
        if (errorEnabled && _reportedCodes.insert(std::string(code)).second)
            foundation::LogSink::Warning("Element '" + std::string(code) + "' not found in collection " +
                                         this->ClassName());
        return this->UnknownItem();
    }
    const T* operator[](std::string_view code) const { return Get(code, true); }
    const T* operator[](std::int32_t id) const { return Get(id, true); }

private:
    mutable std::unordered_set<std::string> _reportedCodes;
};

/// A well-known record looked up by code on first use and kept, whatever the lookup gave.
template <class T>
class KeptLookup {
public:
    template <class Table>
    const T* Get(const Table& table, std::string_view code) const {
        if (!_done) {
            _found = table.Get(code);
            _done = true;
        }
        return _found;
    }

private:
    mutable const T* _found = nullptr;
    mutable bool _done = false;
};

} // namespace game
