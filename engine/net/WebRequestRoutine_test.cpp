// Requests through the running engine: its own manager, stepped by the frame,
// awaited by a routine and cancelled with its owner.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/device/Settings.h"
#include "engine/net/WebRequests.h"
#include "engine/testing/Harness.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RunUntilNetwork.h"

using namespace engine;
using engine::testing::LoopbackServer;

namespace {

// The request is a local of the coroutine, so the suspended routine itself holds the pointer that
// keeps the transfer running; dropping it early would abort the request.
struct Fetcher : Behaviour<Fetcher> {
  std::string url;
  std::string got;
  bool finished = false;
  Routine Fetch() {
    auto req = WebRequest::Get(url);
    // The check captures a Ref rather than the raw this pointer, because Step evaluates it again
    // on later frames, when the component may already be destroyed.
    req->SetOwner([self = Ref<Fetcher>(this)] { return static_cast<bool>(self); });
    req->Send();
    co_await *req;
    got = req->text();
    finished = true;
  }
};

}  // namespace

TEST(WebRequestInEngine, RoutineAwaitsRequestSteppedByTheFrame) {
  LoopbackServer server;
  server.Script("/hello", {.body = "hi there"});
  // Must come before the first request, since the engine's manager reads this setting only once,
  // when it is created.
  Settings::Set("caBundle", server.CaBundlePath());
  {
    // The inner scope ends the engine before the settings are reset and the server stops.
    engine::testing::Harness h;
    h.Launch();
    auto* f = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    f->url = server.Url("/hello");
    f->StartRoutine(f->Fetch());
    ASSERT_TRUE(engine::testing::RunUntilNetwork(h, [&] { return f->finished; }));
    EXPECT_EQ(f->got, "hi there");
  }
  Settings::Reset();
}

TEST(WebRequestInEngine, RequestOfDestroyedOwnerCallsNothing) {
  LoopbackServer server;
  server.Script("/slow", {.body = "late", .delaySeconds = 0.2});
  Settings::Set("caBundle", server.CaBundlePath());
  {
    engine::testing::Harness h;
    h.Launch();
    auto* owner = GameObject::Create("Owner");
    Ref<GameObject> ownerRef = owner;
    bool called = false;
    auto req = WebRequest::Get(server.Url("/slow"));
    req->SetOwner([ownerRef] { return static_cast<bool>(ownerRef); });
    req->Send([&](WebRequest&) { called = true; });
    // One step starts the transfer, so the owner disappears while the delayed answer is still
    // outstanding.
    h.Step();
    Destroy(owner);
    // IsDone turns true here through cancellation, without a callback.
    ASSERT_TRUE(engine::testing::RunUntilNetwork(h, [&] { return req->IsDone(); }));
    h.Step(30);
    EXPECT_FALSE(called);
    EXPECT_EQ(req->result(), WebRequest::Result::ConnectionError);
  }
  Settings::Reset();
}
