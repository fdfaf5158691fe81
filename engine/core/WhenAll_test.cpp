// Started routines awaited by their handle, and several waits at once:
// completions and routines, all or the first, under a limit on each clock.
#include "engine/core/WhenAll.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

struct Host : Behaviour<Host> {};

// Every parameter is copied into the routine's frame, so the name is still there after the wait.
// The log is only pointed to and has to outlive the routine.
Routine Wait(double seconds, std::vector<std::string>* log, std::string name) {
  co_await WaitForSeconds{seconds};
  log->push_back(name + " done");
}

}  // namespace

class WhenAllTest : public ::testing::Test {
 protected:
  Harness h;
  Host* host = nullptr;
  std::vector<std::string> log;
  void SetUp() override {
    h.Launch();
    host = GameObject::Create("Host")->AddComponent<Host>();
  }
};

TEST_F(WhenAllTest, AStartedRoutineIsAwaitedUntilItEndsOrIsStopped) {
  auto* other = GameObject::Create("Other")->AddComponent<Host>();
  RoutineHandle fade = host->StartRoutine(Wait(0.5, &log, "fade"));
  RoutineHandle forever = other->StartRoutine(Wait(1e9, &log, "forever"));
  // The lambda captures nothing and takes its values as parameters: parameters live in the
  // routine's frame, while the lambda object is a temporary that is gone long before the first
  // wait ends.
  host->StartRoutine([](RoutineHandle a, RoutineHandle b, std::vector<std::string>* log) -> Routine {
    co_await a;
    log->push_back("after fade");
    co_await b;
    log->push_back("after forever");
    co_await RoutineHandle{};  // an empty handle is over at once
    log->push_back("after none");
  }(fade, forever, &log));
  h.RunFor(0.4);
  EXPECT_TRUE(log.empty());
  h.RunFor(0.2);
  // At 0.6 s the 0.5 s routine has ended, and its own line comes before that of the routine
  // awaiting it.
  EXPECT_EQ(log, (std::vector<std::string>{"fade done", "after fade"}));
  Destroy(other->gameObject());  // its routines stop with it
  h.Step(2);
  // The wait of 1e9 s cannot run out here, so being stopped is what ends it; that is why "forever
  // done" is missing from the log.
  EXPECT_EQ(log, (std::vector<std::string>{"fade done", "after fade", "after forever", "after none"}));
}

// Game seconds stand still at time scale 0, real seconds do not: the same
// two-second limit on two answers that never both come.
TEST_F(WhenAllTest, AllOfTwoCompletionsUnderALimitOnEachClock) {
  struct Case {
    TimeLimit limit;
    double timeScale;
    bool answerBoth;
    std::optional<bool> result;  // none: still waiting after 3 s
  };
  // One completion is answered at 1 s, the other at the same moment or not at all, and each case
  // ends at 3 s. With one answer missing, the 2 s limit gives false on a running clock, but at
  // time scale 0 the game clock never reaches it and the routine still waits.
  for (const Case& c : {Case{GameSeconds{2}, 1, true, true}, Case{GameSeconds{2}, 1, false, false},
                        Case{GameSeconds{2}, 0, false, std::nullopt},
                        Case{RealSeconds{2}, 0, false, false}, Case{RealSeconds{2}, 0, true, true}}) {
    Harness run;
    run.Launch();
    auto* owner = GameObject::Create("Owner")->AddComponent<Host>();
    Completion<int> a;
    Completion<void> b;
    // An empty optional means the routine has not finished, which a plain bool could not tell from
    // a wait that timed out.
    auto result = std::make_shared<std::optional<bool>>();
    owner->StartRoutine([](Completion<int> a, Completion<void> b, TimeLimit limit,
                           std::shared_ptr<std::optional<bool>> out) -> Routine {
      *out = co_await WithTimeout(WhenAll(a, b), limit);
    }(a, b, c.limit, result));
    run.SetTimeScale(c.timeScale);
    run.RunFor(1);
    a.Resolve(7);
    EXPECT_FALSE(result->has_value()) << "one of two is not all";
    if (c.answerBoth) b.Resolve();
    run.RunFor(2);
    EXPECT_EQ(*result, c.result) << c.limit.seconds << " scale " << c.timeScale;
  }
}

TEST_F(WhenAllTest, AnyGivesTheFirstOverAndAllWaitsForARoutineAndACompletion) {
  Completion<std::string> reply;
  RoutineHandle slow = host->StartRoutine(Wait(1, &log, "slow"));
  auto first = std::make_shared<std::optional<std::size_t>>();
  auto both = std::make_shared<bool>(false);
  host->StartRoutine([](Completion<std::string> reply, RoutineHandle slow,
                        std::shared_ptr<std::optional<std::size_t>> first,
                        std::shared_ptr<bool> both) -> Routine {
    *first = co_await WithTimeout(WhenAny(slow, reply), RealSeconds{5});
    // The reply is already over when this second wait begins, so only the slow routine holds it
    // up.
    co_await WhenAll(slow, reply);
    *both = true;
  }(reply, slow, first, both));
  h.RunFor(0.5);
  reply.Resolve("ok");
  h.Step(2);
  // The reply stands second in WhenAny and comes at 0.5 s, while the slow routine needs 1 s, so
  // the index is 1.
  EXPECT_EQ(*first, std::optional<std::size_t>(1));
  EXPECT_FALSE(*both);
  h.RunFor(0.6);
  EXPECT_TRUE(*both);
}
