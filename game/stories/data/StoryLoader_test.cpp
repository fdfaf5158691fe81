// The story loader's key rules, lookups, clamps and error texts.
#include "game/stories/data/StoryLoader.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"

namespace StoryPlayerModule {
namespace {

// Gives each test its own content folder, so tests don't see one another's stories. SetUp points
// the resources there, and TearDown passes an empty path before dir_ is destroyed, so no later
// test looks in a folder of an earlier one.
class StoryLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Resources::SetContentDir(dir_.path()); }
  void TearDown() override { engine::Resources::SetContentDir({}); }
  engine::testing::TempFolder dir_;
  engine::testing::Harness h_;
};

TEST_F(StoryLoaderTest, AbsentKeysKeepDefaultsAndLookupsFollowFileOrder) {
  // The first node has no nodeId and carries an unknown key, which must be ignored rather than
  // fail the parse; the other two share one id.
  dir_.Write("Stories/s.json", R"({"nodes": [
      {"dialog": {"text": "first"}, "unknown": 5},
      {"nodeId": "x", "duration": -5, "characters": [{"position": "LEFT"}, {}]},
      {"nodeId": "x", "duration": 0}]})");
  auto story = StoryLoader::Load("s");
  ASSERT_TRUE(story);
  ASSERT_EQ(story->nodes.size(), 3u);
  EXPECT_EQ(story->GetStartNode()->dialog.text, "first");  // no id: only as the first node
  EXPECT_EQ(story->FindNodeById(""), nullptr);
  EXPECT_FLOAT_EQ(story->FindNodeById("x")->duration, -5);  // the earlier of two
  const StoryNode& n = story->nodes[0];
  // An absent duration reads as -1, which keeps it apart from the written 0 of the third node.
  EXPECT_FLOAT_EQ(n.duration, -1);
  EXPECT_FLOAT_EQ(n.bgZoom, 1);
  EXPECT_TRUE(n.showDialog);
  EXPECT_TRUE(n.skippable);
  EXPECT_FLOAT_EQ(story->nodes[1].characters[1].duration, -1);
  EXPECT_EQ(story->nodes[1].characters[0].position, "LEFT");

  // GetStartNode follows the field as it stands at the call: unset, it took the first node above;
  // set to an id that matches none, it gives null.
  story->startNodeId = "nowhere";  // no fallback to the first node
  EXPECT_EQ(story->GetStartNode(), nullptr);
  // A text without a node list is a valid, empty story, so callers must handle a null start node
  // even after a successful load.
  dir_.Write("Stories/e.json", "{}");
  auto empty = StoryLoader::Load("e");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->nodes.empty());
  EXPECT_EQ(empty->GetStartNode(), nullptr);
}

TEST_F(StoryLoaderTest, SettingsGettersClampWhatTheFileSays) {
  // Out-of-range values go to the nearest bound, such as a panel height of 0.9 to 0.8 and 0.05 to
  // 0.1, but a font size of 0 or less goes back to its default. The last two rows read plain
  // fields, where nothing is clamped: -1 stays -1.
  struct Case {
    const char* json;
    float (*get)(const StoryUIConfig&);
    float expected;
  } cases[] = {
      {R"({"dialogPanelHeight": 0.9})", [](const StoryUIConfig& c) { return c.GetDialogPanelHeight(); }, 0.8f},
      {R"({"dialogPanelHeight": 0.05})", [](const StoryUIConfig& c) { return c.GetDialogPanelHeight(); }, 0.1f},
      {R"({"speakerFontSize": 0})", [](const StoryUIConfig& c) { return float(c.GetSpeakerFontSize()); }, 32},
      {R"({"speakerFontSize": -3})", [](const StoryUIConfig& c) { return float(c.GetSpeakerFontSize()); }, 32},
      {R"({"dialogFontSize": 0})", [](const StoryUIConfig& c) { return float(c.GetDialogFontSize()); }, 28},
      {R"({"bgmVolume": 1.5})", [](const StoryUIConfig& c) { return c.GetBgmVolume(); }, 1},
      {R"({"bgmFadeDuration": 0})", [](const StoryUIConfig& c) { return c.GetBgmFadeDuration(); }, 0.1f},
      {R"({"defaultTypewriterSpeed": 0.5})", [](const StoryUIConfig& c) { return c.GetDefaultTypewriterSpeed(); }, 1},
      {R"({"typewriterLineSpacing": 0.1})", [](const StoryUIConfig& c) { return c.GetTypewriterLineSpacing(); }, 0.5f},
      {R"({"dialogPadding": -10})", [](const StoryUIConfig& c) { return c.GetDialogPadding(); }, 0},
      {R"({"characterFadeDuration": -1})", [](const StoryUIConfig& c) { return c.characterFadeDuration; }, -1},
      {R"({})", [](const StoryUIConfig& c) { return c.backgroundFadeDuration; }, 0.25f},
  };
  for (const Case& c : cases) {
    auto story = StoryLoader::Parse(std::string(R"({"uiConfig": )") + c.json + "}", "t");
    ASSERT_TRUE(story) << c.json;
    EXPECT_FLOAT_EQ(c.get(story->uiConfig), c.expected) << c.json;
  }
}

TEST_F(StoryLoaderTest, FailuresLogTheirErrorTextAndGiveNothing) {
  // bad.json is well-formed but has a number where a string belongs, and cut.json stops in
  // mid-array; both must end in the same kind of error.
  dir_.Write("Stories/bad.json", R"({"nodes": [ {"nodeId": 1} ]})");
  dir_.Write("Stories/cut.json", R"({"nodes": [)");
  struct Case {
    const char* id;
    const char* error;
  } cases[] = {
      {"", "[StoryLoader] storyId is null or empty"},
      {"nothing", "[StoryLoader] Cannot find story JSON at Resources/Stories/nothing.json"},
      {"bad", "[StoryLoader] Failed to parse JSON for story 'bad': "},
      {"cut", "[StoryLoader] Failed to parse JSON for story 'cut': "},
      // Not a plain name: refused before any path is made of it.
      {"../../settings", "[StoryLoader] Cannot find story JSON at Resources/Stories/../../settings.json"},
      {"a/b", "[StoryLoader] Cannot find story JSON at Resources/Stories/a/b.json"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(StoryLoader::Load(c.id)) << c.id;
    // The loop doesn't clear the log, so each row needs an error text of its own; a repeated one
    // could match an earlier row's entry.
    EXPECT_TRUE(engine::Log::Contains(c.error, engine::LogLevel::Error)) << c.id;
  }
  // A resource named like the id followed by ".json" is found by the second attempt.
  dir_.Write("Stories/second.json.json", R"({"nodes": [{"nodeId": "s"}]})");
  // Load("s") finds s.json, so a resource name lacks the last extension, and this file is the
  // resource Stories/second.json.
  auto second = StoryLoader::Load("second");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->nodes.at(0).nodeId, "s");
  EXPECT_TRUE(StoryLoader::IsValidStoryId("sample_story-2"));
  EXPECT_FALSE(StoryLoader::IsValidStoryId("sample story"));
  EXPECT_FALSE(StoryLoader::IsValidStoryId("x.json"));
}

// A number no int holds keeps the field's default, logged; one that fits is
// read (cut toward zero).
TEST_F(StoryLoaderTest, AnIntFieldOutOfRangeKeepsItsDefault) {
  auto story = StoryLoader::Parse(R"({"uiConfig": {"dialogFontSize": 1e300,
      "speakerFontSize": -3000000000, "skipButtonFontSize": 18446744073709551615}, "nodes": []})",
                                  "big");
  ASSERT_TRUE(story);
  // Checks the fields, not the getters, since GetSpeakerFontSize would turn a negative size into
  // 32 by itself and hide a bad read.
  EXPECT_EQ(story->uiConfig.dialogFontSize, 28);
  EXPECT_EQ(story->uiConfig.speakerFontSize, 32);
  EXPECT_EQ(story->uiConfig.skipButtonFontSize, 28);
  EXPECT_TRUE(engine::Log::Contains("[StoryLoader] \"dialogFontSize\" = 1e+300 is out of range",
                                    engine::LogLevel::Error));
  // 30.9 is cut to 30, not rounded to 31, and 2147483647, the largest 32-bit int, is still in
  // range.
  auto fits = StoryLoader::Parse(R"({"uiConfig": {"dialogFontSize": 30.9, "speakerFontSize": 2147483647}})", "fits");
  ASSERT_TRUE(fits);
  EXPECT_EQ(fits->uiConfig.dialogFontSize, 30);
  EXPECT_EQ(fits->uiConfig.speakerFontSize, 2147483647);
}

}  // namespace
}  // namespace StoryPlayerModule
