/*
 * Exercises calls by method name on live components: sending to one object, reporting failures,
 * inheriting a base class's table and timed invocation. The components append a string to got on
 * each call, so the tests can check which methods ran and in what order. Failures are read from
 * the log, because the senders get no result back.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

struct Manage : Behaviour<Manage> {
  std::vector<std::string> got;
  void ApplyPowerUp(int kind) { got.push_back("power " + std::to_string(kind)); }
  void ShowWinScreen() { got.push_back("win"); }
  void Tick() { got.push_back("tick"); }
  static void DeclareMethods(MethodTable& t) {
    t.Add("ApplyPowerUp", &Manage::ApplyPowerUp);
    t.Add("Tick", &Manage::Tick);
    t.Add("ShowWinScreen", &Manage::ShowWinScreen);
  }
};

struct Hud : Behaviour<Hud> {
  std::vector<std::string> got;
  void ShowWinScreen() { got.push_back("hud win"); }
  static void DeclareMethods(MethodTable& t) { t.Add("ShowWinScreen", &Hud::ShowWinScreen); }
};

// A subclass inherits its base's table and may add to it.
struct ManageFull : Behaviour<ManageFull, Manage> {
  void KeyCollected() { got.push_back("key"); }
  static void DeclareMethods(MethodTable& t) { t.Add("KeyCollected", &ManageFull::KeyCollected); }
};

}  // namespace

TEST(Messages, SendMessageReachesEveryReceiverOfOneObjectOnly) {
  Harness h;
  h.Launch();
  auto* gm = GameObject::Create("_GameManager");
  auto* manage = gm->AddComponent<Manage>();
  auto* hud = gm->AddComponent<Hud>();
  // Same component type on a second object, which shows that a message stays with the object it
  // was sent to.
  auto* otherHud = GameObject::Create("Other")->AddComponent<Hud>();

  gm->SendMessage("ShowWinScreen");
  gm->SendMessage("ApplyPowerUp", 3);
  EXPECT_EQ(manage->got, (std::vector<std::string>{"win", "power 3"}));
  EXPECT_EQ(hud->got, (std::vector<std::string>{"hud win"}));
  EXPECT_TRUE(otherHud->got.empty());
}

TEST(Messages, MissingReceiverIsSilentUnlessRequired) {
  Harness h;
  h.Launch();
  auto* gm = GameObject::Create("_GameManager");
  gm->AddComponent<Manage>();
  // The default options accept a missing receiver silently; the same send with RequireReceiver
  // below logs an error.
  gm->SendMessage("Nothing");
  EXPECT_FALSE(h.LogContains("has no receiver", LogLevel::Error));
  gm->SendMessage("Nothing", {}, SendMessageOptions::RequireReceiver);
  EXPECT_TRUE(h.LogContains("SendMessage Nothing has no receiver!", LogLevel::Error));
  // The name is found but text does not convert to int. This is logged even though RequireReceiver
  // was not passed.
  gm->SendMessage("ApplyPowerUp", std::string("three"));
  EXPECT_TRUE(h.LogContains("Manage.ApplyPowerUp was given an argument of the wrong type",
                            LogLevel::Error));
}

TEST(Messages, DerivedTableIncludesBaseMethods) {
  Harness h;
  h.Launch();
  auto* m = GameObject::Create("_GameManager")->AddComponent<ManageFull>();
  m->SendMessage("KeyCollected");
  // ShowWinScreen is declared only in Manage, so it is reachable here only if the base table was
  // merged in.
  m->SendMessage("ShowWinScreen");
  EXPECT_EQ(m->got, (std::vector<std::string>{"key", "win"}));
}

TEST(Messages, InvokeRepeatingAndCancel) {
  // Fixed 0.1 s frames make the due times below predictable.
  Harness h({.frameDelta = 0.1});
  h.Launch();
  auto* m = GameObject::Create("_GameManager")->AddComponent<Manage>();
  m->Invoke("ShowWinScreen", 0.25);
  m->InvokeRepeating("Tick", 0, 0.5);
  EXPECT_TRUE(m->IsInvoking("ShowWinScreen"));
  h.Step(3);
  // Due at 0.25 s, between the frames at 0.2 and 0.3, so it has run by the third frame, and only
  // once.
  EXPECT_EQ(std::count(m->got.begin(), m->got.end(), "win"), 1);
  h.Step(7);  // 1.0 s in all
  m->CancelInvoke("Tick");
  // Another second would add two ticks at the 0.5 s interval if the cancel had no effect, so the
  // count of 3 below would fail.
  h.Step(10);
  EXPECT_FALSE(m->IsInvoking("Tick"));
  EXPECT_EQ(std::count(m->got.begin(), m->got.end(), "tick"), 3);  // at 0.1, 0.5 and 1.0
  // An unknown name is accepted when scheduled; the test looks for the error after the next frame.
  m->Invoke("Missing", 0);
  h.Step();
  EXPECT_TRUE(h.LogContains("Trying to Invoke method: Manage.Missing couldn't be called.",
                            LogLevel::Error));
}
