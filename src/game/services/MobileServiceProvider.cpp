#include "game/services/MobileServiceProvider.h"

#include "foundation/log/LogSink.h"
#include "game/core/Game.h"
#include "game/net/NetExceptions.h"
#include "game/net/logs/LogOperation.h"
#include "game/ui/IWindowsController.h"

namespace game {

MobileServiceProvider::MobileServiceProvider() : MobileServiceProvider(LocalServiceProvider::Stores{}) {}

MobileServiceProvider::MobileServiceProvider(LocalServiceProvider::Stores stores)
    : _local(std::make_unique<LocalServiceProvider>(std::move(stores))) {
    _local->OnClearLogs = [this] { ClearLogs(); };
}

void MobileServiceProvider::Init(bool relogin) {
    _onConnect = GetLoadPromise(relogin);
    _local->ResetFirstSafeInSessionFlag();
}

foundation::Promise<void> MobileServiceProvider::WaitForLoadOrContinue(std::function<void(float)> onProgress) {
    if (onProgress) onProgress(1.f);
    return foundation::Promise<void>::Resolved();
}

void MobileServiceProvider::InvalidateAll() {
    _isValid = false;
    _local->Invalidate();
}

void MobileServiceProvider::LogAction(const AbstractOperation& operation, const BaseResponse* response) {
    if (!operation.NeedLog()) return;
    const BaseRequest* request = operation.RequestObject();
    _logs.push_back({request ? request->ToJson() : foundation::fields::Json(),
                     response ? response->ToJson() : foundation::fields::Json()});
}

void MobileServiceProvider::ShowNoConnection(const AbstractOperation& operation) {
    foundation::LogSink::Debug(std::string(TAG) + " OnConnect.IsPending " + operation.ToString());
    if (!Game::Instance()) return;
    InfoWindowDef def;
    def.Title = Game::Localize("no connection");
    def.Text = Game::Localize("no connection");
    def.CanClose = true;
    def.ShowCloseButton = false;
    def.CloseAllOther = false;
    def.Minimize = true;
    Game::Windows().OpenInfoWindow(def);
}

foundation::Promise<IServiceProvider::ResponsePtr> MobileServiceProvider::RequestAny(
    std::shared_ptr<AbstractOperation> operation, bool needLock) {
    if (!operation) return foundation::Promise<ResponsePtr>::Rejected(std::runtime_error("Can't send"));
    if (_local->GetHandler(*operation)) {
        auto local = _local->RequestAny(operation, needLock);
        local.Then([this, operation, alive = _alive](const ResponsePtr& response) {
            if (*alive) LogAction(*operation, response.get());
        }).Catch([](const std::exception_ptr&) {});
        return local;
    }
    if (_onConnect.IsPending()) {
        ShowNoConnection(*operation);
        return foundation::Promise<ResponsePtr>::Rejected(NoInternetException());
    }
    // Connected, but this provider has no request manager to send through.
    return foundation::Promise<ResponsePtr>::Rejected(std::runtime_error("Can't send"));
}

void MobileServiceProvider::MultiRequest(std::shared_ptr<AbstractOperation> operation) {
    if (!operation) return;
    if (auto* log = dynamic_cast<LogOperation*>(operation.get())) {
        if (auto* request = dynamic_cast<const LogRequest*>(log->RequestObject()))
            _serverLogSent.OnNext({request->action, request->data.value_or(foundation::fields::Json())});
    }
    if (_local->GetHandler(*operation)) {
        _local->RequestAny(operation, true)
            .Then([this, operation, alive = _alive](const ResponsePtr& response) {
                if (*alive) LogAction(*operation, response.get());
            })
            .Catch([](const std::exception_ptr&) {});
        return;
    }
    if (_onConnect.IsPending()) ShowNoConnection(*operation);
}

} // namespace game
