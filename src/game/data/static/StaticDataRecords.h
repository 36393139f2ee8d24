#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/fields/RecordDecl.h"
#include "game/data/static/JsonText.h"

namespace game {

/// A file asked for by the download: its name and the version the device holds.
struct FileWithVersion {
    std::string Name;  // "name"
    std::int64_t Version = 0;  // "ver"

    static void Describe(auto& d) {
        d.Field("name", &FileWithVersion::Name);
        d.Field("ver", &FileWithVersion::Version);
    }
};
FIELDS_RECORD(FileWithVersion);

/// A downloaded file: its text as received and its version.
struct FileWithVersionData {
    Json Data;  // "data"
    std::optional<std::int64_t> Version;  // "ver"

    static void Describe(auto& d) {
        d.Field("data", &FileWithVersionData::Data);
        d.Field("ver", &FileWithVersionData::Version);
    }
};
FIELDS_RECORD(FileWithVersionData);

/// The model version of a data group, stored as the file "model_data".
struct ModelVersionData {
    std::int64_t Version = 0;  // "ver"
    std::int64_t Time = 0;  // "time"

    static void Describe(auto& d) {
        d.Field("ver", &ModelVersionData::Version);
        d.Field("time", &ModelVersionData::Time);
    }

    bool operator==(const ModelVersionData&) const = default;
};
FIELDS_RECORD(ModelVersionData);

} // namespace game
