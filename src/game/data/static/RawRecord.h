#pragma once

#include "game/data/static/JsonText.h"
#include "game/data/static/StaticCollection.h"

namespace game {

/// A record kept as its JSON, for the tables whose typed records are built elsewhere
/// (items, drops, shop, bank, upgrades, advert offers): its id, its code and the rest.
struct RawRecord : StaticCollectionItemCode {
    Json Data;

    /// From a record of an id-keyed file; `id` is the member name it was listed under.
    static RawRecord From(std::int32_t id, Json data) {
        RawRecord r;
        r.Id = id;
        if (auto it = data.find("#id"); it != data.end() && it->is_string()) r.ModelId = it->get<std::string>();
        r.Data = std::move(data);
        return r;
    }
};

/// An id-keyed table of raw records.
class RawCollection : public StaticCollectionCode<RawRecord> {
public:
    using StaticCollectionCode<RawRecord>::StaticCollectionCode;

    /// From the parsed file: every member value must be a JSON object.
    static IdMap<RawRecord> FromJson(IdMap<Json>& file) {
        IdMap<RawRecord> map;
        map.reserve(file.size());
        for (auto& [id, data] : file) map.insert_or_assign(id, RawRecord::From(id, std::move(data)));
        return map;
    }
};

} // namespace game
