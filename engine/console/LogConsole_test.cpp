// The console against a running engine: what it keeps of the log, its two
// roots across a scene change, and the panel it shows.
#include "engine/console/LogConsole.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"

using engine::Log;
using engine::LogConsole;

namespace {

class LogConsoleTest : public ::testing::Test {
 protected:
  LogConsoleTest() {
    h.RegisterScene("First", 0, [](engine::Scene&) { engine::GameObject::Create("A"); });
    h.RegisterScene("Second", 1, [](engine::Scene&) { engine::GameObject::Create("B"); });
    h.Launch();
    // Cleared after the launch, because a new console takes in whatever Log::Recent holds and the
    // tests compare exact lines.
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

  // Lines() is up to date at once, but labels are made in LateUpdate, so a frame has to run before
  // they can be compared.
  h.Step();
  ASSERT_NE(engine::GameObject::Find(LogConsole::kCanvasName), nullptr);
  const auto labels = console.LineLabels();
  ASSERT_EQ(labels.size(), LogConsole::kCapacity);
  const auto lines = console.Lines();
  std::vector<std::size_t> drawn;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(labels[i]->text(), lines[i]);
    if (labels[i]->enabled()) drawn.push_back(i);
  }
  // The newest lines, one after another, and only as many as the panel holds.
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back(), labels.size() - 1);
  // Holds only when the run has no gaps: labels 190 to 199 would give 199 - 190 + 1 = 10.
  EXPECT_EQ(drawn.back() - drawn.front() + 1, drawn.size());
  EXPECT_LT(drawn.size(), 40u);
}

// The console is full before the extra line comes, so the oldest line's label is reused for it and
// no label is added.
TEST_F(LogConsoleTest, ANewLineIsLaidOutAloneAndPushesTheOthersUpOneLine) {
  LogConsole& console = LogConsole::Install();
  for (std::size_t i = 0; i < LogConsole::kCapacity; ++i) Log::Info("line " + std::to_string(i));
  h.Step();
  // What the drawing asks of each label in view.
  auto layOutInView = [&] {
    std::map<const engine::ui::Text*, unsigned long long> revisions;
    for (auto* label : console.LineLabels())
      if (label->enabled()) {
        // Brings the label up to date before its revision is read; a label with nothing new to lay
        // out is expected to keep its revision.
        label->Layout();
        revisions[label] = label->layoutRevision();
      }
    return revisions;
  };
  const auto before = layOutInView();
  const auto top = [](const engine::ui::Text* t) {
    return engine::ui::RectOf(t->gameObject())->anchoredPosition().y;
  };
  const engine::ui::Text* newestBefore = console.LineLabels().back();
  const float newestY = top(newestBefore);

  Log::Info("one more line");
  h.Step();
  const auto after = layOutInView();
  const engine::ui::Text* newest = console.LineLabels().back();
  EXPECT_EQ(newest->text(), "one more line");
  // The reused label may or may not have been in view before. If it was, its revision goes up by
  // one; if not, this is its first layout and the revision is 1.
  EXPECT_EQ(newest->layoutRevision(), 1u + (before.count(newest) ? before.at(newest) : 0u));
  int laidOutAgain = 0;
  // Adds 1 for a label that was in view both times and has a new revision; labels that only now
  // came into view do not count.
  for (auto [label, revision] : after) laidOutAgain += before.count(label) && before.at(label) != revision;
  EXPECT_EQ(laidOutAgain, before.count(newest) ? 1 : 0) << "only the new line's label";
  // One line replaces another of equal height, so the content keeps its height and the last row
  // its place. With rows 20 high, 200 rows make 4000 and the last sits at -3980 both times, while
  // the row before it moves up to -3960.
  EXPECT_EQ(top(newest), newestY);
  EXPECT_GT(top(newestBefore), newestY) << "the line before it moved up";
}

TEST_F(LogConsoleTest, BothRootsSurviveASceneChangeAndKeepListening) {
  LogConsole::Install();
  h.LoadScene("Second");
  // Shows that the second scene really loaded, so the roots found next have outlived the first.
  ASSERT_NE(engine::GameObject::Find("B"), nullptr);
  ASSERT_NE(engine::GameObject::Find(LogConsole::kManagerName), nullptr);
  ASSERT_NE(engine::GameObject::Find(LogConsole::kCanvasName), nullptr);
  // The braces must come through as written, not be taken for a format placeholder.
  Log::Error("after the change {x}");
  EXPECT_EQ(LogConsole::Find()->Lines().back(), "after the change {x}");
}

TEST_F(LogConsoleTest, ALongLineIsCutOnACharacterBoundary) {
  LogConsole& console = LogConsole::Install();
  std::string line = "x";
  while (line.size() < 2 * LogConsole::kMaxLineBytes) line += "中";
  Log::Info(line);
  const std::string kept = console.Lines().back();
  // The ellipsis takes 3 bytes in UTF-8 and is added after the cut, so a shortened line may reach
  // 1003 bytes.
  EXPECT_LE(kept.size(), LogConsole::kMaxLineBytes + 3);
  EXPECT_EQ(kept.substr(kept.size() - 3), "…");
  // Apart from the ellipsis, what is kept must be an unchanged beginning of the line.
  EXPECT_EQ(kept.substr(0, kept.size() - 3), line.substr(0, kept.size() - 3));
}

TEST_F(LogConsoleTest, AGoneConsoleNoLongerListens) {
  LogConsole::Install();
  // Only the manager is destroyed here. Its OnDestroy removes the log listener, which holds a
  // pointer to the console, and destroys the canvas root as well.
  engine::Destroy(engine::GameObject::Find(LogConsole::kManagerName));
  h.Step();
  EXPECT_EQ(LogConsole::Find(), nullptr);
  EXPECT_EQ(engine::GameObject::Find(LogConsole::kCanvasName), nullptr);
  Log::Info("nobody hears this");  // must not reach a freed console
  EXPECT_TRUE(Log::Contains("nobody hears this"));
}

}  // namespace
