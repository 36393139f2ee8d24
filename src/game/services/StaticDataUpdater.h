#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "foundation/promise/Promise.h"
#include "game/data/static/StaticDataRecords.h"
#include "game/data/static/UpdateStaticDataOperation.h"
#include "game/net/Operation.h"

namespace game {

/// The "getrawfiles" request: the group's files with the versions the device holds.
struct StaticFilesRequest : RequestRecord<StaticFilesRequest, BaseApiRequest> {
    std::vector<FileWithVersion> files;  ///< "files"
    std::int64_t model_grp = 0;          ///< "model_grp"

    StaticFilesRequest() : RequestRecord(std::string(UpdateStaticDataOperation::ACTION)) {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("files", &StaticFilesRequest::files);
        d.Field("model_grp", &StaticFilesRequest::model_grp);
    }
};
FIELDS_RECORD(StaticFilesRequest);

/// The raw-text answer, read by the download it belongs to.
class StaticFilesResponse final : public BaseResponse, public INotJsonResponse {
public:
    StaticFilesResponse() = default;
    explicit StaticFilesResponse(std::shared_ptr<UpdateStaticDataOperation> download) : _download(std::move(download)) {}

    const std::string& ResponseText() const override { return _text; }
    void SetResponseText(std::string text) override { _text = std::move(text); }
    /// The body is not a record: no clock, no session key; only the files.
    /// An answer of JSON form is the server's error record ("error"); the request manager
    /// handles it like any other.
    void OnParsed(const std::string& body) override;
    const std::shared_ptr<UpdateStaticDataOperation>& Download() const { return _download; }

private:
    std::shared_ptr<UpdateStaticDataOperation> _download;
    std::string _text;
};

/// The download of a data group's files as an operation the provider sends. No local
/// handler answers it.
class StaticFilesOperation final : public BaseApiOperation<StaticFilesRequest, StaticFilesResponse> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    explicit StaticFilesOperation(std::shared_ptr<UpdateStaticDataOperation> download);

    std::shared_ptr<BaseResponse> CreateResponse() const override {
        return std::make_shared<StaticFilesResponse>(_download);
    }
    const std::shared_ptr<UpdateStaticDataOperation>& Download() const { return _download; }

private:
    std::shared_ptr<UpdateStaticDataOperation> _download;
};

/// Asks the server for newer files of the player's data group once the login chain has
/// connected and stores them after any read of the static files. Its state that outlives
/// one load is class-wide; an instance may go away before its `Update` settles.
class StaticDataUpdater {
public:
    static constexpr const char* TAG = "[StaticDataUpdater]";

    /// Data groups already verified in this run; emptied by every in-process reload.
    static inline std::vector<int> CheckedGroupsInCurrentSession;

    /// True when fresh files were stored; false when there was nothing to ask for, the
    /// answer listed no file, or the request failed. Never rejects.
    foundation::Promise<bool> Update();
};

} // namespace game
