#include <benchmark/benchmark.h>

#include <memory>

#include "GameTestServer.h"
#include "foundation/http/HttpClientCurl.h"
#include "game/net/QueryManager.h"
#include "game/net/RequestSigning.h"
#include "support/NetFakes.h"
#include "support/PollUntil.h"

namespace {

using namespace game;
using namespace game::test;

// Requests per second through the queue to the loopback server, one at a time, with a
// trivial answer: signing, the HTTP round trip on 127.0.0.1 and the answer handling.
void BM_RequestThroughQueueToLoopbackServer(benchmark::State& state) {
    NetEnvironmentFake environment;
    environment.uid = "u1";
    environment.authKey = "k1";
    GameTestServer server;
    if (!server.Start()) {
        state.SkipWithError("no loopback port");
        return;
    }
    {
        foundation::HttpClientCurl http;
        GameNetwork network;
        QueryManager manager(http, network);
        manager.SetServer(server.BaseUrl());
        for (auto _ : state) {
            auto promise = manager.RequestPromise(std::make_shared<TestOperation>("bench", OperationOptions{}, 7), false);
            if (!PollUntil(http, [&] { return !promise.IsPending(); })) {
                state.SkipWithError("no answer");
                break;
            }
            benchmark::DoNotOptimize(promise.IsResolved());
        }
        state.SetItemsProcessed(state.iterations());
    }
    server.Stop();
}
BENCHMARK(BM_RequestThroughQueueToLoopbackServer)->UseRealTime();

// What the client spends on one request without the network: build the operation and
// its envelope, prepare, write and sign the JSON, then read and apply a typical answer.
void BM_ClientCostPerRequest(benchmark::State& state) {
    NetEnvironmentFake environment;
    environment.uid = "u1";
    environment.muid = "m1";
    environment.authKey = "k1";
    environment.socialNetwork = "vk";
    const std::string answer =
        R"({"tm":1700000000,"ssk":5,"c_items":{"1":{"c":10,"r":110}},"user":{"items":{"1":110,"2":3}},"drop":[]})";
    for (auto _ : state) {
        auto operation = std::make_shared<TestOperation>("itembuy", OperationOptions{}, 12);
        operation->RequestObject()->PrepareToSend();
        operation->Request()->Sequence = 3;
        std::string json = foundation::fields::DumpJson(operation->RequestObject()->ToJson());
        std::string body = RequestSigning::Body(json);
        auto response = operation->CreateResponse();
        bool ok = static_cast<bool>(response->ReadJson(answer));
        response->OnParsed(answer);
        operation->OnResponse(response);
        benchmark::DoNotOptimize(body.data());
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClientCostPerRequest);

} // namespace
