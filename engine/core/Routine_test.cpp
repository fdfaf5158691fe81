/*
 * Runs coroutine routines on an engine driven by Harness and checks when their code runs, waits,
 * resumes and is torn down. The fixture launches the engine, creates a Host and gives it the
 * address of a string list; routine bodies append to that list. A test starts a routine, advances
 * frames with Step or RunFor, then compares the list or asks the engine's routine registry whether
 * a handle is still running. Since a routine runs up to its first wait inside StartRoutine, notes
 * may be expected before any frame has passed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Note writes through calls without a check, so the pointer has to be set before a routine that
// notes something is started.
struct Host : Behaviour<Host> {
  std::vector<std::string>* calls = nullptr;
  void Note(std::string s) { calls->push_back(std::move(s)); }

  Routine WaitGame(double s) {
    co_await WaitForSeconds{s};
    Note("game");
  }
  Routine WaitReal(double s) {
    co_await WaitForSecondsRealtime{s};
    Note("real");
  }
  Routine Steps() {
    Note("first");
    co_await NextFrame{};
    Note("second");
  }
  Routine Inner() {
    Note("inner-start");
    co_await NextFrame{};
    Note("inner-end");
  }
  Routine Outer() {
    Note("outer-start");
    co_await Inner();
    Note("outer-end");
  }
  Routine Forever() {
    while (true) co_await NextFrame{};
  }
  Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
  // Ties the string "Forever" to the member function, which StartRoutine("Forever") relies on. The
  // other routines are started from a Routine object and need no entry.
  static void DeclareMethods(MethodTable& t) { t.Add("Forever", &Host::Forever); }
};

// Notes when a routine's frame is torn down, to show destructors run on stop.
struct Guard {
  std::vector<std::string>* calls;
  ~Guard() { calls->push_back("destructor"); }
};

}  // namespace

class RoutineTest : public ::testing::Test {
 protected:
  // Declared before the harness and so destroyed after it: whatever still runs while the engine is
  // torn down can write to a live list.
  std::vector<std::string> calls;
  Harness h;
  Host* host = nullptr;
  void SetUp() override {
    h.Launch();
    host = GameObject::Create("Host")->AddComponent<Host>();
    host->calls = &calls;
  }
};

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
  host->StartRoutine(host->Steps());
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  h.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(RoutineTest, GameTimeWaitStandsStillAtTimeScaleZeroButRealTimeDoesNot) {
  h.SetTimeScale(0);
  host->StartRoutine(host->WaitGame(1));
  host->StartRoutine(host->WaitReal(1));
  h.RunFor(1.0);
  // The extra frame keeps the check from depending on the wait ending in exactly the last frame of
  // RunFor.
  h.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"real"}));
  h.RunFor(5.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"real"}));
  // No game time passed while the scale was 0, so the game wait still needs its full second from
  // here.
  h.SetTimeScale(1);
  h.RunFor(1.0);
  h.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, WaitsForExactlyItsTime) {
  host->StartRoutine(host->WaitGame(1));
  // 59 frames of 1/60 s make about 0.983 s, just short of the wait.
  h.Step(59);
  EXPECT_TRUE(calls.empty());
  h.Step();  // 60 frames of 1/60 s
  EXPECT_EQ(calls, (std::vector<std::string>{"game"}));
}

TEST_F(RoutineTest, ConditionIsTestedOncePerFrame) {
  int tests = 0;
  bool ready = false;
  struct Waiter : Behaviour<Waiter> {};
  // The lambda takes its pointers as parameters instead of capturing them. Parameters are copied
  // into the coroutine frame, while captures stay in the closure, a temporary that is gone after
  // this statement.
  host->StartRoutine([](int* tests, bool* ready, std::vector<std::string>* calls) -> Routine {
    co_await WaitUntil{[=] {
      ++*tests;
      return *ready;
    }};
    calls->push_back("ready");
  }(&tests, &ready, &calls));
  h.Step(3);
  // Three frames give three tests, so starting the routine adds no test of its own.
  EXPECT_EQ(tests, 3);
  ready = true;
  h.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"ready"}));
}

TEST_F(RoutineTest, NestedRoutineResumesCallerWhenItEnds) {
  host->StartRoutine(host->Outer());
  EXPECT_EQ(calls, (std::vector<std::string>{"outer-start", "inner-start"}));
  // One frame both ends Inner and carries Outer on; returning to the caller costs no further
  // frame.
  h.Step();
  EXPECT_EQ(calls,
            (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
}

TEST_F(RoutineTest, StopByHandleAndByNameRunDestructors) {
  auto guarded = [](std::vector<std::string>* calls) -> Routine {
    // The guard lives in the coroutine frame and the loop below never ends, so its note can only
    // come from the frame being destroyed from outside.
    Guard g{calls};
    while (true) co_await NextFrame{};
  };
  auto handle = host->StartRoutine(guarded(&calls), "guarded");
  EXPECT_TRUE(h.engine().routines().IsRunning(handle));
  // The destructor's note is expected with no Step in between: stopping destroys the frame at
  // once.
  host->StopRoutine(handle);
  EXPECT_EQ(calls, (std::vector<std::string>{"destructor"}));
  EXPECT_FALSE(h.engine().routines().IsRunning(handle));

  host->StartRoutine(guarded(&calls), "guarded");
  // Matches the label given as the second argument of StartRoutine, which needs no entry in
  // DeclareMethods.
  host->StopRoutine("guarded");
  EXPECT_EQ(calls.size(), 2u);

  auto byName = host->StartRoutine("Forever");
  EXPECT_TRUE(h.engine().routines().IsRunning(byName));
  host->StopRoutine("Forever");
  EXPECT_FALSE(h.engine().routines().IsRunning(byName));
}

TEST_F(RoutineTest, DisablingKeepsRoutinesDeactivatingStopsThem) {
  auto handle = host->StartRoutine(host->Forever());
  host->SetEnabled(false);
  h.Step();
  EXPECT_TRUE(h.engine().routines().IsRunning(handle));
  // Deactivating ends the routine immediately, before another frame, and activating the object
  // again does not bring it back.
  host->gameObject()->SetActive(false);
  EXPECT_FALSE(h.engine().routines().IsRunning(handle));
  host->gameObject()->SetActive(true);
  EXPECT_FALSE(h.engine().routines().IsRunning(handle));
}

TEST_F(RoutineTest, CannotStartOnInactiveObject) {
  host->gameObject()->SetActive(false);
  EXPECT_FALSE(host->StartRoutine(host->Forever()));
  EXPECT_TRUE(h.LogContains("is inactive", LogLevel::Error));
}

TEST_F(RoutineTest, ExceptionIsLoggedWithOwnerAndStopsOnlyThatRoutine) {
  auto bad = host->StartRoutine(host->Throws(), "Throws");
  auto good = host->StartRoutine(host->Forever());
  // The first frame resumes Throws into its exception; the second shows that Forever goes on being
  // served after it.
  h.Step(2);
  EXPECT_FALSE(h.engine().routines().IsRunning(bad));
  EXPECT_TRUE(h.engine().routines().IsRunning(good));
  EXPECT_TRUE(h.LogContains("'Throws' on 'Host' stopped by an exception: boom", LogLevel::Error));
}

TEST_F(RoutineTest, DestroyingOwnerStopsItsRoutines) {
  auto handle = host->StartRoutine(host->Forever());
  Destroy(host->gameObject());
  h.Step();
  EXPECT_FALSE(h.engine().routines().IsRunning(handle));
  // The count shows that the entry has left the registry, not merely that its handle reads as
  // stopped.
  EXPECT_EQ(h.engine().routines().Count(), 0u);
}

TEST_F(RoutineTest, AwaitsAnyOperationThatSaysWhenItIsDone) {
  // A plain local struct with no engine base class: IsDone() is all it offers to the await.
  struct Op {
    bool done = false;
    bool IsDone() const { return done; }
  };
  auto op = std::make_shared<Op>();
  // The shared pointer is passed by value, so the coroutine frame holds its own reference while it
  // waits.
  host->StartRoutine([](std::shared_ptr<Op> op, std::vector<std::string>* calls) -> Routine {
    co_await op;
    calls->push_back("op done");
  }(op, &calls));
  h.Step(3);
  EXPECT_TRUE(calls.empty());
  op->done = true;
  h.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"op done"}));
}

TEST_F(RoutineTest, RoutineStoppingItselfIsSafe) {
  struct SelfStopper : Behaviour<SelfStopper> {
    int runs = 0;
    Routine Run() {
      while (true) {
        ++runs;
        co_await NextFrame{};
        // Stops the routine from inside its own body. The start makes runs 1; the first frame
        // resumes here, stops, loops and makes it 2 before waiting; the next two frames leave it
        // alone.
        StopRoutine("Run");
      }
    }
  };
  auto* s = host->gameObject()->AddComponent<SelfStopper>();
  s->StartRoutine(s->Run(), "Run");
  h.Step(3);
  EXPECT_EQ(s->runs, 2);  // it runs on to its next wait, then never resumes
}

// Most frames no routine waits for the end of the frame; one that does, or
// whose nested routine does, still goes on there, after LateUpdate.
TEST_F(RoutineTest, EndOfFrameWaitsResumeAfterLateUpdateAmongNextFrameOnes) {
  struct Late : Behaviour<Late> {
    std::vector<std::string>* calls = nullptr;
    void LateUpdate() override { calls->push_back("late"); }
  };
  host->gameObject()->AddComponent<Late>()->calls = &calls;
  auto nested = [](std::vector<std::string>* calls) -> Routine {
    co_await WaitForEndOfFrame{};
    calls->push_back("nested end");
  };
  // The captured nested is read after the first wait, so this closure must outlive that resume. As
  // a named local it does, which a temporary lambda would not.
  auto outer = [nested](std::vector<std::string>* calls) -> Routine {
    co_await NextFrame{};
    co_await nested(calls);
    calls->push_back("outer on");
    co_await WaitForEndOfFrame{};
    calls->push_back("outer end");
  };
  host->StartRoutine(host->Forever());
  host->StartRoutine(outer(&calls));
  // In frame 1 outer enters nested, which resumes after "late", and outer then waits again. That
  // wait began in the end-of-frame phase, so it is met only after frame 2's "late". Frame 3 adds
  // just "late".
  h.Step(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"late", "nested end", "outer on", "late", "outer end",
                                             "late"}));
}

// The owner freed while its routine's code runs (destroyed at once outside a
// frame): the routine ends, and what escapes it names the owner as gone.
TEST_F(RoutineTest, AnOwnerFreedUnderItsRunningRoutineIsReportedAsDestroyed) {
  auto selfDestroying = [](GameObject* obj) -> Routine {
    DestroyImmediate(obj);
    throw std::runtime_error("after");
    // Never reached, but it makes the lambda a coroutine. Without it the body would be an ordinary
    // function and the exception would escape from the call itself.
    co_return;
  };
  auto handle = host->StartRoutine(selfDestroying(host->gameObject()), "Gone");
  EXPECT_FALSE(h.engine().routines().IsRunning(handle));
  EXPECT_EQ(GameObject::Find("Host"), nullptr);
  EXPECT_TRUE(h.LogContains("'Gone' on '(destroyed)' stopped by an exception: after", LogLevel::Error));
  h.Step();
  EXPECT_EQ(h.engine().routines().Count(), 0u);
}

// A wait whose condition owns heap state (a captured string), written inline
// in the co_await, must be destroyed exactly once whether the routine resumes
// or is stopped while waiting.
TEST_F(RoutineTest, InlineConditionOwningHeapStateIsReleasedOnce) {
  auto waiter = [](std::vector<std::string>* calls, std::string word) -> Routine {
    co_await WaitUntil{[word] { return word.size() > 3; }};
    calls->push_back(word);
  };
  // Strings of 40 and 50 characters exceed the inline buffer of the usual std::string
  // implementations, so the captured copies own heap memory.
  host->StartRoutine(waiter(&calls, std::string(40, 'x')));
  auto stopped = host->StartRoutine(waiter(&calls, std::string(50, 'y')));
  // Covers destruction while waiting; the first routine covers the other path, as 40 > 3 lets it
  // resume.
  host->StopRoutine(stopped);
  h.Step(2);
  EXPECT_EQ(calls, (std::vector<std::string>{std::string(40, 'x')}));
}
