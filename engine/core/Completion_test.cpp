// Completions awaited by routines, bare and with a time-out on each clock.
#include "engine/core/Completion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/WithTimeout.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Resolves a completion from Update or LateUpdate of a chosen frame, the way a
// callback API answers from somewhere in the frame.
struct Answerer : Behaviour<Answerer> {
  Completion<std::string> completion;
  long atFrame = -1;
  bool late = false;
  void Update() override {
    if (!late) Answer();
  }
  void LateUpdate() override {
    if (late) Answer();
  }
  void Answer() {
    if (Time::frameCount() == atFrame) completion.Resolve("frame " + std::to_string(atFrame));
  }
};

struct Host : Behaviour<Host> {};

struct Seen {
  std::vector<std::string> values;
  long frame = -1;
};

Routine AwaitValue(Completion<std::string> c, Seen* seen) {
  seen->values.push_back(co_await c);
  seen->frame = Time::frameCount();
}

}  // namespace

class CompletionTest : public ::testing::Test {
 protected:
  Harness h;
  Host* host = nullptr;
  void SetUp() override {
    h.Launch();
    host = GameObject::Create("Host")->AddComponent<Host>();
  }
  long Frame() { return Time::frameCount(); }
};

TEST_F(CompletionTest, RoutineGetsTheValueInThePassOfTheFrameItArrivesOrTheNext) {
  struct {
    bool late;
    long extraFrames;  // after the answering frame
  } cases[] = {{false, 0}, {true, 1}};
  for (const auto& c : cases) {
    auto* answerer = GameObject::Create("Answerer")->AddComponent<Answerer>();
    answerer->late = c.late;
    answerer->atFrame = Frame() + 3;
    Seen seen;
    host->StartRoutine(AwaitValue(answerer->completion, &seen));
    h.Step(2);
    EXPECT_TRUE(seen.values.empty());
    h.Step(2);
    ASSERT_EQ(seen.values.size(), 1u) << "late " << c.late;
    EXPECT_EQ(seen.values[0], "frame " + std::to_string(answerer->atFrame));
    EXPECT_EQ(seen.frame, answerer->atFrame + c.extraFrames) << "late " << c.late;
  }
}

TEST_F(CompletionTest, ResolvedBeforeTheAwaitGoesOnAtOnceAndTheFirstResolveWins) {
  Completion<std::string> c;
  EXPECT_TRUE(c.Resolve("first"));
  EXPECT_FALSE(c.Resolve("second"));
  c.Resolver()("third");
  Seen seen, again;
  host->StartRoutine(AwaitValue(c, &seen));
  host->StartRoutine(AwaitValue(c, &again));  // each awaiter gets the value
  EXPECT_EQ(seen.values, std::vector<std::string>{"first"});
  EXPECT_EQ(again.values, std::vector<std::string>{"first"});
  EXPECT_EQ(seen.frame, Frame());
}

TEST_F(CompletionTest, ResolvingAfterTheOwnerIsGoneIsHarmless) {
  Completion<std::string> c;
  Completion<void> done;
  Seen seen;
  host->StartRoutine(AwaitValue(c, &seen));
  host->StartRoutine([](Completion<void> d, Seen* s) -> Routine {
    co_await d;
    s->values.push_back("void");
  }(done, &seen));
  Destroy(host->gameObject());
  h.Step();
  EXPECT_EQ(h.engine().routines().Count(), 0u);
  EXPECT_TRUE(c.Resolve("late"));
  EXPECT_TRUE(done.Resolve());
  h.Step(2);
  EXPECT_TRUE(seen.values.empty());
}

// ---- with a time-out ----

namespace {

struct TimedCase {
  const char* name;
  TimeLimit limit;
  double timeScale;
  double answerAfter;  // real seconds; < 0: never
  double runFor;
  std::optional<std::string> expected;  // what the co_await gave; nullopt: timed out
  bool ended;                           // whether the await was over by then
};

Routine AwaitWithLimit(Completion<std::string> c, TimeLimit limit,
                       std::optional<std::optional<std::string>>* out) {
  *out = co_await WithTimeout(c, limit);
}

}  // namespace

TEST_F(CompletionTest, TimeLimitRunsOnItsNamedClock) {
  const TimedCase cases[] = {
      {"game, answered in time", GameSeconds{2}, 1, 1, 1.5, "answer", true},
      {"game, timed out", GameSeconds{2}, 1, -1, 2.1, std::nullopt, true},
      {"game, not yet", GameSeconds{2}, 1, -1, 1.9, std::nullopt, false},
      {"game, time scale 0 never times out", GameSeconds{2}, 0, -1, 10, std::nullopt, false},
      {"game, time scale 0 still answered", GameSeconds{2}, 0, 5, 5.5, "answer", true},
      {"game, half speed", GameSeconds{2}, 0.5, -1, 3.9, std::nullopt, false},
      {"real, answered in time", RealSeconds{2}, 1, 1, 1.5, "answer", true},
      {"real, time scale 0 times out", RealSeconds{2}, 0, -1, 2.1, std::nullopt, true},
      {"real, answered after the limit", RealSeconds{2}, 1, 3, 3.5, std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.SetTimeScale(c.timeScale);
    Completion<std::string> completion;
    std::optional<std::optional<std::string>> out;
    host->StartRoutine(AwaitWithLimit(completion, c.limit, &out));
    if (c.answerAfter >= 0) {
      h.RunFor(c.answerAfter);
      completion.Resolve("answer");
      h.RunFor(c.runFor - c.answerAfter);
    } else {
      h.RunFor(c.runFor);
    }
    EXPECT_EQ(out.has_value(), c.ended);
    if (out) EXPECT_EQ(*out, c.expected);
    host->StopAllRoutines();
  }
}

// Quarter-second frames add up exactly, so the frame where the limit is
// reached is known: the wait times out in the first pass past the limit.
TEST(TimeLimitBoundary, TimesOutOncePastTheLimitAndAValueInThatPassWins) {
  Harness h(engine::testing::HarnessOptions{.frameDelta = 0.25});
  h.Launch();
  auto* host = GameObject::Create("Host")->AddComponent<Host>();
  for (bool answer : {false, true}) {
    SCOPED_TRACE(answer ? "answered" : "unanswered");
    Completion<void> ready;
    std::vector<bool> results;
    host->StartRoutine([](Completion<void> r, std::vector<bool>* out) -> Routine {
      out->push_back(co_await WithTimeout(r, RealSeconds{1}));
    }(ready, &results));
    h.Step(4);  // exactly 1 s: not past the limit yet
    EXPECT_TRUE(results.empty());
    if (answer) ready.Resolve();
    h.Step();
    EXPECT_EQ(results, std::vector<bool>{answer});
  }
}

TEST_F(CompletionTest, EachFrameRunsAtTheAwaitAndInEveryWaitingPassUntilTheValue) {
  Completion<int> c;
  std::vector<long> ticks;
  std::optional<int> got;
  host->StartRoutine(
      [](Completion<int> c, std::vector<long>* ticks, std::optional<int>* got) -> Routine {
        *got = co_await WithTimeout(c, RealSeconds{10}).EachFrame([ticks] {
          ticks->push_back(Time::frameCount());
        });
      }(c, &ticks, &got));
  const long start = Frame();
  h.Step(2);
  c.Resolve(7);
  h.Step(2);
  EXPECT_EQ(ticks, (std::vector<long>{start, start + 1, start + 2}));
  EXPECT_EQ(got, 7);
}

// A flag written by hand too: waiting goes on at Set, a flag already set
// does not wait, and a flag cleared by hand makes the next wait a fresh one.
TEST_F(CompletionTest, AFlagWaitFollowsItsFlag) {
  bool flag = false;
  FlagWait wait(flag);
  std::vector<std::string> seen;
  auto waitFor = [&](const std::string& name) {
    host->StartRoutine([](Completion<void> c, std::vector<std::string>* out, std::string n) -> Routine {
      co_await c;
      out->push_back(n);
    }(wait.Await(), &seen, name));
  };
  waitFor("first");
  h.Step(3);
  EXPECT_TRUE(seen.empty());
  wait.Set();
  h.Step();
  EXPECT_EQ(seen, std::vector<std::string>{"first"});
  EXPECT_TRUE(flag);
  waitFor("already set");
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "already set"}));
  flag = false;  // cleared by hand, as the run manager does
  waitFor("after clearing");
  h.Step(3);
  EXPECT_EQ(seen.size(), 2u);
  flag = true;  // set by hand: the next look at the flag sees it
  wait.Await();
  h.Step();
  EXPECT_EQ(seen.back(), "after clearing");
}
