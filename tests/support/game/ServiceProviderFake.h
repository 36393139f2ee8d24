#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/services/IServiceProvider.h"

namespace game::test {

/// A service provider that records log uploads and requests; requests answer with the
/// promise a test puts into `nextAnswer` (pending by default).
class ServiceProviderFake : public IServiceProvider {
public:
    struct SentLog {
        QueryLogType type;
        std::string text;
        std::string name;
    };
    struct Sent {
        std::shared_ptr<AbstractOperation> operation;
        bool needLock;
    };

    bool IsValid() const override { return true; }
    const std::string& Server() const override { return server; }
    void SetServer(std::string value) override { server = std::move(value); }
    foundation::Promise<void> OnConnect() const override { return foundation::Promise<void>::Resolved(); }
    void SetOnConnect(foundation::Promise<void>) override {}
    void MultiRequest(std::shared_ptr<AbstractOperation> operation) override { sent.push_back({operation, false}); }
    foundation::Promise<ResponsePtr> RequestAny(std::shared_ptr<AbstractOperation> operation, bool needLock) override {
        sent.push_back({operation, needLock});
        return foundation::Promise<ResponsePtr>();
    }
    void SendLog(QueryLogType type, const std::string& logText, const std::string& name) override {
        logs.push_back({type, logText, name});
        if (onSendLog) onSendLog();
    }
    void Init(bool) override {}

    std::string server;
    std::vector<SentLog> logs;
    std::vector<Sent> sent;
    /// Runs inside SendLog, after the upload was recorded.
    std::function<void()> onSendLog;
};

} // namespace game::test
