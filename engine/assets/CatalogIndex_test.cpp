// The catalogue's index: what keys, labels and key lists find, in which
// order, how a remote catalogue replaces entries, and the catalogue files.
#include "engine/assets/CatalogIndex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/support/CatalogFixture.h"

using namespace engine;
using engine::testing::kCatalogFixture;
using engine::testing::kMapAll;
using engine::testing::kStoryBook;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
#include "engine/testing/TempFolder.h"

namespace {

class CatalogIndexTest : public engine::testing::CatalogFixture {};

TEST_F(CatalogIndexTest, KeyListsMergeByMode) {
  struct Case {
    std::vector<std::string> items;
    MergeMode mode;
    std::vector<std::string> keys;  // empty: the load fails
  };
  // Books finds one text asset, kStoryBook, and ConfigTable finds kMapAll, kStoryBook and
  // "StoryBookPage". Their union in that order therefore starts with kStoryBook and adds the other
  // two, their intersection is kStoryBook alone, and UseFirst skips "Missing" and stops at Books.
  // One missing item empties an intersection but not a union.
  const Case cases[] = {
      {{kMapAll, kStoryBook}, MergeMode::Union, {kMapAll, kStoryBook}},
      {{"Books", "ConfigTable"}, MergeMode::Union, {kStoryBook, kMapAll, "StoryBookPage"}},
      {{"ConfigTable", "Books"}, MergeMode::Intersection, {kStoryBook}},
      {{"Missing", "Books", "ConfigTable"}, MergeMode::UseFirst, {kStoryBook}},
      {{"Missing", kMapAll}, MergeMode::Union, {kMapAll}},
      {{"Missing", kMapAll}, MergeMode::Intersection, {}},
      {{"Missing", "Gone"}, MergeMode::Union, {}},
      {{}, MergeMode::Union, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.items) + " mode " +
                 std::to_string(static_cast<int>(c.mode)));
    auto h = catalog().LoadAssetsAsync<TextAsset>(c.items, c.mode);
    RunUntilDone(h);
    if (c.keys.empty()) {
      EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
      EXPECT_THAT(h.Error(), HasSubstr("No text asset found for"));
    } else {
      EXPECT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
      EXPECT_THAT(Keys(h), ElementsAreArray(c.keys));
    }
    catalog().Release(h);
  }
}

TEST_F(CatalogIndexTest, LabelLoadsGiveAssetsOfTheTypeInCatalogueOrder) {
  auto tables = catalog().LoadAssetsAsync<TextAsset>("ConfigTable");
  auto clips = catalog().LoadAssetsAsync<AudioClipAsset>("Books");
  // Books is a known label without textures, while NoSuchLabel does not exist; both loads must
  // fail.
  auto none = catalog().LoadAssetsAsync<TextureAsset>("Books");
  auto unknown = catalog().LoadAssetsAsync<TextAsset>("NoSuchLabel");
  RunUntilDone(tables);
  RunUntilDone(clips);
  RunUntilDone(none);
  RunUntilDone(unknown);

  EXPECT_THAT(Keys(tables), ElementsAre(kMapAll, kStoryBook, "StoryBookPage"));
  std::vector<std::string> names;
  for (const auto& t : *tables.Result()) names.push_back(t.asset->name);
  EXPECT_THAT(names, ElementsAre("MapAll", "StoryBook", "StoryBookPage"));

  ASSERT_EQ(clips.Result()->size(), 1u);
  const AudioClipAsset& pop = *clips.Result()->front().asset;
  EXPECT_EQ(pop.clip.length, 0.25);
  EXPECT_EQ(pop.clip.path, "Assets/StageResources/Audio/pop.wav");
  EXPECT_TRUE(pop.encoded.starts_with("RIFF"));

  EXPECT_EQ(none.Status(), AsyncOperationStatus::Failed);
  EXPECT_THAT(unknown.Error(), HasSubstr("No text asset found for \"NoSuchLabel\""));

  // The label's assets are the same loads as by key, and stay while either holds them.
  auto single = catalog().LoadAssetAsync<TextAsset>(kMapAll);
  // It is done at once, without RunUntilDone, because the label load already holds this asset.
  EXPECT_TRUE(single.IsDone());
  EXPECT_EQ(single.Result(), tables.Result()->front().asset);
  auto storyBook = tables.Result()->at(1).asset;
  // kMapAll is still held by single, kStoryBook by no handle. The storyBook pointer keeps no load
  // alive: IsLoaded is false while the variable still refers to the asset.
  catalog().Release(tables);
  EXPECT_TRUE(catalog().IsLoaded(single.Result().get()));
  EXPECT_FALSE(catalog().IsLoaded(storyBook.get()));
}

TEST_F(CatalogIndexTest, FailedInitialisationIsTriedAgainByTheNextOperation) {
  catalog().SetCatalogFile(data_ / "missing.json");
  auto first = catalog().InitializeAsync();
  auto second = catalog().InitializeAsync();
  auto load = catalog().LoadAssetAsync<TextAsset>(kMapAll);
  // Only the last request is waited for; the two before it share its initialisation and must have
  // finished by then.
  RunUntilDone(load);
  for (const auto& h : {first, second}) {
    EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
    EXPECT_THAT(h.Error(), HasSubstr("cannot read the catalogue"));
  }
  EXPECT_THAT(load.Error(), HasSubstr("the catalogue is not initialised"));
  EXPECT_FALSE(catalog().IsInitialized());
  EXPECT_TRUE(catalog().ResourceLocators().empty());
  int attempts = 0;
  for (const auto& e : Log::Recent())
    if (e.text.find("Cannot initialise: cannot read") != std::string::npos) ++attempts;
  EXPECT_EQ(attempts, 1);  // three requests, one initialisation

  // This file can be read but is refused by CatalogFile::Parse, so the reason must pass from there
  // up to the handle.
  data_.Write("broken.json", R"({"entries": 3})");
  catalog().SetCatalogFile(data_ / "broken.json");
  auto broken = catalog().InitializeAsync();
  RunUntilDone(broken);
  EXPECT_THAT(broken.Error(), HasSubstr("no \"entries\" list"));

  // InitializeAsync is not called here: the load itself has to start the new attempt once a good
  // file is set.
  catalog().SetCatalogFile(kCatalogFixture / "catalog.json");
  auto retry = catalog().LoadAssetAsync<TextAsset>(kMapAll);
  RunUntilDone(retry);
  EXPECT_EQ(retry.Status(), AsyncOperationStatus::Succeeded);
  auto ready = catalog().InitializeAsync();
  EXPECT_TRUE(ready.IsDone());  // already initialised: done inside the call
  EXPECT_EQ(ready.Status(), AsyncOperationStatus::Succeeded);
}

TEST_F(CatalogIndexTest, TheGamesBuiltInCatalogueIsValid) {
  catalog().SetCatalogFile({});  // the default: content/catalog.json
  auto h = catalog().InitializeAsync();
  RunUntilDone(h);
  EXPECT_EQ(h.Status(), AsyncOperationStatus::Succeeded) << h.Error();
  // Broken entries do not make Parse fail, they are only logged as "left out"; without this check
  // a damaged entry would pass unnoticed.
  EXPECT_FALSE(Log::Contains("left out", LogLevel::Error));
}

// The index on its own, over catalogue files written by the test.
class IndexAloneTest : public ::testing::Test {
 protected:
  // labels is the inside of the JSON list, quotes included, and where is the location member with
  // whatever it needs beside it. Both are pasted in as they are, so empty labels give an empty
  // list.
  static std::string Entry(const std::string& key, const std::string& labels,
                           const std::string& where) {
    return R"({"key": ")" + key + R"(", "labels": [)" + labels + R"(], "type": "text", )" + where +
           "}";
  }
  // The digest only has to have the right form, as the tests of the index alone never fetch the
  // bundle.
  static std::string Bundle(const std::string& name) {
    return R"("bundle": "https://cdn.example/)" + name + R"(", "size": 4, "sha256": ")" +
           std::string(64, 'a') + "\"";
  }
  static std::vector<std::string> Keys(const CatalogIndex::Entries& entries) {
    std::vector<std::string> keys;
    for (const CatalogEntry* e : entries) keys.push_back(e->key);
    return keys;
  }
  std::vector<std::string> AllKeys() const {
    std::vector<std::string> keys;
    for (const CatalogEntry& e : index.entries()) keys.push_back(e.key);
    return keys;
  }
  void LoadBuiltIn(const std::string& entries) {
    folder.Write("catalog.json", R"({"id": "Built", "entries": [)" + entries + "]}");
    index.SetCatalogFile(folder / "catalog.json");
    std::string why;
    // On failure ASSERT_TRUE leaves only this helper; the calling test goes on, with the failure
    // recorded.
    ASSERT_TRUE(index.Load(&why)) << why;
  }

  engine::testing::TempFolder folder;
  CatalogIndex index;
};

TEST_F(IndexAloneTest, RemoteEntriesReplaceTheirKeysInPlaceAndBuiltInRemoteEntriesGo) {
  // old is the one built-in bundle, and the remote catalogue below does not list it, so it must
  // vanish; a and c are local and stay.
  LoadBuiltIn(Entry("a", R"("L")", R"("file": "a.txt")") + "," +
              Entry("b", R"("L", "M")", R"("file": "b.txt")") + "," +
              Entry("old", R"("L")", Bundle("old")) + "," + Entry("c", "", R"("file": "c.txt")"));
  EXPECT_TRUE(index.IsLoaded());
  EXPECT_EQ(index.folder(), folder.path());
  // Until a remote catalogue is applied, the hash in use is that of the built-in file.
  EXPECT_EQ(index.knownHash(), index.builtinDigest());
  EXPECT_THAT(AllKeys(), ElementsAre("a", "b", "old", "c"));

  std::string why;
  // The remote list has new before b, yet b must land in its built-in place and new at the end.
  auto remote = CatalogFile::Parse(R"({"entries": [)" + Entry("new", R"("L")", Bundle("new")) +
                                       "," + Entry("b", R"("M")", Bundle("b2")) + "]}",
                                   "remote", {}, &why);
  ASSERT_TRUE(remote) << why;
  index.ApplyRemote(std::move(*remote), std::string(64, 'b'));
  EXPECT_EQ(index.knownHash(), std::string(64, 'b'));
  EXPECT_THAT(AllKeys(), ElementsAre("a", "b", "c", "new"));
  ASSERT_TRUE(index.Find("b"));
  EXPECT_TRUE(index.Find("b")->remote());
  EXPECT_FALSE(index.Find("old"));
  // Labels follow the entries now in use.
  EXPECT_THAT(Keys(index.Resolve("L", std::nullopt)), ElementsAre("a", "new"));
  // b lost the label L together with its built-in version, so only its remote label M finds it.
  EXPECT_THAT(Keys(index.Resolve("M", std::nullopt)), ElementsAre("b"));
}

TEST_F(IndexAloneTest, AKeyThatIsAlsoALabelFindsEachEntryOnceInCatalogueOrder) {
  LoadBuiltIn(Entry("x", R"("x", "x")", R"("file": "x.txt")") + "," +
              Entry("y", R"("x")", R"("file": "y.txt")"));
  // The key gives position 0 and the label 0 and 1; the double 0 must be merged. x also carries
  // its label twice, which the label list has to hold only once.
  EXPECT_THAT(Keys(index.Resolve("x", std::nullopt)), ElementsAre("x", "y"));
  EXPECT_THAT(Keys(index.Resolve("x", AssetType::Texture)), ElementsAre());
  // y comes first because it was asked for first; x then finds both entries, and y is not added
  // again.
  EXPECT_THAT(Keys(index.Merge({"y", "x"}, MergeMode::Union, std::nullopt)), ElementsAre("y", "x"));
}

TEST_F(IndexAloneTest, AFailedLoadKeepsWhatTheIndexHad) {
  LoadBuiltIn(Entry("a", "", R"("file": "a.txt")"));
  index.SetCatalogFile(folder / "missing.json");
  std::string why;
  EXPECT_FALSE(index.Load(&why));
  EXPECT_THAT(why, HasSubstr("cannot read the catalogue"));
  // IsLoaded tells that some catalogue is in use, not that the last Load succeeded.
  EXPECT_TRUE(index.IsLoaded());
  EXPECT_TRUE(index.Find("a"));
  EXPECT_EQ(CatalogIndex::Quoted({}), "(nothing)");
  EXPECT_EQ(CatalogIndex::Quoted({"a", "b"}), "\"a\", \"b\"");
}

}  // namespace
