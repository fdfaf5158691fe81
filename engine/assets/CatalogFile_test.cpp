/*
 * Checks CatalogFile::Parse on small catalogues written inline: what a good one yields, which
 * faults cost a single entry and which refuse the whole text. The two tables of cases pair an
 * input with a fragment of its expected reason, so an input turned down by the wrong check fails
 * the test. Entry faults are read back from the shared log, document faults from the error string.
 */
#include "engine/assets/CatalogFile.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

using engine::AssetType;
using engine::CatalogFile;
using engine::Log;
using engine::LogLevel;

namespace {

const std::string kSha(64, 'a');

// The fixed source name "test.json" turns up in the messages the tests look for, and the one
// placeholder lets them write addresses from {remoteContentBase}.
std::optional<CatalogFile> Parse(const std::string& text, std::string* error = nullptr) {
  return CatalogFile::Parse(text, "test.json", {{"remoteContentBase", "https://cdn.test/v2"}},
                            error);
}

}  // namespace

TEST(CatalogFileTest, ReadsEntriesWithDefaultsAndPlaceholders) {
  // The entries cover the defaults between them: the first omits "name", and the last omits
  // "frequency" but sets "channels". The upper-case digest must come out lowered.
  auto file = Parse(R"({"format": 1, "id": "Main",
    "remoteCatalog": "{remoteContentBase}/catalog_main.json",
    "entries": [
      {"key": "Assets/Configs/MapAll.json", "labels": ["ConfigTable"], "type": "text",
       "file": "configs/MapAll.json"},
      {"key": "Assets/Books/1/cover.png", "type": "texture", "name": "Cover",
       "bundle": "{remoteContentBase}/b/cover.png", "size": 10, "sha256": ")" +
                    std::string(64, 'A') + R"("},
      {"key": "pop", "type": "audioClip", "file": "a/pop.wav", "length": 1.5, "channels": 2}]})");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->id, "Main");
  EXPECT_EQ(file->remoteCatalog, "https://cdn.test/v2/catalog_main.json");
  ASSERT_EQ(file->entries.size(), 3u);

  const auto& table = file->entries[0];
  EXPECT_EQ(table.name, "MapAll");  // the key's file name without extension
  EXPECT_TRUE(table.HasLabel("ConfigTable"));
  EXPECT_FALSE(table.remote());

  const auto& cover = file->entries[1];
  EXPECT_EQ(cover.name, "Cover");
  EXPECT_EQ(cover.bundle, "https://cdn.test/v2/b/cover.png");
  EXPECT_EQ(cover.sha256, std::string(64, 'a'));  // digests compare in lower case
  EXPECT_TRUE(cover.Location().remote);
  EXPECT_EQ(cover.Location().size, 10);

  const auto& clip = file->entries[2];
  EXPECT_EQ(clip.type, AssetType::AudioClip);
  EXPECT_EQ(clip.channels, 2);
  EXPECT_EQ(clip.frequency, 44100);
}

TEST(CatalogFileTest, BadEntriesAreLeftOutAndTheRestKept) {
  struct Case {
    const char* entry;
    const char* why;
  };
  // A case reaches the check it names only by passing the ones before: the one with "sha256" "00"
  // has no size, and size is checked first. The last case is sound by itself and fails only by
  // repeating the first entry's key.
  const Case cases[] = {
      {R"({"type": "text", "file": "a.txt"})", "no \"key\""},
      {R"({"key": "k", "type": "mesh", "file": "a.txt"})", "unknown \"type\""},
      {R"({"key": "k", "type": "catalog", "file": "a.txt"})", "unknown \"type\""},
      {R"({"key": "k", "type": "text"})", "exactly one of"},
      {R"({"key": "k", "type": "text", "file": "a.txt", "bundle": "https://x/a"})",
       "exactly one of"},
      {R"({"key": "k", "type": "text", "file": "../secret.txt"})", "inside the catalogue's folder"},
      {R"({"key": "k", "type": "text", "file": "/etc/passwd"})", "inside the catalogue's folder"},
      {R"({"key": "k", "type": "text", "bundle": "https://x/a", "sha256": "00"})",
       "needs its \"size\""},
      {R"({"key": "k", "type": "text", "bundle": "https://x/a", "size": -1})",
       "needs its \"size\""},
      {R"({"key": "k", "type": "text", "bundle": "https://x/a", "size": 1, "sha256": "abc"})",
       "needs its \"sha256\""},
      {R"({"key": "k", "type": "template", "file": "a.txt"})", "only they"},
      {R"({"key": "k", "type": "text", "template": "Prefab/A"})", "only they"},
      {R"({"key": "k", "type": "audioClip", "file": "a.wav"})", "\"length\""},
      {R"({"key": "k", "type": "audioClip", "file": "a.wav", "length": 1, "channels": 0})",
       "\"channels\""},
      {R"({"key": "k", "type": "text", "file": "a.txt", "labels": "ConfigTable"})", "not a list"},
      {R"({"key": "good", "type": "text", "file": "b.txt"})", "repeats key \"good\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // The log outlives a pass of the loop, and each case is logged as entry 1, so an earlier
    // message could satisfy the checks below.
    Log::Clear();
    // The good entry comes first, which makes the one under test entry 1 in the zero-based count.
    auto file =
        Parse(std::string(R"({"entries": [{"key": "good", "type": "text", "file": "a.txt"},)") +
              c.entry + "]}");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->entries.size(), 1u);
    EXPECT_EQ(file->entries[0].key, "good");
    // For the repeated key this tells that the first entry, with a.txt, was kept and not the later
    // b.txt.
    EXPECT_EQ(file->entries[0].file, "a.txt");
    EXPECT_TRUE(Log::Contains("test.json: entry 1", LogLevel::Error));
    EXPECT_TRUE(Log::Contains(c.why, LogLevel::Error));
  }
}

TEST(CatalogFileTest, TextThatIsNoCatalogueIsRefusedWithItsReason) {
  struct Case {
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"{", "not JSON"},
      {"[]", "not a JSON object"},
      {R"({"format": 2, "entries": []})", "format 2 is not 1"},
      {R"({"entries": {}})", "no \"entries\" list"},
      {R"({"id": "", "entries": []})", "\"id\""},
      {R"({"remoteCatalog": "https://x/catalog.txt", "entries": []})", ".json file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(Parse(c.text, &error));
    EXPECT_NE(error.find("test.json: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
  // A catalogue with no entries is valid, and so is one without format, id or remote address.
  auto empty = Parse(R"({"entries": []})");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->entries.empty());
  EXPECT_TRUE(empty->remoteCatalog.empty());
}
