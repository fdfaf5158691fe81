// Loads from the fixture catalogue in testdata/ by key, with their failures,
// and what a handle's holds and releases do.
#include "engine/assets/CatalogOperations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "tests/support/CatalogFixture.h"

using namespace engine;
using engine::testing::kMapAll;
using engine::testing::kStoryBook;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class CatalogOperationsTest : public engine::testing::CatalogFixture {};

// Nothing here asks for initialisation: the load is requested first, and the catalogue is ready by
// the time it is done.
TEST_F(CatalogOperationsTest, LoadsByKeyOnALaterFrame) {
  EXPECT_FALSE(catalog().IsInitialized());
  EXPECT_TRUE(catalog().ResourceLocators().empty());

  auto h = catalog().LoadAssetAsync<TextAsset>(kMapAll);
  int calls = 0;
  // Registered while the load is pending, so it must run once, from a later frame.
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
  EXPECT_EQ(h.PercentComplete(), 1);
  EXPECT_TRUE(h.Error().empty());
  ASSERT_TRUE(h.Result());
  EXPECT_EQ(h.Result()->name, "MapAll");
  EXPECT_EQ(h.Result()->path, kMapAll);
  EXPECT_THAT(h.Result()->text, HasSubstr("\"world_title\":\"森林\""));

  auto page = catalog().LoadAssetAsync<TextAsset>("StoryBookPage");
  RunUntilDone(page);
  EXPECT_TRUE(page.Result()->text.starts_with("{\"mDataMap\""));  // byte-order mark dropped
}

TEST_F(CatalogOperationsTest, UnknownKeysAndOtherTypesFail) {
  // A row per failure. The load function hides the asset type behind the untyped handle, so rows
  // of different types fit one table, and `error` need be just a part of the message.
  struct Case {
    std::string key;
    std::function<AsyncOperationHandle<>(AssetCatalog&, const std::string&)> load;
    std::string error;
  };
  auto text = [](AssetCatalog& c, const std::string& k) { return c.LoadAssetAsync<TextAsset>(k); };
  auto texture = [](AssetCatalog& c, const std::string& k) {
    return c.LoadAssetAsync<TextureAsset>(k);
  };
  // The texture row finds its entry but fails on the type; the template row has the right type and
  // fails because nothing is registered under its path in this test.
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
    // Otherwise a message logged by an earlier row could satisfy the log check.
    Log::Clear();
    AsyncOperationHandle<> h = c.load(catalog(), c.key);
    std::string delivered;
    h.Completed([&](const AsyncOperationHandle<>& op) { delivered = op.Error(); });
    RunUntilDone(h);
    EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
    EXPECT_THAT(h.Error(), HasSubstr(c.error));
    EXPECT_EQ(delivered, h.Error());
    EXPECT_TRUE(Log::Contains(c.error, LogLevel::Error));
  }
}

TEST_F(CatalogOperationsTest, HandleLoadedTwiceSharesOneLoadUntilEachHoldIsReleased) {
  auto first = catalog().LoadAssetAsync<TextAsset>(kMapAll);
  RunUntilDone(first);
  // Kept to the end of the test: it shows that a release leaves a holder's asset alone, and it
  // stops the address from being reused, which would blur the comparison with the reloaded asset.
  std::shared_ptr<const TextAsset> asset = first.Result();

  auto second = catalog().LoadAssetAsync<TextAsset>(kMapAll);
  EXPECT_TRUE(second == first);
  EXPECT_TRUE(second.IsDone());  // cached: done inside the call, and so is its callback
  bool calledInside = false;
  second.Completed([&](const auto&) { calledInside = true; });
  EXPECT_TRUE(calledInside);
  EXPECT_EQ(second.Result(), asset);

  // The holds go from 2 to 1 here and to 0 at the next release.
  catalog().Release(first);
  EXPECT_TRUE(first.IsValid());  // the second hold keeps it
  EXPECT_TRUE(catalog().IsLoaded(asset.get()));

  catalog().Release(second);
  // Both handles share one state, so a release through either shows in both.
  for (const auto& h : {first, second}) {
    EXPECT_FALSE(h.IsValid());
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(h.Status(), AsyncOperationStatus::None);
    EXPECT_EQ(h.Result(), nullptr);
  }
  EXPECT_FALSE(catalog().IsLoaded(asset.get()));
  EXPECT_THAT(asset->text, HasSubstr("森林"));  // a holder's copy stays readable

  Log::Clear();
  catalog().Release(first);
  EXPECT_TRUE(Log::Contains("Release of an invalid handle ignored", LogLevel::Warning));

  // The last release emptied the slot, so this load goes through the deferred start again.
  auto again = catalog().LoadAssetAsync<TextAsset>(kMapAll);
  EXPECT_FALSE(again.IsDone());  // a fresh load
  RunUntilDone(again);
  EXPECT_NE(again.Result(), asset);
  // The address leads back to the load through assetOps_, and this was its one hold.
  catalog().Release(again.Result());  // by the asset it delivered
  EXPECT_FALSE(again.IsValid());
  catalog().Release(std::shared_ptr<const TextAsset>());  // nothing
}

TEST_F(CatalogOperationsTest, ReleasedBeforeItEndsCallsNothing) {
  auto h = catalog().LoadAssetAsync<TextAsset>(kStoryBook);
  bool called = false;
  h.Completed([&](const auto&) { called = true; });
  // No frame has run since the request, so the start is still waiting and will find the operation
  // released.
  catalog().Release(h);
  h_.Step(5);
  EXPECT_FALSE(called);
  EXPECT_FALSE(h.IsValid());
  EXPECT_TRUE(h.IsDone());
}

TEST_F(CatalogOperationsTest, TemplatesLoadOnceRegistered) {
  // Must come before the frames that start the load, which fails for this same key in the table of
  // failures above.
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
  // Takes the handle by value: a reference could dangle once the coroutine is suspended and the
  // caller's temporary is gone.
  Routine Wait(AsyncOperationHandle<TextAsset> h) {
    co_await h;
    // Copied out before the release, after which Result is null.
    if (auto asset = h.Result()) text = asset->text;
    // Another handle to the same operation, so `h` is released with it.
    AsyncOperationHandle<TextAsset> gone = h;
    AssetCatalog::Current()->Release(gone);
    co_await gone;  // a released handle reads as done: nothing waits for ever
    released = true;
  }
};

TEST_F(CatalogOperationsTest, RoutineAwaitsALoad) {
  h_.RegisterScene("Main", 0, [](Scene&) {});
  h_.Launch();
  auto* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
  waiter->StartRoutine(waiter->Wait(catalog().LoadAssetAsync<TextAsset>(kStoryBook)));
  // `released` is the last thing Wait sets, so this proves that both awaits resumed; the limit
  // ends the test if one does not.
  ASSERT_TRUE(h_.RunUntil([&] { return waiter->released; }, 2.0));
  EXPECT_THAT(waiter->text, HasSubstr("小猴子"));
}

}  // namespace
