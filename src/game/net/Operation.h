#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/net/BaseApiRequest.h"
#include "game/net/BaseApiResponse.h"
#include "game/net/BaseResponse.h"
#include "game/net/NetEvent.h"
#include "game/net/OperationOptions.h"

namespace game {

/// One exchange with the game server: a request record, the type of its answer, the
/// failure options and the endpoint file. Used once: answered through OnResponse or
/// failed through OnError, never both. Held by shared_ptr; main thread only.
class AbstractOperation {
public:
    virtual ~AbstractOperation() = default;

    /// "[ClassName]".
    virtual std::string ToString() const;
    virtual BaseRequest* RequestObject() const = 0;
    virtual std::shared_ptr<BaseResponse> ResponseObject() const = 0;
    /// A new empty answer of the operation's response type.
    virtual std::shared_ptr<BaseResponse> CreateResponse() const = 0;
    /// The answer read from a delivered body: raw text for non-JSON answers, else the
    /// parsed record, or an empty record whose `Error` holds the parse error (logged
    /// under `tag`).
    std::shared_ptr<BaseResponse> ParseAnswer(const std::string& body, const std::string& tag) const;

    virtual bool NeedCheckInternet() const { return false; }
    virtual bool NeedShowWindowError() const { return false; }
    virtual bool NeedSendRequestOnErrorClose() const { return true; }
    /// A locally answered operation is written to the action log.
    virtual bool NeedLog() const { return true; }
    /// The endpoint file on the game server ("api.php").
    virtual std::string GetRequestFile() const = 0;

    virtual void OnResponse(std::shared_ptr<BaseResponse> response) = 0;
    virtual void OnError(std::exception_ptr error);

    /// Copied from the flags above on first use and fixed from then on.
    const OperationOptions& Options() const;
    std::exception_ptr ExceptionObject() const { return _exception; }

    /// Called by the request manager right after it numbered an API request.
    void SendCreateTimeIfNeed();

    /// Handlers of the manager's promise wrapper, for any answer type.
    int SubscribeAny(std::function<void(const std::shared_ptr<BaseResponse>&)> onSuccess,
                     std::function<void(std::exception_ptr)> onError);

protected:
    /// The time report made when the answer arrives.
    void ReportResponseTime();
    void RaiseSuccessAny(const std::shared_ptr<BaseResponse>& response) { _successEvent.Raise(response); }

private:
    bool ReportsTimes() const;

    mutable std::optional<OperationOptions> _options;
    std::exception_ptr _exception;
    float _creationTime = 0;
    NetEvent<const std::shared_ptr<BaseResponse>&> _successEvent;
    NetEvent<std::exception_ptr> _errorEvent;
};

/// An operation with its typed request and response records.
template <class TRequest, class TResponse>
class Operation : public AbstractOperation {
public:
    using RequestType = TRequest;
    using ResponseType = TResponse;

    /// Raised with the answer; handlers run in subscription order.
    NetEvent<const std::shared_ptr<TResponse>&> Success;
    /// Raised with the failure.
    NetEvent<std::exception_ptr> Error;

    BaseRequest* RequestObject() const override { return _request.get(); }
    std::shared_ptr<BaseResponse> ResponseObject() const override { return _response; }
    std::shared_ptr<BaseResponse> CreateResponse() const override { return std::make_shared<TResponse>(); }
    TRequest* Request() const { return _request.get(); }
    const std::shared_ptr<TResponse>& Response() const { return _response; }

    void OnResponse(std::shared_ptr<BaseResponse> response) override {
        ReportResponseTime();
        _response = std::static_pointer_cast<TResponse>(std::move(response));
        RaiseSuccessAny(_response);
        if (Success.HasHandlers()) Success.Raise(_response);
    }
    void OnError(std::exception_ptr error) override {
        AbstractOperation::OnError(error);
        if (Error.HasHandlers()) Error.Raise(error);
    }

protected:
    void SetRequestObject(std::shared_ptr<TRequest> request) { _request = std::move(request); }

private:
    std::shared_ptr<TRequest> _request;
    std::shared_ptr<TResponse> _response;
};

/// Base of every operation of the API endpoint "api.php".
template <class TRequest, class TResponse = BaseApiResponse>
class BaseApiOperation : public Operation<TRequest, TResponse> {
public:
    /// "[ClassName] [sequence] [action]".
    std::string ToString() const override {
        const TRequest* request = this->Request();
        return AbstractOperation::ToString() + " [" + std::to_string(request ? request->Sequence : 0) + "] [" +
               (request ? request->Action : std::string()) + "]";
    }
    std::string GetRequestFile() const override { return "api.php"; }
};

/// A batch of fire-and-forget requests; built only by the request manager.
class MultiRequestOperation : public BaseApiOperation<BaseApiMultiRequest, BaseApiResponse> {
public:
    explicit MultiRequestOperation(std::vector<std::shared_ptr<BaseRequest>> requests) {
        SetRequestObject(std::make_shared<BaseApiMultiRequest>(std::move(requests)));
    }
};

} // namespace game
