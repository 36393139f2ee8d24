#pragma once

#include <cstdint>
#include <string>

#include "foundation/fields/RecordDecl.h"

namespace game {

class StaticData;

/// Base of every static record: its id ("id") and the data set it was loaded with, through
/// which its links to other tables resolve.
struct StaticCollectionItem {
    std::int32_t Id = 0;

    static void Describe(auto& d) { d.Field("id", &StaticCollectionItem::Id); }

    /// The data set holding this record; null for a record built outside a table.
    const StaticData* Static() const { return _static; }
    void AttachStatic(const StaticData* data) { _static = data; }

private:
    const StaticData* _static = nullptr;
};
FIELDS_RECORD(StaticCollectionItem);

/// A static record with a stable code name ("#id"), also used for asset paths and text keys.
struct StaticCollectionItemCode : StaticCollectionItem {
    std::string ModelId;

    static void Describe(auto& d) {
        StaticCollectionItem::Describe(d);
        d.Field("#id", &StaticCollectionItemCode::ModelId);
    }
};
FIELDS_RECORD(StaticCollectionItemCode);

/// A value wrapper {"id": n} used inside records.
template <class T>
struct ObjectId {
    T Id{};

    static void Describe(auto& d) { d.Field("id", &ObjectId::Id); }
    bool operator==(const ObjectId&) const = default;
};

/// A link from one record to a record of another table: resolved on first use and kept once
/// found; an id of 0 or below is no link. Not copied with its record.
template <class T>
class RecordLink {
public:
    RecordLink() = default;
    RecordLink(const RecordLink&) {}
    RecordLink& operator=(const RecordLink&) {
        _found = nullptr;
        return *this;
    }

    template <class Table>
    const T* Resolve(std::int32_t id, const Table* table) const {
        if (_found) return _found;
        if (id <= 0 || !table) return nullptr;
        _found = table->Get(id);
        return _found;
    }

private:
    mutable const T* _found = nullptr;
};

} // namespace game
