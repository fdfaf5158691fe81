// Stopping by owner, by name and by handle among many owners: each stop
// reaches exactly the owner's routines, and the rest keep resuming in the
// order they were started, across the sweeps of finished routines.
#include "engine/core/RoutineRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

struct Ticker : Behaviour<Ticker> {
  std::vector<std::string>* log = nullptr;
  Routine Tick(std::string tag) {
    while (true) {
      log->push_back(tag);
      co_await NextFrame{};
    }
  }
};

// Its frame, when torn down, starts another routine on the same owner.
struct Restarter {
  Ticker* owner;
  std::vector<std::string>* log;
  bool armed = false;  // only the routine's own copy acts
  ~Restarter() {
    if (!armed) return;
    log->push_back("restart");
    owner->StartRoutine(owner->Tick("late"), "late");
  }
};

class RoutineRunnerTest : public ::testing::Test {
 protected:
  Harness h;
  std::vector<std::string> log;
  void SetUp() override { h.Launch(); }

  Ticker* Make(const std::string& name) {
    auto* t = GameObject::Create(name)->AddComponent<Ticker>();
    t->log = &log;
    return t;
  }
  std::vector<std::string> NextFrameLog() {
    log.clear();
    h.Step();
    return log;
  }
};

}  // namespace

TEST_F(RoutineRunnerTest, EachStopReachesOnlyItsOwnersRoutinesAndTheRestKeepStartOrder) {
  Ticker* a = Make("A");
  Ticker* b = Make("B");
  Ticker* c = Make("C");
  for (const char* n : {"1", "2"})
    for (Ticker* t : {a, b, c}) t->StartRoutine(t->Tick(t->gameObject()->name() + n), n);
  EXPECT_EQ(NextFrameLog(), (std::vector<std::string>{"A1", "B1", "C1", "A2", "B2", "C2"}));

  b->StopAllRoutines();
  EXPECT_EQ(NextFrameLog(), (std::vector<std::string>{"A1", "C1", "A2", "C2"}));
  a->StopRoutine("2");
  EXPECT_EQ(NextFrameLog(), (std::vector<std::string>{"A1", "C1", "C2"}));
  b->StartRoutine(b->Tick("B3"));  // an owner whose routines all went starts again
  Destroy(c->gameObject());
  EXPECT_EQ(NextFrameLog(), (std::vector<std::string>{"A1", "B3"}));
  EXPECT_EQ(h.engine().routines().Count(), 2u);
}

TEST_F(RoutineRunnerTest, HandlesStayExactAcrossSweepsOfFinishedRoutines) {
  Ticker* a = Make("A");
  RoutineHandle first = a->StartRoutine(a->Tick("first"));
  a->StopRoutine(first);
  std::vector<RoutineHandle> later;
  for (int i = 0; i < 50; ++i) later.push_back(a->StartRoutine(a->Tick("t" + std::to_string(i))));
  for (int i = 0; i < 50; i += 2) a->StopRoutine(later[i]);
  h.Step(2);  // finished entries are swept at the end of a pass
  EXPECT_FALSE(h.engine().routines().IsRunning(first));
  for (int i = 0; i < 50; ++i) EXPECT_EQ(h.engine().routines().IsRunning(later[i]), i % 2 == 1);
  a->StopRoutine(first);  // stopping a gone routine again touches nothing
  EXPECT_EQ(h.engine().routines().Count(), 25u);
  EXPECT_EQ(NextFrameLog().front(), "t1");
}

TEST_F(RoutineRunnerTest, ThousandsOfOwnersComeAndGoWithoutLosingTheirRoutines) {
  std::vector<Ticker*> tickers;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 600; ++i) {
      Ticker* t = Make("T" + std::to_string(round) + "_" + std::to_string(i));
      t->StartRoutine(t->Tick(t->gameObject()->name()));
      tickers.push_back(t);
    }
    // Every other one goes: the per-owner index loses owners from the middle.
    std::vector<Ticker*> kept;
    for (std::size_t i = 0; i < tickers.size(); ++i)
      if (i % 2)
        Destroy(tickers[i]->gameObject());
      else
        kept.push_back(tickers[i]);
    h.Step();
    tickers = kept;
  }
  std::vector<std::string> expected;
  for (Ticker* t : tickers) expected.push_back(t->gameObject()->name());
  EXPECT_EQ(NextFrameLog(), expected);
  for (Ticker* t : tickers) t->StopAllRoutines();
  EXPECT_EQ(h.engine().routines().Count(), 0u);
}

TEST_F(RoutineRunnerTest, WhenMostRoutinesEndAtOnceTheRestKeepTheirOwnersAndOrder) {
  Ticker* a = Make("A");
  std::vector<Ticker*> fillers;
  for (int i = 0; i < 100; ++i) fillers.push_back(Make("F"));
  Ticker* b = Make("B");
  for (const char* n : {"1", "2"})
    for (Ticker* t : {a, b}) {
      t->StartRoutine(t->Tick(t->gameObject()->name() + n), n);
      if (t == a)
        for (Ticker* f : fillers) f->StartRoutine(f->Tick("F"));
    }
  for (Ticker* f : fillers) Destroy(f->gameObject());  // as a scene's do when it goes
  h.Step();
  EXPECT_EQ(NextFrameLog(), (std::vector<std::string>{"A1", "B1", "A2", "B2"}));
  a->StopRoutine("1");
  EXPECT_EQ(NextFrameLog(), (std::vector<std::string>{"B1", "A2", "B2"}));
  b->StopAllRoutines();
  a->StartRoutine(a->Tick("A3"));
  EXPECT_EQ(NextFrameLog(), (std::vector<std::string>{"A2", "A3"}));
  a->StopAllRoutines();
  EXPECT_EQ(h.engine().routines().Count(), 0u);
}

TEST_F(RoutineRunnerTest, ARoutineStartedByAStoppedOnesDestructorGoesWithTheSameStop) {
  Ticker* a = Make("A");
  Ticker* b = Make("B");
  a->StartRoutine([](Restarter r) -> Routine {
    r.armed = true;
    while (true) co_await NextFrame{};
  }(Restarter{a, &log}));
  b->StartRoutine(b->Tick("B"));
  log.clear();
  a->StopAllRoutines();
  EXPECT_EQ(log, (std::vector<std::string>{"restart", "late"}));  // its first step ran
  EXPECT_EQ(NextFrameLog(), (std::vector<std::string>{"B"}));
}
