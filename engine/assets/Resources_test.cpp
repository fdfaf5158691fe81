/*
 * Checks loading, listing, path refusal and descriptor parsing of Resources against real files in
 * a temporary folder. The fixture points the process-wide content folder at a subfolder of that
 * temporary folder, and each test writes its files there before it loads them. Failures are
 * checked twice, by the empty result and by the logged message, so the log is cleared wherever an
 * earlier message could satisfy a later check. The last test stands outside the fixture because it
 * covers how the folder is found when none is set.
 */
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/testing/TempFolder.h"

using engine::Log;
using engine::LogLevel;
using engine::Resources;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One level below the temporary folder, so that a test can also put a file outside the content
    // folder.
    Resources::SetContentDir(dir_ / "content");
    Log::Clear();
  }
  // The setting outlives the test, so it is undone before the temporary folder goes.
  void TearDown() override { Resources::SetContentDir({}); }
  void Write(std::string_view path, std::string_view text) {
    dir_.Write("content/" + std::string(path), text);
  }

  engine::testing::TempFolder dir_;
};

TEST_F(ResourcesTest, LoadsTextByPathWithoutExtension) {
  Write("xmls/inGameText/Language.xml", "\xEF\xBB\xBF<texts/>");
  Write("tables/shop.json", R"({"items":[1,2]})");
  // Same path, two extensions: the .json file must win below.
  Write("both.json", "json");
  Write("both.txt", "txt");
  // Dots inside a name, even two together, are no parent step and must not be refused or cut off
  // as an extension.
  Write("odd.name/v1..2.txt", "dots are fine");

  EXPECT_EQ(Resources::LoadText("xmls/inGameText/Language"), "<texts/>");  // BOM dropped
  EXPECT_EQ(Resources::LoadJson("tables/shop")->at("items").size(), 2u);
  EXPECT_EQ(Resources::LoadText("both"), "json");
  EXPECT_EQ(Resources::LoadText("odd.name/v1..2"), "dots are fine");
  auto asset = Resources::LoadTextAsset("xmls/inGameText/Language");
  EXPECT_EQ(asset->name, "Language");
  EXPECT_EQ(asset->path, "xmls/inGameText/Language");

  EXPECT_EQ(Resources::LoadText("xmls/missing"), std::nullopt);
  EXPECT_TRUE(Log::Contains("No text resource at xmls/missing", LogLevel::Warning));
  Write("broken.json", "{");
  EXPECT_EQ(Resources::LoadJson("broken"), std::nullopt);
  EXPECT_TRUE(Log::Contains("Broken JSON in broken", LogLevel::Error));
}

TEST_F(ResourcesTest, PathsLeavingTheContentFolderAreRefused) {
  // This file really exists at ../secret, so an empty result below comes from the refusal and not
  // from a missing file.
  dir_.Write("secret.txt", "outside");
  Write("inside.txt", "in");
  for (const char* path :
       {"../secret", "xmls/../../secret", "..", "/etc/hostname", "xmls\\..\\..\\secret"}) {
    SCOPED_TRACE(path);
    // Without this, the message of the previous path would satisfy the check for this one.
    Log::Clear();
    EXPECT_EQ(Resources::LoadText(path), std::nullopt);
    EXPECT_EQ(Resources::LoadSprite(path), std::nullopt);
    EXPECT_TRUE(Log::Contains("Refused path", LogLevel::Error));
  }
  EXPECT_TRUE(Resources::ListText("..").empty());
  EXPECT_TRUE(Resources::ListText("/").empty());
  // An allowed path still loads, so the refusals above are not caused by a broken setup.
  EXPECT_EQ(Resources::LoadText("inside"), "in");
}

TEST_F(ResourcesTest, ListsTextResourcesSortedAndRecursively) {
  for (const char* file :
       {"lessons/b.xml", "lessons/a.json", "lessons/a.txt", "lessons/C.txt", "lessons/deep/z.csv",
        "lessons/pic.png", "lessons/hero.sprite.json", "other/x.txt"})
    Write(file, file);
  // Bytewise order puts C (67) before a (97). The two files named a give one entry, and the .png
  // and the sprite descriptor give none, so seven files in lessons become four paths.
  std::vector<std::string> expected = {"lessons/C", "lessons/a", "lessons/b", "lessons/deep/z"};
  EXPECT_EQ(Resources::ListText("lessons"), expected);
  auto all = Resources::LoadAllText("lessons");
  ASSERT_EQ(all.size(), 4u);
  // Index 1 is lessons/a; each file holds its own name, which shows that the .json one was read.
  EXPECT_EQ(all[1].text, "lessons/a.json");
  // The four under lessons plus other/x.
  EXPECT_EQ(Resources::ListText("").size(), 5u);
  EXPECT_TRUE(Resources::ListText("nothing-here").empty());
}

TEST_F(ResourcesTest, DescriptorsLoadWithDefaults) {
  Write("ui/monkey.sprite.json",
        R"({"type":"sprite","width":256,"height":128,"border":[1,2,3,4],"image":"monkey.png"})");
  // No "type" here: it may be left out, while a wrong one is refused, as the next test shows.
  Write("ui/atlas.texture.json", R"({"width":64,"height":32})");
  Write("sfx/pop.audio.json", R"({"type":"audio","length":1.5})");
  Write("fonts/title.font.json", R"({"type":"font","name":"Baloo","size":32})");

  auto sprite = Resources::LoadSprite("ui/monkey");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->width, 256);
  EXPECT_EQ(sprite->height, 128);
  // The descriptor gives neither pixelsPerUnit nor pivot, so this and the pivot check below see
  // the defaults.
  EXPECT_EQ(sprite->pixelsPerUnit, 100);
  EXPECT_EQ(sprite->border, (std::array<float, 4>{1, 2, 3, 4}));
  EXPECT_EQ(sprite->pivot, (std::array<float, 2>{0.5f, 0.5f}));
  EXPECT_EQ(sprite->image, "monkey.png");
  EXPECT_EQ(Resources::LoadTexture("ui/atlas")->width, 64);
  auto clip = Resources::LoadAudioClip("sfx/pop");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->length, 1.5);
  EXPECT_EQ(clip->channels, 1);
  EXPECT_EQ(Resources::LoadFont("fonts/title")->name, "Baloo");
  // A descriptor is not a text resource of the same path.
  EXPECT_EQ(Resources::LoadText("ui/monkey"), std::nullopt);
}

TEST_F(ResourcesTest, BadDescriptorsAreRefusedWithAClearError) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Each row breaks one rule and names a part of the message that only that rule should give; 1.5
  // and "256" show that a width must be a whole JSON number.
  const Case cases[] = {
      {"{", "Broken sprite descriptor"},
      {"[1]", "Broken sprite descriptor"},
      {R"({"type":"audio","width":1,"height":1})", "is not a sprite descriptor"},
      {R"({"height":1})", "missing \"width\""},
      {R"({"width":"256","height":1})", "bad \"width\""},
      {R"({"width":1.5,"height":1})", "bad \"width\""},
      {R"({"width":0,"height":1})", "must be positive"},
      {R"({"width":1,"height":1,"border":[0,0]})", "bad \"border\""},
      {R"({"width":1,"height":1,"pixelsPerUnit":0})", "pixelsPerUnit must be positive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Every case overwrites the same file, so each load has to read the disk again.
    Write("bad.sprite.json", c.json);
    Log::Clear();
    EXPECT_EQ(Resources::LoadSprite("bad"), std::nullopt);
    EXPECT_TRUE(Log::Contains(c.error, LogLevel::Error));
  }
  // A negative length and, below, a font without a name are refused too; only the result is
  // checked here.
  Write("clip.audio.json", R"({"length":-1})");
  EXPECT_EQ(Resources::LoadAudioClip("clip"), std::nullopt);
  Write("font.font.json", R"({"size":12})");
  EXPECT_EQ(Resources::LoadFont("font"), std::nullopt);
}

TEST(ResourcesContentDir, EnvironmentOverridesTheSearch) {
  engine::testing::TempFolder dir;
  dir.Write("marker.txt", "from env");
  // A folder set by hand is dropped first, so that the variable decides.
  Resources::SetContentDir({});
  setenv("GAME_CONTENT_DIR", dir.path().c_str(), 1);
  EXPECT_EQ(Resources::LoadText("marker"), "from env");
  // With the variable and the set folder both gone, only the search is left to find the content
  // folder.
  unsetenv("GAME_CONTENT_DIR");
  Resources::SetContentDir({});
  // Tests run from the build tree: the search ends at the source tree's content.
  EXPECT_TRUE(std::filesystem::exists(Resources::contentDir() / "settings.json"));
}
