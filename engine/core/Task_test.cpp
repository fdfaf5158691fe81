// Value-returning routines awaited by routines.
#include "engine/core/Task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Completion.h"
#include "engine/core/Engine.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

using Calls = std::vector<std::string>;

// Logs its own destruction, so a test can read the order in which coroutine frames are torn down.
struct Guard {
  Calls* calls;
  std::string name;
  ~Guard() { calls->push_back(name + " destroyed"); }
};

// With zero frames the loop never suspends, so the value is ready when the call returns; two
// frames give 20 after two steps.
Task<int> Count(Calls* calls, int frames) {
  calls->push_back("count start");
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  co_return frames * 10;
}

// Awaits one task that suspends and one that ends at once, so both paths run inside a task: "10+0"
// after one frame.
Task<std::string> Twice(Calls* calls) {
  int a = co_await Count(calls, 1);
  int b = co_await Count(calls, 0);
  co_return std::to_string(a) + "+" + std::to_string(b);
}

// Throws only after a frame has passed, so the exception reaches an awaiter that is already
// suspended.
Task<int> Fails(Calls* calls) {
  calls->push_back("fails start");
  co_await NextFrame{};
  throw std::runtime_error("no answer");
}

Task<int> Waits(Calls* calls, Completion<int> answer) {
  Guard g{calls, "task"};
  co_return co_await answer;
}

struct Host : Behaviour<Host> {};

}  // namespace

class TaskTest : public ::testing::Test {
 protected:
  Calls calls;
  Harness h;
  Host* host = nullptr;
  void SetUp() override {
    h.Launch();
    host = GameObject::Create("Host")->AddComponent<Host>();
  }
};

TEST_F(TaskTest, GivesItsValueAtOnceOrWhenItEnds) {
  host->StartRoutine([](Calls* calls) -> Routine {
    calls->push_back("now " + std::to_string(co_await Count(calls, 0)));
    calls->push_back("later " + std::to_string(co_await Count(calls, 2)));
    calls->push_back("nested " + co_await Twice(calls));
  }(&calls));
  // No step has run yet: the zero-frame task ended inside StartRoutine, and the two-frame one has
  // started and waits.
  EXPECT_EQ(calls, (Calls{"count start", "now 0", "count start"}));
  h.Step(2);
  EXPECT_EQ(calls, (Calls{"count start", "now 0", "count start", "later 20", "count start"}));
  h.Step();
  EXPECT_EQ(calls.back(), "nested 10+0");
}

TEST_F(TaskTest, ExceptionReachesTheAwaiterOrStopsItLikeANestedRoutine) {
  host->StartRoutine(
      [](Calls* calls) -> Routine {
        try {
          co_await Fails(calls);
        } catch (const std::runtime_error& e) {
          calls->push_back(std::string("caught ") + e.what());
        }
        co_await Fails(calls);
        calls->push_back("never");
      }(&calls),
      "Caller");
  // The first task fails in frame one and the second starts in that same frame, failing in frame
  // two; the third step would expose a caller that went on.
  h.Step(3);
  EXPECT_EQ(calls, (Calls{"fails start", "caught no answer", "fails start"}));
  EXPECT_TRUE(
      h.LogContains("'Caller' on 'Host' stopped by an exception: no answer", LogLevel::Error));
  EXPECT_EQ(h.engine().routines().Count(), 0u);
}

TEST_F(TaskTest, DiesWithTheRoutineThatAwaitsIt) {
  Completion<int> answer;
  host->StartRoutine([](Calls* calls, Completion<int> answer) -> Routine {
    Guard g{calls, "caller"};
    calls->push_back("got " + std::to_string(co_await Waits(calls, answer)));
  }(&calls, answer));
  h.Step();
  Destroy(host->gameObject());
  h.Step();
  // The awaiter that owns the task was made after the caller's guard, so it is destroyed first.
  EXPECT_EQ(calls, (Calls{"task destroyed", "caller destroyed"}));
  answer.Resolve(1);  // the callback side outlives both
  h.Step();
  EXPECT_EQ(calls.size(), 2u);
}
