// Scoped holds on catalogue operations and web requests let go on scope
// exit, when their routine is stopped, and when released early.
#include "engine/assets/ScopedOperation.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/WithTimeout.h"
#include "engine/device/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"

using namespace engine;

namespace {

// The catalogue is read from the source tree, so the test does not depend on the working
// directory.
const std::filesystem::path kFixture =
    std::filesystem::path(GAME_SOURCE_DIR) / "engine/assets/testdata";
const std::string kMapAll = "Assets/Configs/MapAll.json";

// An empty component whose only task is to start and stop the routines under test.
struct Host : Behaviour<Host> {};

// Holds a load until `letGo` arrives; the asset it saw is kept for the test.
Routine HoldLoad(AssetCatalog* catalog, Completion<void> letGo,
                 std::shared_ptr<const TextAsset>* seen) {
  // The hold is a local of the coroutine, so it is released both when the routine returns and when
  // its suspended frame is destroyed.
  ScopedHandle<TextAsset> load(*catalog, catalog->LoadAssetAsync<TextAsset>(kMapAll));
  if (!co_await WithTimeout(load, RealSeconds{5})) co_return;
  *seen = load->Result();
  // Keeps the hold alive until the test resolves letGo or stops the routine.
  co_await letGo;
}

}  // namespace

class ScopedOperationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The data folder and the catalogue file are set before Launch, so the engine starts with them
    // in place.
    Settings::Set("dataDir", data_.path().string());
    catalog().SetCatalogFile(kFixture / "catalog.json");
    h_.Launch();
    host_ = GameObject::Create("Host")->AddComponent<Host>();
  }
  void TearDown() override { Settings::Reset(); }
  AssetCatalog& catalog() { return *AssetCatalog::Current(); }

  // Declared before the harness and so destroyed after it: the folder is still there while the
  // engine shuts down.
  engine::testing::TempFolder data_;
  engine::testing::Harness h_;
  Host* host_ = nullptr;
};

TEST_F(ScopedOperationTest, LoadIsReleasedWhenTheRoutineEndsOrIsStopped) {
  for (bool stop : {false, true}) {
    SCOPED_TRACE(stop ? "stopped" : "ended");
    Completion<void> letGo;
    // Sharing ownership keeps the object's address valid after the release, so IsLoaded can still
    // be asked about it.
    std::shared_ptr<const TextAsset> seen;
    auto routine = host_->StartRoutine(HoldLoad(&catalog(), letGo, &seen));
    ASSERT_TRUE(h_.RunUntil([&] { return seen != nullptr; }, 2.0));
    EXPECT_TRUE(catalog().IsLoaded(seen.get()));
    if (stop)
      host_->StopRoutine(routine);
    else
      letGo.Resolve();
    // A resolved routine needs a frame to run on to its end; the stopped one goes through the same
    // step.
    h_.Step();
    EXPECT_FALSE(h_.engine().routines().IsRunning(routine));
    EXPECT_FALSE(catalog().IsLoaded(seen.get()));
  }
  EXPECT_FALSE(h_.LogContains("Release of an invalid handle"));
}

TEST_F(ScopedOperationTest, EarlyReleaseMoveAndAHandleReleasedElsewhere) {
  ScopedHandle<TextAsset> first(catalog(), catalog().LoadAssetAsync<TextAsset>(kMapAll));
  ASSERT_TRUE(h_.RunUntil([&] { return first.IsDone(); }, 2.0));
  auto asset = first->Result();
  ASSERT_TRUE(asset);

  ScopedHandle<TextAsset> moved = std::move(first);
  // The move leaves an empty handle behind, so the destructor of first has nothing to release.
  EXPECT_FALSE(first->IsValid());
  EXPECT_TRUE(first.IsDone());  // an empty scope is never waited on for ever
  EXPECT_TRUE(catalog().IsLoaded(asset.get()));
  moved.Release();
  EXPECT_FALSE(catalog().IsLoaded(asset.get()));
  moved.Release();  // once only

  ScopedHandle<TextAsset> other(catalog(), catalog().LoadAssetAsync<TextAsset>(kMapAll));
  // Released behind the scope's back: the handle that moves into gone is no longer valid, and its
  // destructor must leave it alone.
  catalog().Release(other.get());
  { ScopedHandle<TextAsset> gone = std::move(other); }
  EXPECT_FALSE(h_.LogContains("Release of an invalid handle"));
}

TEST_F(ScopedOperationTest, RunningRequestIsAbortedWhenItsRoutineStops) {
  auto request = WebRequest::Get("https://127.0.0.1:1/never");
  // The request is a parameter, not a capture: parameters are copied into the coroutine frame,
  // while the lambda object dies at the end of this statement.
  auto routine = host_->StartRoutine([](std::shared_ptr<WebRequest> r) -> Routine {
    ScopedRequest held(std::move(r));
    co_await WithTimeout(held, RealSeconds{60});
  }(request));
  h_.Step();
  EXPECT_FALSE(request->IsDone());
  host_->StopRoutine(routine);
  // Checked without another step, because stopping destroys the hold, and so aborts the request,
  // at once.
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->error(), "Request aborted");
}
