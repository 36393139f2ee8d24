/*
 * Downloads newer versions of the current data group's files and saves them, reporting the outcome
 * through one shared promise. Control runs from Update, which waits for the provider's connect,
 * through Send, which checks the preconditions and issues the request, to Store, which writes the
 * files once the static files lock is granted. One download object travels the whole path: it
 * supplies the request's file list, parses the answer and holds the result to save. Early exits
 * settle the promise with false rather than rejecting it.
 */
#include "game/services/StaticDataUpdater.h"

#include <algorithm>

#include "foundation/fields/Json.h"
#include "foundation/log/LogSink.h"
#include "game/core/Game.h"
#include "game/data/static/FileResourcesLoader.h"
#include "game/data/static/StaticData.h"
#include "game/services/IServiceProvider.h"

namespace game {

using foundation::LogSink;
using foundation::Promise;

StaticFilesOperation::StaticFilesOperation(std::shared_ptr<UpdateStaticDataOperation> download)
    : _download(std::move(download)) {
    auto request = std::make_shared<StaticFilesRequest>();
    if (_download) {
        request->files = _download->Request().Files;
        request->model_grp = _download->Group();
    }
    SetRequestObject(std::move(request));
}

// Leading whitespace is skipped so that a JSON error record is recognised by its first brace. Such
// a record stops here and never reaches the download; a body that starts with a brace but reports
// no error is still passed on, as is an empty one.
void StaticFilesResponse::OnParsed(const std::string& body) {
    const std::size_t first = body.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && body[first] == '{') {
        if (BaseResponse::ReadJson(body) && HasError()) return;
    }
    if (_download) _download->OnParsed(body);
}

namespace {

void Store(Promise<bool> result, std::shared_ptr<UpdateStaticDataOperation> download, std::int64_t group) {
    // Looked up again because the game may have gone away while this step waited for the lock.
    FileResourcesLoader* files = Game::Instance() ? Game::StaticFiles() : nullptr;
    if (!files) {
        result.TryResolve(false);
        return;
    }
    download->Response().SaveTo(files->GetGroup(group));
    LogSink::Info(std::string(StaticDataUpdater::TAG) + " All files updated");
    result.TryResolve(!download->Response().Files.empty());
}

void Send(Promise<bool> result) {
    // Fetched afresh instead of being passed in by Update, since the connect may come much later.
    IServiceProvider* provider = Game::Instance() ? Game::ServiceProvider() : nullptr;
    FileResourcesLoader* files = Game::Instance() ? Game::StaticFiles() : nullptr;
    // A provider that replaced the one connected to has its own chain to wait for.
    if (!provider || !provider->IsValid() || !provider->OnConnect().IsResolved() || !files) {
        result.TryResolve(false);
        return;
    }
    const int group = Game::Static().Group();
    // With 3 in this list and the current group 3, the promise resolves false and no request is
    // sent.
    const auto& checked = StaticDataUpdater::CheckedGroupsInCurrentSession;
    if (group < 1 || std::find(checked.begin(), checked.end(), group) != checked.end()) {
        result.TryResolve(false);
        return;
    }
    auto download = std::make_shared<UpdateStaticDataOperation>(*files, group, Game::Static().FileNames());
    // The response argument goes unused below: the parsed answer sits in the download, which the
    // operation and the callbacks share.
    provider->RequestAny(std::make_shared<StaticFilesOperation>(download), false)
        .Then([result, download, group](const IServiceProvider::ResponsePtr&) mutable {
            if (!download->Response().Error.empty() || !Game::Instance()) {
                result.TryResolve(false);
                return;
            }
            // Never written while a load reads the files.
            Game::Static().StaticFilesLock().Then([result, download, group] { Store(result, download, group); });
        })
        .Catch([result](const std::exception_ptr&) mutable {
            // Left pending, the start-up would wait for its time-out on every failure.
            LogSink::Info(std::string(StaticDataUpdater::TAG) + " getrawfiles failed");
            result.TryResolve(false);
        });
}

} // namespace

Promise<bool> StaticDataUpdater::Update() {
    IServiceProvider* provider = Game::Instance() ? Game::ServiceProvider() : nullptr;
    if (!provider) return Promise<bool>::Resolved(false);
    // Both callbacks hold copies of this promise, so it relies on copies sharing one state with
    // the one returned.
    Promise<bool> result;
    provider->OnConnect()
        .Then([result]() mutable { Send(result); })
        .Catch([result](const std::exception_ptr&) mutable { result.TryResolve(false); });
    return result;
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(StaticFilesRequest)

} // namespace game
