// Loads from the fixture catalogue in testdata/: by key, by key list, by
// label, with their failures, and what a handle's holds and releases do.
#include "engine/assets/AssetCatalog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/device/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

const std::filesystem::path kFixture =
    std::filesystem::path(GAME_SOURCE_DIR) / "engine/assets/testdata";
// Both keys are full paths, and the text assets they name carry these same strings back as their
// path.
const std::string kMapAll = "Assets/Configs/MapAll.json";
const std::string kStoryBook = "Assets/Configs/StoryBook.json";

class AssetCatalogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved data goes to a fresh temporary folder per test. The catalogue file is named here
    // because the first operation a test starts is what initialises the catalogue from it.
    Settings::Set("dataDir", data_.path().string());
    catalog().SetCatalogFile(kFixture / "catalog.json");
  }
  void TearDown() override { Settings::Reset(); }

  AssetCatalog& catalog() { return *AssetCatalog::Current(); }
  // IsDone is also true for a failed or released handle, so callers check Status or Result
  // themselves. ASSERT_TRUE leaves only this helper: after a timeout the failure is recorded and
  // the test body goes on.
  template <class H>
  void RunUntilDone(const H& handle) {
    ASSERT_TRUE(h_.RunUntil([&] { return handle.IsDone(); }, 2.0));
  }
  // A failed load has a null Result and gives an empty list here, so a comparison reports the
  // mismatch instead of dereferencing null.
  template <class T>
  static std::vector<std::string> Keys(const AsyncOperationHandle<std::vector<KeyedAsset<T>>>& h) {
    std::vector<std::string> keys;
    if (auto list = h.Result())
      for (const auto& item : *list) keys.push_back(item.key);
    return keys;
  }

  // Declared before the harness, so it is destroyed after it and the folder outlives whatever the
  // harness still runs.
  engine::testing::TempFolder data_;
  engine::testing::Harness h_;
};

TEST_F(AssetCatalogTest, LoadsByKeyOnALaterFrame) {
  // Naming the catalogue file in SetUp does not initialise anything; the load below does that on
  // its own, without InitializeAsync.
  EXPECT_FALSE(catalog().IsInitialized());
  EXPECT_TRUE(catalog().ResourceLocators().empty());

  auto h = catalog().LoadAssetAsync<TextAsset>(kMapAll);
  int calls = 0;
  h.Completed([&](const AsyncOperationHandle<TextAsset>& op) {
    ++calls;
    EXPECT_EQ(op.Status(), AsyncOperationStatus::Succeeded);
  });
  EXPECT_TRUE(h.IsValid());
  EXPECT_FALSE(h.IsDone());
  EXPECT_EQ(calls, 0);  // never inside the call

  RunUntilDone(h);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(catalog().IsInitialized());
  EXPECT_THAT(catalog().ResourceLocators(), ElementsAre("FixtureContent"));
  // Exact comparison holds because PercentComplete returns the constant 1 once the operation is
  // done, without asking for progress.
  EXPECT_EQ(h.PercentComplete(), 1);
  EXPECT_TRUE(h.Error().empty());
  ASSERT_TRUE(h.Result());
  // The name is the key without folder and extension, while the path is the whole key.
  EXPECT_EQ(h.Result()->name, "MapAll");
  EXPECT_EQ(h.Result()->path, kMapAll);
  EXPECT_THAT(h.Result()->text, HasSubstr("\"world_title\":\"森林\""));

  auto page = catalog().LoadAssetAsync<TextAsset>("StoryBookPage");
  RunUntilDone(page);
  // With the mark left in, the text would begin with the bytes EF BB BF and the prefix would not
  // match.
  EXPECT_TRUE(page.Result()->text.starts_with("{\"mDataMap\""));  // byte-order mark dropped
}

TEST_F(AssetCatalogTest, UnknownKeysAndOtherTypesFail) {
  struct Case {
    std::string key;
    // Returns the untyped handle so that text, texture and template loads fit one table. The
    // conversion shares the operation's state, so status and error read the same as through the
    // typed handle.
    std::function<AsyncOperationHandle<>(AssetCatalog&, const std::string&)> load;
    std::string error;
  };
  auto text = [](AssetCatalog& c, const std::string& k) { return c.LoadAssetAsync<TextAsset>(k); };
  auto texture = [](AssetCatalog& c, const std::string& k) {
    return c.LoadAssetAsync<TextureAsset>(k);
  };
  // The first five keys fail at lookup. The last two are found: one is refused for its type, the
  // other by AssetDecoder::Decode, which finds no registered template.
  const Case cases[] = {
      {"Assets/Configs/Missing.json", text, "Unknown key \"Assets/Configs/Missing.json\""},
      {"ConfigTable", text, "Unknown key \"ConfigTable\""},  // a label is no key
      // The file of an entry is not its key, nor is any other path.
      {"configs/MapAll.json", text, "Unknown key \"configs/MapAll.json\""},
      {"../testdata/configs/MapAll.json", text, "Unknown key"},
      {"", text, "Unknown key \"\""},
      {kMapAll, texture, "holds a text asset, not a texture asset"},
      {"Prefab/Common/Star",
       [](AssetCatalog& c, const std::string& k) { return c.LoadAssetAsync<TemplateAsset>(k); },
       "no template registered as \"Prefab/Common/Star\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Without this, an error logged by an earlier case could satisfy the check at the end of the
    // loop.
    Log::Clear();
    AsyncOperationHandle<> h = c.load(catalog(), c.key);
    std::string delivered;
    h.Completed([&](const AsyncOperationHandle<>& op) { delivered = op.Error(); });
    RunUntilDone(h);
    EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
    EXPECT_THAT(h.Error(), HasSubstr(c.error));
    // Also proves that the callback ran, since otherwise the delivered text would be empty and the
    // error is not.
    EXPECT_EQ(delivered, h.Error());
    EXPECT_TRUE(Log::Contains(c.error, LogLevel::Error));
  }
}

// The holds go 1 after the first load, 2 after the second, 1 after the first release and 0 after
// the second, when the operation ends for every copy.
TEST_F(AssetCatalogTest, HandleLoadedTwiceSharesOneLoadUntilEachHoldIsReleased) {
  auto first = catalog().LoadAssetAsync<TextAsset>(kMapAll);
  RunUntilDone(first);
  // Kept to the end of the test: it keeps the address valid for IsLoaded, and it stops the later
  // fresh load from landing at the same address, which would spoil the inequality check.
  std::shared_ptr<const TextAsset> asset = first.Result();

  auto second = catalog().LoadAssetAsync<TextAsset>(kMapAll);
  // Equality compares the shared state pointers, so this shows one operation and not just equal
  // results.
  EXPECT_TRUE(second == first);
  EXPECT_TRUE(second.IsDone());  // cached: done inside the call, and so is its callback
  bool calledInside = false;
  second.Completed([&](const auto&) { calledInside = true; });
  EXPECT_TRUE(calledInside);
  EXPECT_EQ(second.Result(), asset);

  catalog().Release(first);
  EXPECT_TRUE(first.IsValid());  // the second hold keeps it
  EXPECT_TRUE(catalog().IsLoaded(asset.get()));

  catalog().Release(second);
  for (const auto& h : {first, second}) {
    EXPECT_FALSE(h.IsValid());
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(h.Status(), AsyncOperationStatus::None);
    EXPECT_EQ(h.Result(), nullptr);
  }
  // Being loaded is a matter of the catalogue's holds, not of the object's lifetime: the asset is
  // still alive through the local pointer.
  EXPECT_FALSE(catalog().IsLoaded(asset.get()));
  EXPECT_THAT(asset->text, HasSubstr("森林"));  // a holder's copy stays readable

  Log::Clear();
  catalog().Release(first);
  EXPECT_TRUE(Log::Contains("Release of an invalid handle ignored", LogLevel::Warning));

  auto again = catalog().LoadAssetAsync<TextAsset>(kMapAll);
  EXPECT_FALSE(again.IsDone());  // a fresh load
  RunUntilDone(again);
  EXPECT_NE(again.Result(), asset);
  catalog().Release(again.Result());  // by the asset it delivered
  EXPECT_FALSE(again.IsValid());
  catalog().Release(std::shared_ptr<const TextAsset>());  // nothing
}

TEST_F(AssetCatalogTest, ReleasedBeforeItEndsCallsNothing) {
  auto h = catalog().LoadAssetAsync<TextAsset>(kStoryBook);
  bool called = false;
  h.Completed([&](const auto&) { called = true; });
  catalog().Release(h);
  // Steps on after the release, so that a callback still queued would get its chance to run.
  h_.Step(5);
  EXPECT_FALSE(called);
  EXPECT_FALSE(h.IsValid());
  // Done because the handle is invalid, not because the load finished.
  EXPECT_TRUE(h.IsDone());
}

TEST_F(AssetCatalogTest, KeyListsMergeByMode) {
  struct Case {
    std::vector<std::string> items;
    MergeMode mode;
    std::vector<std::string> keys;  // empty: the load fails
  };
  // As text, "Books" holds only the story book and "ConfigTable" holds all three files. Union
  // follows the order of the items and drops repeats, so the story book comes first and is not
  // listed again. UseFirst passes over "Missing", which matches nothing, and stops at "Books". One
  // unmatched item empties an Intersection but not a Union.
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
    // Matching nothing is a failure, not a success with an empty list.
    if (c.keys.empty()) {
      EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
      EXPECT_THAT(h.Error(), HasSubstr("No text asset found for"));
    } else {
      EXPECT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
      EXPECT_THAT(Keys(h), ElementsAreArray(c.keys));
    }
    // Drops the holds on the shared loads, so the next case does not start with assets cached by
    // this one.
    catalog().Release(h);
  }
}

TEST_F(AssetCatalogTest, LabelLoadsGiveAssetsOfTheTypeInCatalogueOrder) {
  auto tables = catalog().LoadAssetsAsync<TextAsset>("ConfigTable");
  auto clips = catalog().LoadAssetsAsync<AudioClipAsset>("Books");
  // The label exists but has no texture, which fails just as an unknown label does.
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
  // The reference outlives the temporary pointer it came from because the operation behind clips
  // still holds the list. Releasing clips earlier would leave it dangling.
  const AudioClipAsset& pop = *clips.Result()->front().asset;
  // The length is copied from the catalogue entry, not measured from the sound's bytes, which stay
  // encoded.
  EXPECT_EQ(pop.clip.length, 0.25);
  EXPECT_EQ(pop.clip.path, "Assets/StageResources/Audio/pop.wav");
  EXPECT_TRUE(pop.encoded.starts_with("RIFF"));

  EXPECT_EQ(none.Status(), AsyncOperationStatus::Failed);
  EXPECT_THAT(unknown.Error(), HasSubstr("No text asset found for \"NoSuchLabel\""));

  // The label's assets are the same loads as by key, and stay while either holds them.
  auto single = catalog().LoadAssetAsync<TextAsset>(kMapAll);
  EXPECT_TRUE(single.IsDone());
  EXPECT_EQ(single.Result(), tables.Result()->front().asset);
  // This pointer keeps the object's address valid for the check below but does not count as a
  // hold. Once tables is released, only the map survives, through single.
  auto storyBook = tables.Result()->at(1).asset;
  catalog().Release(tables);
  EXPECT_TRUE(catalog().IsLoaded(single.Result().get()));
  EXPECT_FALSE(catalog().IsLoaded(storyBook.get()));
}

TEST_F(AssetCatalogTest, TemplatesLoadOnceRegistered) {
  // Decoding only checks that the path is registered, so the factory is not run by the load.
  Templates::Register("Prefab/Common/Star", [] { return GameObject::Create("Star"); });
  auto h = catalog().LoadAssetAsync<TemplateAsset>("Prefab/Common/Star");
  RunUntilDone(h);
  ASSERT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
  EXPECT_EQ(h.Result()->path, "Prefab/Common/Star");
  EXPECT_EQ(h.Result()->name, "Star");
}

struct Waiter : Behaviour<Waiter> {
  std::string text;
  bool released = false;
  // The handle is taken by value so that the routine's frame owns a copy; a reference to the
  // caller's temporary would dangle after the first suspension.
  Routine Wait(AsyncOperationHandle<TextAsset> h) {
    co_await h;
    if (auto asset = h.Result()) text = asset->text;
    // A second copy of the same operation, so releasing it invalidates h as well.
    AsyncOperationHandle<TextAsset> gone = h;
    AssetCatalog::Current()->Release(gone);
    co_await gone;  // a released handle reads as done: nothing waits for ever
    released = true;
  }
};

TEST_F(AssetCatalogTest, RoutineAwaitsALoad) {
  h_.RegisterScene("Main", 0, [](Scene&) {});
  h_.Launch();
  auto* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
  waiter->StartRoutine(waiter->Wait(catalog().LoadAssetAsync<TextAsset>(kStoryBook)));
  // Waiting on the flag, not on the handle, covers both awaits in the routine.
  ASSERT_TRUE(h_.RunUntil([&] { return waiter->released; }, 2.0));
  EXPECT_THAT(waiter->text, HasSubstr("小猴子"));
}

TEST_F(AssetCatalogTest, FailedInitialisationIsTriedAgainByTheNextOperation) {
  catalog().SetCatalogFile(data_ / "missing.json");
  auto first = catalog().InitializeAsync();
  auto second = catalog().InitializeAsync();
  auto load = catalog().LoadAssetAsync<TextAsset>(kMapAll);
  // Only the load is waited for, so the checks below also require both initialisations to have
  // ended by then.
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

  // Valid JSON whose entries value is a number, so reading succeeds and the failure comes from the
  // catalogue's shape.
  data_.Write("broken.json", R"({"entries": 3})");
  catalog().SetCatalogFile(data_ / "broken.json");
  auto broken = catalog().InitializeAsync();
  RunUntilDone(broken);
  EXPECT_THAT(broken.Error(), HasSubstr("no \"entries\" list"));

  catalog().SetCatalogFile(kFixture / "catalog.json");
  // The load alone triggers the new attempt; earlier failures are not remembered against it.
  auto retry = catalog().LoadAssetAsync<TextAsset>(kMapAll);
  RunUntilDone(retry);
  EXPECT_EQ(retry.Status(), AsyncOperationStatus::Succeeded);
  auto ready = catalog().InitializeAsync();
  EXPECT_TRUE(ready.IsDone());  // already initialised: done inside the call
  EXPECT_EQ(ready.Status(), AsyncOperationStatus::Succeeded);
}

TEST_F(AssetCatalogTest, TheGamesBuiltInCatalogueIsValid) {
  catalog().SetCatalogFile({});  // the default: content/catalog.json
  auto h = catalog().InitializeAsync();
  RunUntilDone(h);
  EXPECT_EQ(h.Status(), AsyncOperationStatus::Succeeded) << h.Error();
  // Checked apart from the status, so an entry left out with a logged error fails the test even
  // when initialisation succeeds.
  EXPECT_FALSE(Log::Contains("left out", LogLevel::Error));
}

}  // namespace
