// The content folder with the build's generated content behind it: what
// content/ has wins, what only the build made is found there, and a folder a
// test sets has no generated content unless it names one.
#include "engine/util/ContentFolder.h"

#include <gtest/gtest.h>

#include "engine/assets/CatalogIndex.h"
#include "engine/audio/AudioClip.h"
#include "engine/testing/TempFolder.h"

namespace engine {
namespace {

class ContentFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { ContentFolder::Set(dir_ / "content", dir_ / "generated"); }
  void TearDown() override { ContentFolder::Set({}); }

  testing::TempFolder dir_;
};

TEST_F(ContentFolderTest, GeneratedFilesAreFoundBehindTheContentFolder) {
  dir_.Write("content/both.txt", "content");
  dir_.Write("generated/both.txt", "generated");
  dir_.Write("generated/sounds/made.wav", "RIFF");
  struct Case {
    const char* path;
    const char* under;
  } cases[] = {{"both.txt", "content"}, {"sounds/made.wav", "generated"}, {"missing.wav", "content"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ContentFolder::Locate(c.path), dir_ / c.under / c.path);
  }
  // Descriptors go the same way.
  dir_.Write("generated/voice/n1.audio.json", R"({"type":"audio","length":1})");
  EXPECT_EQ(ContentFolder::FileFor("voice/n1", ".audio.json"), dir_ / "generated/voice/n1.audio.json");
}

TEST_F(ContentFolderTest, AClipAndACatalogueEntryFindTheirMadeFiles) {
  // The descriptor is written by hand; the sound it names is made.
  dir_.Write("content/sfx/pop.audio.json", R"({"type":"audio","length":1,"file":"pop.wav"})");
  dir_.Write("generated/sfx/pop.wav", "RIFF");
  auto clip = AudioClip::Load("sfx/pop");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->file, (dir_ / "generated/sfx/pop.wav").string());

  // The content's own catalogue finds made files; another catalogue's files lie beside it.
  CatalogIndex own;
  EXPECT_EQ(own.LocalFile("sfx/pop.wav"), dir_ / "generated/sfx/pop.wav");
  CatalogIndex other;
  other.SetCatalogFile(dir_ / "remote/catalog.json");
  std::string why;
  dir_.Write("remote/catalog.json", R"({"format": 1, "id": "Other", "entries": []})");
  ASSERT_TRUE(other.Load(&why)) << why;
  EXPECT_EQ(other.LocalFile("sfx/pop.wav"), dir_ / "remote/sfx/pop.wav");
}

TEST(ContentFolderSet, AFolderSetAloneHasNoGeneratedContent) {
  testing::TempFolder dir;
  dir.Write("content/a.txt", "a");
  ContentFolder::Set(dir / "content");
  EXPECT_TRUE(ContentFolder::GeneratedPath().empty());
  EXPECT_EQ(ContentFolder::Locate("b.wav"), dir / "content/b.wav");
  // Searching again finds the build's.
  ContentFolder::Set({});
  EXPECT_FALSE(ContentFolder::GeneratedPath().empty());
}

}  // namespace
}  // namespace engine
