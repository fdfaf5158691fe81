// The console gesture: ten taps in a row in the top-left quarter of
// "MainScene" switch the console's roots; other taps reset the count, other
// scenes are ignored, and without developer mode there is no activator.
#include "game/devtools/DebugConsoleTapActivator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/console/LogConsole.h"
#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/device/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "game/devtools/DevToolsScenes.h"

using game::devtools::DebugConsoleTapActivator;

namespace {

class TapActivatorTest : public ::testing::Test {
 protected:
  explicit TapActivatorTest(bool developerMode = true) {
    engine::Settings::Set("developerMode", developerMode);
    h.RegisterScene("Boot", 0, [](engine::Scene&) {});
    h.RegisterScene("MainScene", 1, [](engine::Scene&) {});
    h.RegisterScene("Other", 2, [](engine::Scene&) {});
    game::devtools::Register();  // the console and the activator come after the first scene
    h.Launch();
    engine::Screen::SetResolution(1000, 800);
  }
  ~TapActivatorTest() override { engine::Settings::Reset(); }

  DebugConsoleTapActivator* activator() {
    return engine::FindObjectOfType<DebugConsoleTapActivator>(true);
  }
  static bool ConsoleShown() {
    return engine::GameObject::Find(engine::LogConsole::kCanvasName) != nullptr;
  }
  void Taps(int n, engine::Vector2 at) {
    for (int i = 0; i < n; ++i) input.Tap(at);
  }

  engine::testing::Harness h;
  engine::testing::InputDriver input{h};
  const engine::Vector2 corner{20, 780};
  const engine::Vector2 middle{500, 400};
};

TEST_F(TapActivatorTest, TenTapsInTheCornerOfMainSceneToggleTheConsole) {
  ASSERT_NE(activator(), nullptr);
  EXPECT_FALSE(ConsoleShown());  // hidden from the start
  h.LoadScene("MainScene");
  ASSERT_NE(activator(), nullptr);  // survived the change
  Taps(9, corner);
  EXPECT_FALSE(ConsoleShown());
  Taps(1, corner);
  EXPECT_TRUE(ConsoleShown());
  EXPECT_NE(engine::GameObject::Find(engine::LogConsole::kManagerName), nullptr);
  Taps(10, corner);
  EXPECT_FALSE(ConsoleShown());

  // A tap elsewhere starts the count again.
  Taps(9, corner);
  Taps(1, middle);
  Taps(9, corner);
  EXPECT_FALSE(ConsoleShown());
  Taps(1, corner);
  EXPECT_TRUE(ConsoleShown());
}

TEST_F(TapActivatorTest, OtherScenesNeitherCountNorReset) {
  h.LoadScene("MainScene");
  Taps(5, corner);
  h.LoadScene("Other");
  Taps(10, corner);
  Taps(1, middle);
  EXPECT_FALSE(ConsoleShown());
  EXPECT_EQ(activator()->tapCount(), 5);
  h.LoadScene("MainScene");
  Taps(5, corner);
  EXPECT_TRUE(ConsoleShown());
}

TEST_F(TapActivatorTest, TheQuarterIncludesItsBounds) {
  const struct {
    float x, y;
    bool inside;
  } cases[] = {
      {0, 800, true},   {250, 600, true},   {250, 800, true}, {0, 600, true},
      {251, 700, false}, {100, 599, false}, {1000, 800, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DebugConsoleTapActivator::IsInTopLeftQuarter(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST_F(TapActivatorTest, ASecondFingerIsNotReadAndAHeldFingerCountsOnce) {
  h.LoadScene("MainScene");
  input.Press(corner, 0);
  h.Step(5);
  for (int i = 0; i < 3; ++i) {
    input.Press(corner, 1);
    input.Release(1);
  }
  input.Release(0);
  EXPECT_EQ(activator()->tapCount(), 1);
}

TEST_F(TapActivatorTest, RootsMadeLaterAreFoundByTheTenthTap) {
  // The console gone and made again: the kept roots are dead, so a lookup runs.
  engine::Destroy(engine::LogConsole::Find()->gameObject());  // hidden, so not found by name
  h.Step();
  ASSERT_EQ(engine::LogConsole::Find(), nullptr);
  activator()->HandleTap(20, 780);  // a count under way survives
  engine::LogConsole::Install();
  ASSERT_TRUE(ConsoleShown());  // the new console keeps its own visibility at first
  for (int i = 0; i < 9; ++i) activator()->HandleTap(20, 780);
  EXPECT_TRUE(activator()->consoleVisible());
  EXPECT_TRUE(ConsoleShown());
  for (int i = 0; i < 10; ++i) activator()->HandleTap(20, 780);
  EXPECT_FALSE(ConsoleShown());
}

class TapActivatorOff : public TapActivatorTest {
 protected:
  TapActivatorOff() : TapActivatorTest(false) {}
};

TEST_F(TapActivatorOff, WithoutDeveloperModeThereIsNoActivatorNorConsole) {
  EXPECT_EQ(activator(), nullptr);
  h.LoadScene("MainScene");
  Taps(10, corner);
  EXPECT_EQ(activator(), nullptr);
  EXPECT_FALSE(ConsoleShown());
  EXPECT_EQ(engine::LogConsole::Find(), nullptr);
}

}  // namespace
