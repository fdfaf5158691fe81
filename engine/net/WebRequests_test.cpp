/*
 * Drives the request manager against a scripted loopback server and checks how requests end:
 * answered, timed out, cancelled, refused or cut off by shutdown. Transfers advance while a test
 * pumps Step, so the usual order is to script a path, send, step until a condition holds and then
 * look at results and callback counts. Callbacks run inside those steps, which is why plain local
 * counters are enough.
 */
#include "engine/net/WebRequests.h"

#include "engine/core/Log.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/StepUntil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using engine::Log;
using engine::WebRequest;
using engine::WebRequests;
using engine::testing::LoopbackServer;
using engine::testing::StepUntil;
using Result = engine::WebRequest::Result;
using ::testing::UnorderedElementsAreArray;

namespace {

// A fresh server and manager for each test, so request counts start at zero and nothing stays in
// flight from one test to the next.
class WebRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    net.SetCaBundlePath(server.CaBundlePath());
  }
  // Pumps the manager as it waits, since a request gets to the server through Step; n counts the
  // requests since the server started, not those of one path.
  bool ServerHasSeen(std::size_t n, double now = 0) {
    return StepUntil(
        net, [&] { return server.RequestCount() >= n; }, now);
  }

  // Declared before net so that it is destroyed after it: the manager drops its transfers while
  // the server still exists.
  LoopbackServer server;
  WebRequests net;
};

TEST_F(WebRequestsTest, TimeOutFiresOnTheEngineClockNotTheWallClock) {
  server.Script("/hang", {.hang = true});
  auto timed = WebRequest::Get(server.Url("/hang"));
  timed->SetTimeout(5);
  auto patient = WebRequest::Get(server.Url("/hang"));  // no time-out
  int timedCalls = 0, patientCalls = 0;
  net.Send(timed, [&](WebRequest&) { ++timedCalls; });
  net.Send(patient, [&](WebRequest&) { ++patientCalls; });

  // The clock starts at the first Step after Send: 100 here, so the deadline is 105.
  ASSERT_TRUE(ServerHasSeen(2, /*now=*/100));
  // 104.99 is just short of the deadline; the frames in between must neither fire early nor
  // restart the clock.
  for (double now : {100.0, 103.0, 104.99}) {
    net.Step(now);  // frames go on while both transfers hang
    EXPECT_FALSE(timed->IsDone()) << now;
  }
  // The deadline itself counts as passed: 100 + 5 = 105, without waiting real seconds.
  net.Step(105);
  EXPECT_TRUE(timed->IsDone());
  EXPECT_EQ(timedCalls, 1);
  EXPECT_EQ(timed->result(), Result::ConnectionError);
  EXPECT_EQ(timed->error(), "Request timeout");
  EXPECT_TRUE(Log::Contains("failed: Request timeout", engine::LogLevel::Error));

  net.Step(1e6);
  EXPECT_FALSE(patient->IsDone());
  EXPECT_EQ(patientCalls, 0);
  EXPECT_EQ(net.InFlight(), 1u);
}

// The gate holds the victim's answer until a second request arrives, so the
// victim is surely still in flight when it is cancelled.
TEST_F(WebRequestsTest, CancelledRequestCallsNothing) {
  enum class Way { Abort, OwnerTokenGone, OwnerFunctionFalse, RequestReleased };
  for (Way way : {Way::Abort, Way::OwnerTokenGone, Way::OwnerFunctionFalse, Way::RequestReleased}) {
    SCOPED_TRACE(static_cast<int>(way));
    std::string gate = "/gate" + std::to_string(static_cast<int>(way));
    server.Script(gate, {.body = "answer", .rendezvous = 2});
    // The count keeps growing over the rounds, so each waits relative to it: with two requests a
    // round, the second starts at 2 and waits for 3.
    auto before = server.RequestCount();

    auto victim = WebRequest::Get(server.Url(gate));
    auto owner = std::make_shared<int>(0);
    bool ownerAlive = true;
    if (way == Way::OwnerTokenGone) victim->SetOwner(std::weak_ptr<const void>(owner));
    if (way == Way::OwnerFunctionFalse) victim->SetOwner([&ownerAlive] { return ownerAlive; });
    int victimCalls = 0;
    net.Send(victim, [&](WebRequest&) { ++victimCalls; });
    ASSERT_TRUE(ServerHasSeen(before + 1));

    // Dangles in the RequestReleased round, so it is read only under the check of victim below.
    WebRequest* raw = victim.get();
    switch (way) {
      case Way::Abort:
        victim->Abort();
        break;
      case Way::OwnerTokenGone:
        owner.reset();
        break;
      case Way::OwnerFunctionFalse:
        ownerAlive = false;
        break;
      case Way::RequestReleased:
        victim.reset();
        break;
    }
    // This second arrival opens the gate; once it has succeeded, the victim's answer was free to
    // come too, so zero victim calls means the cancellation held.
    auto control = WebRequest::Get(server.Url(gate));
    net.Send(control);
    ASSERT_TRUE(StepUntil(net, [&] { return control->IsDone(); }));
    EXPECT_EQ(control->result(), Result::Success);
    EXPECT_EQ(victimCalls, 0);
    EXPECT_EQ(net.InFlight(), 0u);
    if (victim) {
      EXPECT_TRUE(raw->IsDone());
      EXPECT_EQ(raw->result(), Result::ConnectionError);
      EXPECT_EQ(raw->error(), "Request aborted");
    }
  }
}

// Both answers wait until the server stops, then arrive together; whichever
// callback runs first cancels the other, so exactly one may run.
TEST_F(WebRequestsTest, ACallbackMayCancelAnotherFinishingInTheSameStep) {
  enum class Way { Abort, OwnerGone, Release };
  for (Way way : {Way::Abort, Way::OwnerGone, Way::Release}) {
    SCOPED_TRACE(static_cast<int>(way));
    // Each round needs its own server, since Stop ends it; client comes after it and so is
    // destroyed first.
    LoopbackServer late;
    late.Script("/late", {.body = "late", .hang = true});
    WebRequests client;
    client.SetCaBundlePath(late.CaBundlePath());

    std::shared_ptr<WebRequest> req[2];
    std::shared_ptr<int> owner[2];
    int calls[2] = {0, 0};
    for (int i : {0, 1}) {
      req[i] = WebRequest::Get(late.Url("/late"));
      owner[i] = std::make_shared<int>(i);
      req[i]->SetOwner(std::weak_ptr<const void>(owner[i]));
    }
    for (int i : {0, 1}) {
      int other = 1 - i;
      // other and i are copied because they are gone by the time the callback runs; calls, req and
      // owner outlive it and are shared by reference.
      client.Send(req[i], [&, other, i](WebRequest& self) {
        ++calls[i];
        EXPECT_EQ(self.text(), "late");
        if (way == Way::Abort && req[other]) req[other]->Abort();
        if (way == Way::OwnerGone) owner[other].reset();
        if (way == Way::Release) req[other].reset();
      });
    }
    ASSERT_TRUE(StepUntil(client, [&] { return late.RequestCount() == 2; }));
    late.Stop();  // releases both answers
    ASSERT_TRUE(StepUntil(client, [&] { return client.InFlight() == 0; }));
    EXPECT_EQ(calls[0] + calls[1], 1);
  }
}

TEST_F(WebRequestsTest, TenRequestsInFlightCompleteInAnyOrder) {
  // None is answered until all ten have arrived: sequential sending would hang.
  constexpr int kCount = 10;
  std::vector<std::shared_ptr<WebRequest>> reqs;
  std::vector<int> order;
  for (int i = 0; i < kCount; ++i) {
    std::string path = "/n/" + std::to_string(i);
    // The delay shrinks from 0.05 s for the first to 0.005 s for the last, which pushes the
    // answers away from sending order.
    server.Script(path, {.body = "body" + std::to_string(i),
                         .delaySeconds = 0.005 * (kCount - i),
                         .rendezvous = kCount,
                         .meetingPoint = "all ten"});
    reqs.push_back(WebRequest::Get(server.Url(path)));
    net.Send(reqs.back(), [&order, i](WebRequest& r) {
      EXPECT_EQ(r.text(), "body" + std::to_string(i));
      order.push_back(i);
    });
  }
  EXPECT_EQ(net.InFlight(), static_cast<std::size_t>(kCount));
  ASSERT_TRUE(StepUntil(net, [&] { return order.size() == kCount; }));
  std::vector<int> all(kCount);
  std::iota(all.begin(), all.end(), 0);
  EXPECT_THAT(order, UnorderedElementsAreArray(all));
  for (auto& r : reqs) EXPECT_EQ(r->result(), Result::Success);
  EXPECT_EQ(net.InFlight(), 0u);
}

TEST_F(WebRequestsTest, CallbacksMayReleaseTheirRequestAndSendMore) {
  server.Script("/step", {.body = "ok"});
  std::shared_ptr<WebRequest> held = WebRequest::Get(server.Url("/step"));
  std::vector<std::string> log;
  // The manager must keep the request alive through its own callback and accept a Send made in the
  // middle of Step.
  net.Send(held, [&](WebRequest& self) {
    log.push_back("first " + self.text());
    held.reset();  // the last outside pointer: the request must outlive this call
    log.push_back("still " + self.text());
    held = WebRequest::Get(server.Url("/step"));
    net.Send(held, [&](WebRequest& second) { log.push_back("second " + second.text()); });
  });
  ASSERT_TRUE(StepUntil(net, [&] { return log.size() == 3; }));
  EXPECT_THAT(log, ::testing::ElementsAre("first ok", "still ok", "second ok"));
}

// A plain http address breaks the https-only setting; the failure is held back until Step, so a
// caller is not called back from inside its own Send.
TEST_F(WebRequestsTest, RefusedRequestIsDeliveredFromStepNotFromSend) {
  auto req = WebRequest::Get("http://127.0.0.1:1/plain");
  req->SetHttpsOnly(true);
  int calls = 0;
  net.Send(req, [&](WebRequest&) { ++calls; });
  EXPECT_FALSE(req->IsDone());
  EXPECT_EQ(calls, 0);
  net.Step(0);
  EXPECT_TRUE(req->IsDone());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(req->result(), Result::ConnectionError);

  net.Send(req, [&](WebRequest&) { ++calls; });  // sending twice is refused
  net.Step(0);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Log::Contains("was already sent", engine::LogLevel::Error));
}

TEST_F(WebRequestsTest, ShuttingDownTheManagerAbortsWhatIsInFlight) {
  server.Script("/hang", {.hang = true});
  // A manager of its own, so the test can destroy it while the request hangs and still look at the
  // request afterwards.
  auto client = std::make_unique<WebRequests>();
  client->SetCaBundlePath(server.CaBundlePath());
  auto req = WebRequest::Get(server.Url("/hang"));
  int calls = 0;
  client->Send(req, [&](WebRequest&) { ++calls; });
  ASSERT_TRUE(StepUntil(*client, [&] { return server.RequestCount() == 1; }));
  client.reset();
  EXPECT_TRUE(req->IsDone());
  EXPECT_EQ(req->error(), "Request aborted");
  EXPECT_EQ(calls, 0);
  req->Abort();  // harmless afterwards
}

// current is a plain function pointer, so the lambda assigned to it can't capture net and reads it
// from here instead.
WebRequests* theManager = nullptr;

TEST_F(WebRequestsTest, SendGoesThroughTheEnginesManager) {
  auto orphan = WebRequest::Get(server.Url("/x"));
  orphan->Send();  // nothing to send through yet
  // With no manager there will be no Step to deliver from, so the request is finished at once
  // inside Send.
  EXPECT_TRUE(orphan->IsDone());
  EXPECT_EQ(orphan->error(), "No network manager");

  struct Restore {  // the engine's own once the test ends, however it ends
    WebRequests* (*saved)() = WebRequests::current;
    ~Restore() { WebRequests::current = saved; }
  } restore;
  theManager = &net;
  WebRequests::current = [] { return theManager; };
  server.Script("/x", {.body = "via current"});
  auto req = WebRequest::Get(server.Url("/x"));
  bool called = false;
  req->Send([&](WebRequest&) { called = true; });
  ASSERT_TRUE(StepUntil(net, [&] { return called; }));
  EXPECT_EQ(req->text(), "via current");
}

}  // namespace
