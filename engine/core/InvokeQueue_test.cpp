// Delayed calls among several targets: cancelling one target's calls, or
// one method's, leaves every other call due as it was, in the order asked.
#include "engine/core/InvokeQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

std::vector<std::string> calls;

struct Caller : Behaviour<Caller> {
  void Ping() { calls.push_back(gameObject()->name() + ".Ping"); }
  void Pong() { calls.push_back(gameObject()->name() + ".Pong"); }
  static void DeclareMethods(MethodTable& t) {
    t.Add("Ping", &Caller::Ping);
    t.Add("Pong", &Caller::Pong);
  }
};

}  // namespace

TEST(InvokeQueue, CancellingOneTargetOrMethodLeavesTheOtherCallsDue) {
  Harness h;
  h.Launch();
  calls.clear();
  std::vector<Caller*> callers;
  for (const char* n : {"A", "B", "C"})
    callers.push_back(GameObject::Create(n)->AddComponent<Caller>());
  for (Caller* c : callers) {
    c->InvokeRepeating("Ping", 0.1, 0.1);
    c->Invoke("Pong", 0.1);
  }
  callers[1]->CancelInvoke();
  callers[2]->CancelInvoke("Ping");
  EXPECT_FALSE(callers[1]->IsInvoking("Pong"));
  EXPECT_TRUE(callers[2]->IsInvoking("Pong"));
  EXPECT_FALSE(callers[2]->IsInvoking("Ping"));
  h.RunFor(0.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Ping", "A.Pong", "C.Pong"}));

  calls.clear();
  Destroy(callers[0]->gameObject());  // its repeating call goes with it
  callers[2]->InvokeRepeating("Ping", 0.05, 0.1);
  h.RunFor(0.2);
  EXPECT_EQ(calls, (std::vector<std::string>{"C.Ping", "C.Ping"}));
  EXPECT_TRUE(callers[2]->IsInvoking("Ping"));
}
