// The console against a running engine: what it keeps of the log, its two
// roots across a scene change, and the panel it shows.
#include "engine/console/LogConsole.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"

using engine::Log;
using engine::LogConsole;

namespace {

class LogConsoleTest : public ::testing::Test {
 protected:
  LogConsoleTest() {
    h.RegisterScene("First", 0, [](engine::Scene&) { engine::GameObject::Create("A"); });
    h.RegisterScene("Second", 1, [](engine::Scene&) { engine::GameObject::Create("B"); });
    h.Launch();
    Log::Clear();
  }
  engine::testing::Harness h;
};

TEST_F(LogConsoleTest, KeepsTheLastLinesAndShowsThemInItsPanel) {
  Log::Info("before the console");
  LogConsole& console = LogConsole::Install();
  EXPECT_EQ(&LogConsole::Install(), &console);  // one console
  for (std::size_t i = 0; i < LogConsole::kCapacity + 5; ++i) Log::Warning("line " + std::to_string(i));
  ASSERT_EQ(console.Lines().size(), LogConsole::kCapacity);
  EXPECT_EQ(console.Lines().front(), "line 5");  // the oldest went first
  EXPECT_EQ(console.Lines().back(), "line " + std::to_string(LogConsole::kCapacity + 4));

  h.Step();
  auto* canvas = engine::GameObject::Find(LogConsole::kCanvasName);
  ASSERT_NE(canvas, nullptr);
  auto* text = canvas->GetComponentInChildren<engine::ui::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), console.ShownText());
  EXPECT_EQ(text->text().substr(0, 7), "line 5\n");
}

TEST_F(LogConsoleTest, BothRootsSurviveASceneChangeAndKeepListening) {
  LogConsole::Install();
  h.LoadScene("Second");
  ASSERT_NE(engine::GameObject::Find("B"), nullptr);
  ASSERT_NE(engine::GameObject::Find(LogConsole::kManagerName), nullptr);
  ASSERT_NE(engine::GameObject::Find(LogConsole::kCanvasName), nullptr);
  Log::Error("after the change {x}");
  EXPECT_EQ(LogConsole::Find()->Lines().back(), "after the change {x}");
}

TEST_F(LogConsoleTest, ALongLineIsCutOnACharacterBoundary) {
  LogConsole& console = LogConsole::Install();
  std::string line = "x";
  while (line.size() < 2 * LogConsole::kMaxLineBytes) line += "中";
  Log::Info(line);
  const std::string kept = console.Lines().back();
  EXPECT_LE(kept.size(), LogConsole::kMaxLineBytes + 3);
  EXPECT_EQ(kept.substr(kept.size() - 3), "…");
  EXPECT_EQ(kept.substr(0, kept.size() - 3), line.substr(0, kept.size() - 3));
}

TEST_F(LogConsoleTest, AGoneConsoleNoLongerListens) {
  LogConsole::Install();
  engine::Destroy(engine::GameObject::Find(LogConsole::kManagerName));
  h.Step();
  EXPECT_EQ(LogConsole::Find(), nullptr);
  EXPECT_EQ(engine::GameObject::Find(LogConsole::kCanvasName), nullptr);
  Log::Info("nobody hears this");  // must not reach a freed console
  EXPECT_TRUE(Log::Contains("nobody hears this"));
}

}  // namespace
