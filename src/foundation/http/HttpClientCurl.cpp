/*
 * Runs HTTP transfers over one libcurl multi handle that moves only while the owner polls.
 * Starting a transfer builds an easy handle and a Transfer record, which stays in the running map
 * until the transfer ends or is cancelled. Polling lets curl work, turns each ended transfer into
 * a response on the finished queue, then runs the callbacks from that queue. Wherever a registered
 * transfer is dropped, its handle leaves the multi handle first, then is cleaned up, and its
 * header list is freed last.
 */
#include "foundation/http/HttpClientCurl.h"

#include <cstdlib>

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <utility>

#include "foundation/log/LogSink.h"

namespace foundation {

namespace {
/// The answer body as it arrives, up to its cap.
struct BodySink {
    std::string bytes;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
};
} // namespace

// Curl holds raw pointers to this record and to its body, response and error buffer, so it must
// keep its address while the transfer runs. It lives on the heap for that: moving the owning
// pointer into the map leaves the record where it is.
struct HttpClientCurl::Transfer {
    HttpTransferId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string requestBody;  // curl reads the POST body from here while it runs
    BodySink response;
    Completion onDone;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<BodySink*>(user);
    // Compares with the room left, clamped so that the subtraction cannot wrap below zero. With a
    // cap of 10 and 8 bytes stored, a chunk of 2 fits and one of 3 is refused whole.
    if (size * count > body->maxBytes - std::min(body->maxBytes, body->bytes.size())) {
        body->tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    body->bytes.append(data, size * count);
    return size * count;
}

HttpResult ResultOf(CURLcode code, long status) {
    switch (code) {
    case CURLE_OK:
        // The status matters only when curl itself reports no error. Redirects are not followed,
        // so a 302 ends here as ProtocolError.
        return status >= 200 && status <= 299 ? HttpResult::Success : HttpResult::ProtocolError;
    case CURLE_WRITE_ERROR:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_OUT_OF_MEMORY:
    case CURLE_FILESIZE_EXCEEDED:
        return HttpResult::DataProcessingError;
    default:
        return HttpResult::ConnectionError;
    }
}

} // namespace

HttpClientCurl::HttpClientCurl() {
    static std::once_flag globalInit;
    // Curl's global setup is done once per process, however many clients are created.
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _multi = curl_multi_init();
}

HttpClientCurl::~HttpClientCurl() {
    for (auto& [id, transfer] : _running) {
        curl_multi_remove_handle(Multi(_multi), transfer->easy);
        curl_easy_cleanup(transfer->easy);
        curl_slist_free_all(transfer->headers);
    }
    _running.clear();
    curl_multi_cleanup(Multi(_multi));
}

HttpTransferId HttpClientCurl::Start(const HttpRequest& request, Completion onDone) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = _nextId++;
    transfer->onDone = std::move(onDone);
    transfer->requestBody = request.body;
    CURL* easy = curl_easy_init();
    transfer->easy = easy;

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // OpenSSL's variables for a private CA, honoured as the websocket client honours them.
    if (const char* file = std::getenv("SSL_CERT_FILE"); file && *file) curl_easy_setopt(easy, CURLOPT_CAINFO, file);
    if (const char* dir = std::getenv("SSL_CERT_DIR"); dir && *dir) curl_easy_setopt(easy, CURLOPT_CAPATH, dir);
    // Negative values become 0, which curl takes as no time limit.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs > 0 ? request.timeoutMs : 0));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    transfer->response.maxBytes = request.maxBodyBytes;
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->response);
    // A length announced past the cap is refused before its body comes.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    // Lets FinishDone get from the easy handle back to this record.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());

    if (!request.contentType.empty())
        transfer->headers = curl_slist_append(transfer->headers, ("Content-Type: " + request.contentType).c_str());
    // Without this curl waits for "100 Continue" before sending larger bodies.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    // Curl does not copy the list, so it is kept in the record and freed only after the easy
    // handle is cleaned up.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    if (request.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. Curl reads the data in place, so the
        // pointer set next must refer to the record's own copy, not to the caller's request.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->requestBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->requestBody.data());
        // Any other method, such as "PUT", is sent like a POST with only the method name replaced.
        if (request.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }

    // Adding a handle only registers it; nothing is sent and nothing calls back before Poll.
    HttpTransferId id = transfer->id;
    // A handle that cannot be registered still gets an id and a queued response, whose result
    // stays at the default ConnectionError. The caller thus hears of it through its callback in
    // Poll, as with any other failure.
    if (curl_multi_add_handle(Multi(_multi), easy) != CURLM_OK) {
        LogSink::Error("[Http] could not start a transfer");
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer->headers);
        HttpResponse failed;
        failed.error = "could not start the transfer";
        _finished.push_back({id, std::move(failed), std::move(transfer->onDone)});
        return id;
    }
    _running.emplace(id, std::move(transfer));
    return id;
}

// A transfer can be in one of two places: still running, or finished and waiting for its callback.
// Both are searched, so a callback can also cancel a transfer that ended in the same Poll.
void HttpClientCurl::Cancel(HttpTransferId id) {
    if (auto it = _running.find(id); it != _running.end()) {
        curl_multi_remove_handle(Multi(_multi), it->second->easy);
        curl_easy_cleanup(it->second->easy);
        curl_slist_free_all(it->second->headers);
        _running.erase(it);
        return;
    }
    for (auto it = _finished.begin(); it != _finished.end(); ++it) {
        if (it->id == id) {
            _finished.erase(it);
            return;
        }
    }
}

void HttpClientCurl::Poll(std::chrono::milliseconds maxWait) {
    // With nothing running the wait is skipped, as it would only use up the full time.
    if (maxWait.count() > 0 && !_running.empty())
        curl_multi_poll(Multi(_multi), nullptr, 0, static_cast<int>(maxWait.count()), nullptr);
    int stillRunning = 0;
    curl_multi_perform(Multi(_multi), &stillRunning);
    FinishDone();

    // Callbacks may start or cancel transfers; each is taken off the list before it runs.
    while (!_finished.empty()) {
        // The queue is tested afresh each round, so a transfer that a callback starts and that
        // fails to register is reported within this same Poll.
        Finished done = std::move(_finished.front());
        _finished.pop_front();
        if (done.onDone) done.onDone(std::move(done.response));
    }
}

void HttpClientCurl::FinishDone() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(_multi), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        // Copied now because the message is no longer valid once the handle is removed below.
        CURLcode code = message->data.result;
        Transfer* raw = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &raw);
        auto it = raw ? _running.find(raw->id) : _running.end();
        if (it == _running.end()) continue;

        HttpResponse response;
        // Stays 0 when no answer arrived.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.result = ResultOf(code, response.status);
        response.body = std::move(raw->response.bytes);
        // WriteBody's refusal reaches curl as a plain write error, so the flag is what tells an
        // oversized body apart. The part already received is dropped rather than passed on cut
        // short.
        if (raw->response.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            response.result = HttpResult::DataProcessingError;
            response.error = "the answer is larger than " + std::to_string(raw->response.maxBytes) + " bytes";
            response.body.clear();
        } else if (code != CURLE_OK)
            response.error = raw->errorText[0] ? raw->errorText : curl_easy_strerror(code);
        // Said plainly: which of trust, name or TLS itself failed.
        if (code == CURLE_PEER_FAILED_VERIFICATION)
            response.error = "TLS certificate refused: " + response.error;
        else if (code == CURLE_SSL_CONNECT_ERROR && response.error.find("wrong version number") != std::string::npos)
            response.error = "no TLS at the address: " + response.error;
        else if (response.result == HttpResult::ProtocolError)
            response.error = "HTTP/1.1 " + std::to_string(response.status);

        curl_multi_remove_handle(Multi(_multi), easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(raw->headers);
        // The callback and id are taken out first, since erasing the map entry destroys the record
        // that raw points to.
        Completion onDone = std::move(raw->onDone);
        HttpTransferId id = raw->id;
        _running.erase(it);
        _finished.push_back({id, std::move(response), std::move(onDone)});
    }
}

} // namespace foundation
