#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/static/StaticDataRecords.h"

namespace game {

class FileResourcesLoader;
class FileVersionsByGroup;

/// The download of a data group's files ("getrawfiles"). The request lists every data
/// file with the version the device holds; the answer is a raw text body, not JSON.
class UpdateStaticDataOperation {
public:
    static constexpr std::string_view ACTION = "getrawfiles";

    /// The members of the request of its own; the API envelope (action, "grp", ...) is added
    /// by the request manager.
    struct StaticDataRequest {
        std::vector<FileWithVersion> Files;  // "files"
        std::int64_t ModelGroup = 0;  // "model_grp"

        Json ToJson() const;
    };

    /// The parsed raw body: files in body order, first entry of a name kept.
    struct StaticDataResponse {
        /// Entries a body may hold, duplicates included; the game asks for a few dozen files.
        static constexpr std::size_t MAX_FILES = 1024;

        std::vector<std::pair<std::string, FileWithVersionData>> Files;
        ModelVersionData ModelData;
        std::string Error;  // set when the body cannot be read; then nothing is kept

        /// Reads the raw body. Lengths count UTF-16 code units of the UTF-8 text.
        void OnParsed(std::string_view responseText);
        /// Stores every received file with its version and the model version as "model_data"
        /// in `store`; an unreadable body stores nothing. Returns the files written.
        int SaveTo(FileVersionsByGroup& store) const;
        const FileWithVersionData* Find(std::string_view name) const;
    };

    /// Builds the request for group `grp` from the names of `fileNames` (the data files and
    /// "lang_" + locale) and the versions of that group's store.
    UpdateStaticDataOperation(FileResourcesLoader& loader, std::int64_t grp, std::vector<std::string> fileNames);

    std::int64_t Group() const { return _request.ModelGroup; }
    const StaticDataRequest& Request() const { return _request; }
    StaticDataResponse& Response() { return _response; }

    /// Parses the body and keeps only files this request asked for (and "model_data") whose
    /// names are safe as file names; the others are logged and dropped.
    void OnParsed(std::string_view responseText);

private:
    StaticDataRequest _request;
    StaticDataResponse _response;
};

} // namespace game
