// Remote content against the loopback HTTPS server, which serves
// testdata/remote/ under /cdn: the built-in fixture catalogue's remote
// catalogue (catalog_fixture.json, whose .hash must match it byte for byte)
// and its bundles.
#include "engine/assets/CatalogUpdater.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/device/Settings.h"
#include "engine/net/WebRequest.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "engine/util/Sha256.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RunUntilNetwork.h"

using namespace engine;
using engine::testing::LoopbackServer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

namespace fs = std::filesystem;

namespace {

// The tests read their expected bytes from the source tree, the same files that SetUp gives to the
// server.
const fs::path kFixture = fs::path(GAME_SOURCE_DIR) / "engine/assets/testdata";
const std::string kMapAll = "Assets/Configs/MapAll.json";
const std::string kGreeting = "Assets/Remote/Greeting.txt";
const std::string kCover = "Assets/StageResources/Books/1/cover.png";
const std::string kPage = "Assets/StageResources/Books/1/page1.txt";

// Binary mode keeps the bytes exactly as they are on disk, since the tests hash them and the
// server sends them. A file that cannot be opened yields an empty string, not an error.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Each test gets its own server, data folder and engine. The helpers start an operation, run the
// engine until it is done, copy out what the test needs and release the handle.
class RemoteCatalogTest : public ::testing::Test {
 protected:
  // Settings go in before Restart, so that the engine it builds already starts with this server,
  // certificate bundle and data folder.
  void SetUp() override {
    for (const auto& item : fs::recursive_directory_iterator(kFixture / "remote")) {
      if (!item.is_regular_file()) continue;
      // The path below remote/ is kept, so remote/bundles/cover.png is served as
      // /cdn/bundles/cover.png.
      std::string path = "/cdn/" + item.path().lexically_relative(kFixture / "remote").string();
      // Different delays, so a download's progress shows the first bundle done.
      double delay = path.ends_with("page1.txt") ? 0.3 : (path.ends_with("cover.png") ? 0.05 : 0);
      server_.Script(path, {.body = ReadFile(item.path()), .delaySeconds = delay});
    }
    Settings::Set("caBundle", server_.CaBundlePath());
    Settings::Set("dataDir", data_.path().string());
    Settings::Set("remoteContentBase", server_.Url("/cdn/"));  // the trailing '/' is dropped
    Restart();
  }
  // The transform and the hook are process-wide. Unless they were emptied here, a lambda from one
  // test, with its references to that test's locals, would be called in the next.
  void TearDown() override {
    h_.reset();
    AssetCatalog::SetLocationTransform({});
    AssetCatalog::SetWebRequestHook({});
    Settings::Reset();
  }

  // A new engine on the same data folder, as when the app starts again.
  void Restart() {
    // Only the engine is rebuilt. The server and the data folder stay, so saved files and the
    // request count carry over.
    h_.reset();
    h_.emplace();
    catalog().SetCatalogFile(kFixture / "catalog.json");
  }
  AssetCatalog& catalog() { return *AssetCatalog::Current(); }
  template <class H>
  void RunUntilDone(const H& handle) {
    // A failed ASSERT returns from this helper only, so after a time-out the calling test still
    // runs on to its own checks.
    ASSERT_TRUE(engine::testing::RunUntilNetwork(*h_, [&] { return handle.IsDone(); }));
  }
  std::vector<std::string> LocationKeys(const std::string& label) {
    auto h = catalog().LoadResourceLocationsAsync(label);
    RunUntilDone(h);
    std::vector<std::string> keys;
    // The keys are copied out because the result belongs to the operation, which is released
    // before returning.
    for (const ResourceLocation& loc : *h.Result()) keys.push_back(loc.key);
    catalog().Release(h);
    return keys;
  }
  std::int64_t DownloadSize(const std::string& label) {
    auto h = catalog().GetDownloadSizeAsync(label);
    RunUntilDone(h);
    // An operation without a result gives -1, which keeps a failure apart from 0, meaning nothing
    // is left to download.
    std::int64_t bytes = h.Result() ? *h.Result() : -1;
    catalog().Release(h);
    return bytes;
  }
  // The usual two steps: the check reports which catalogues have changed, and those ids are handed
  // to the update. The check is released only after its result has been passed on.
  void Update() {
    auto check = catalog().CheckForCatalogUpdates();
    RunUntilDone(check);
    ASSERT_EQ(check.Status(), AsyncOperationStatus::Succeeded) << check.Error();
    ASSERT_THAT(*check.Result(), ElementsAre("FixtureContent"));
    auto update = catalog().UpdateCatalogs(*check.Result());
    catalog().Release(check);
    RunUntilDone(update);
    ASSERT_EQ(update.Status(), AsyncOperationStatus::Succeeded) << update.Error();
    catalog().Release(update);
  }
  // The name is the digest of the fixture's own bytes, so the path stays the same when a test
  // makes the server send something else.
  fs::path BundleFile(const std::string& name) const {
    return data_ / "AssetCatalog" / "bundles" /
           Sha256::Hex(ReadFile(kFixture / "remote/bundles" / name));
  }

  // Members are destroyed in reverse order, so an engine still held here goes before the folder
  // and the server it uses.
  LoopbackServer server_;
  engine::testing::TempFolder data_;
  std::optional<engine::testing::Harness> h_;
};

// Follows one update through its whole life: found, applied, downloaded, loaded from the device,
// and used again after a restart.
TEST_F(RemoteCatalogTest, UpdateIsFoundAppliedAndItsBundlesDownloaded) {
  EXPECT_THAT(LocationKeys("Common"), ElementsAre(kGreeting));
  // Loaded before the update and never released, so that the end of the test can show what a
  // holder of the old asset sees.
  auto builtInMap = catalog().LoadAssetAsync<TextAsset>(kMapAll);
  RunUntilDone(builtInMap);
  Update();
  // The remote catalogue's entries replace the built-in remote ones and the keys it repeats.
  EXPECT_THAT(LocationKeys("Common"), ElementsAre(kCover, kPage));
  // Nothing is cached yet, so both bundles count in full, 121 bytes together.
  EXPECT_EQ(DownloadSize("Common"), 79 + 42);

  auto download = catalog().DownloadDependenciesAsync("Common");
  std::vector<float> progress;
  ASSERT_TRUE(engine::testing::RunUntilNetwork(*h_, [&] {
    // Sampled at every poll, before the done check, so the list holds the whole course of the
    // download.
    progress.push_back(download.PercentComplete());
    return download.IsDone();
  }));
  EXPECT_EQ(download.Status(), AsyncOperationStatus::Succeeded) << download.Error();
  progress.push_back(download.PercentComplete());
  // Sorted samples mean the fraction never falls back while the bundles finish one by one.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 1.0f);
  // Depends on the delays set in SetUp: the cover arrives after 0.05 s and the page after 0.3 s,
  // which leaves time to see a value between 0 and 1.
  EXPECT_TRUE(
      std::any_of(progress.begin(), progress.end(), [](float p) { return p > 0 && p < 1; }));
  EXPECT_EQ(DownloadSize("Common"), 0);

  // Taken after the download, so an unchanged count below proves that the load sent no request.
  std::size_t requests = server_.RequestCount();
  auto cover = catalog().LoadAssetAsync<TextureAsset>(kCover);
  RunUntilDone(cover);
  ASSERT_EQ(cover.Status(), AsyncOperationStatus::Succeeded) << cover.Error();
  EXPECT_EQ(cover.Result()->texture.width, 2);
  // The first four bytes are the red, green, blue and alpha of the first pixel, which shows that
  // the cached bytes were decoded as an image.
  EXPECT_THAT(std::vector<int>(cover.Result()->texture.rgba.begin(),
                               cover.Result()->texture.rgba.begin() + 4),
              ElementsAre(255, 200, 0, 255));
  EXPECT_EQ(server_.RequestCount(), requests);  // from the device

  // The key now names the remote table, fetched on first load; the built-in one
  // stays with its holder.
  auto map = catalog().LoadAssetAsync<TextAsset>(kMapAll);
  RunUntilDone(map);
  EXPECT_THAT(map.Result()->text, HasSubstr("海洋"));
  EXPECT_EQ(map.Result()->name, "MapAll");
  EXPECT_THAT(builtInMap.Result()->text, HasSubstr("森林"));

  // With the update applied, the server's hash no longer differs, so the check succeeds with an
  // empty list.
  auto again = catalog().CheckForCatalogUpdates();
  RunUntilDone(again);
  EXPECT_TRUE(again.Result()->empty());

  // The next start uses the saved catalogue and the stored bundles without asking the server.
  Restart();
  requests = server_.RequestCount();
  auto restartedMap = catalog().LoadAssetAsync<TextAsset>(kMapAll);
  auto restartedPage = catalog().LoadAssetAsync<TextAsset>(kPage);
  RunUntilDone(restartedMap);
  RunUntilDone(restartedPage);
  EXPECT_THAT(restartedMap.Result()->text, HasSubstr("海洋"));
  EXPECT_THAT(restartedPage.Result()->text, HasSubstr("banana"));
  EXPECT_EQ(server_.RequestCount(), requests);
}

// Covers both places where a bundle is hashed: when it arrives from the server and when it is read
// back from the device.
TEST_F(RemoteCatalogTest, BundleThatFailsItsHashIsRefused) {
  server_.Script("/cdn/bundles/greeting.txt", {.body = "Hello from a tampered server\n"});
  auto load = catalog().LoadAssetAsync<TextAsset>(kGreeting);
  RunUntilDone(load);
  EXPECT_EQ(load.Status(), AsyncOperationStatus::Failed);
  EXPECT_THAT(load.Error(), HasSubstr("does not match its SHA-256; discarded"));
  auto download = catalog().DownloadDependenciesAsync("Common");
  RunUntilDone(download);
  EXPECT_THAT(download.Error(), HasSubstr("does not match its SHA-256; discarded"));
  EXPECT_FALSE(fs::exists(BundleFile("greeting.txt")));
  // The refused bytes do not count as cached, so the bundle's full 30 bytes are still to be
  // fetched.
  EXPECT_EQ(DownloadSize("Common"), 30);

  // A stored copy damaged on the device is discarded and fetched again.
  server_.Script("/cdn/bundles/greeting.txt",
                 {.body = ReadFile(kFixture / "remote/bundles/greeting.txt")});
  // The failed load above is still held, and must not keep a new load of the same key from trying
  // again.
  auto good = catalog().LoadAssetAsync<TextAsset>(kGreeting);
  RunUntilDone(good);
  ASSERT_EQ(good.Status(), AsyncOperationStatus::Succeeded) << good.Error();
  // Released so that this handle does not keep the asset alive and the next load has to go back to
  // the stored file.
  catalog().Release(good);
  ASSERT_TRUE(fs::exists(BundleFile("greeting.txt")));
  // The temporary stream closes at the end of the statement, so the damaged bytes are on disk
  // before the next load.
  std::ofstream(BundleFile("greeting.txt"), std::ios::trunc) << "Hello from a damaged disk!!!\n";
  std::size_t requests = server_.RequestCount();
  auto repaired = catalog().LoadAssetAsync<TextAsset>(kGreeting);
  RunUntilDone(repaired);
  EXPECT_THAT(repaired.Result()->text, HasSubstr("content server"));
  EXPECT_TRUE(Log::Contains("does not match its SHA-256; discarded", LogLevel::Error));
  // Exactly one request more: the damaged copy is replaced by a single download.
  EXPECT_EQ(server_.RequestCount(), requests + 1);
}

// A refused update must leave the catalogue in use as it was and save nothing for the next start.
TEST_F(RemoteCatalogTest, RemoteCatalogueThatFailsItsChecksIsNotApplied) {
  const std::string catalogue = ReadFile(kFixture / "remote/catalog_fixture.json");
  struct Case {
    std::string name;
    LoopbackServer::Reply hash;
    LoopbackServer::Reply json;
    std::string error;
  };
  // Each case gets one step further than the one before. The third has a well-formed digest of
  // other text, and the fourth a matching digest, so only reading the entries can reject it.
  const Case cases[] = {
      {"hash file missing", {.status = 404}, {.body = catalogue}, "Catalogue hash download failed"},
      {"hash file is no digest",
       {.body = "<html>maintenance</html>"},
       {.body = catalogue},
       "is not a digest"},
      {"catalogue changed after its hash",
       {.body = Sha256::Hex("older catalogue")},
       {.body = catalogue},
       "does not match its hash; not applied"},
      {"catalogue broken",
       {.body = Sha256::Hex("{\"entries\": 1}")},
       {.body = "{\"entries\": 1}"},
       "Remote catalogue not applied"},
  };
  // All cases share one engine, so each also shows that the failure before it left nothing behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.Script("/cdn/catalog_fixture.hash", c.hash);
    server_.Script("/cdn/catalog_fixture.json", c.json);
    auto update = catalog().UpdateCatalogs();
    RunUntilDone(update);
    EXPECT_EQ(update.Status(), AsyncOperationStatus::Failed);
    EXPECT_THAT(update.Error(), HasSubstr(c.error));
    EXPECT_THAT(LocationKeys("Common"), ElementsAre(kGreeting));
    EXPECT_FALSE(fs::exists(data_ / "AssetCatalog/remote/catalog.json"));
  }
  auto unknown = catalog().UpdateCatalogs({"OtherContent"});
  RunUntilDone(unknown);
  EXPECT_THAT(unknown.Error(), HasSubstr("unknown catalogue \"OtherContent\""));
}

TEST_F(RemoteCatalogTest, StalledDownloadCanBeTimedOutByTheCaller) {
  server_.Script("/cdn/bundles/greeting.txt", {.hang = true});
  auto stalled = catalog().DownloadDependenciesAsync("Common");
  bool called = false;
  stalled.Completed([&](const auto&) { called = true; });
  // Waits until the server has the request, so that the steps below run against a transfer that is
  // really under way.
  ASSERT_TRUE(engine::testing::RunUntilNetwork(*h_, [&] { return server_.RequestCount() == 1; }));
  h_->Step(30);
  EXPECT_FALSE(stalled.IsDone());
  EXPECT_EQ(stalled.PercentComplete(), 0);

  catalog().Release(stalled);  // what a caller does when the fraction stops moving
  EXPECT_FALSE(stalled.IsValid());
  // Gives a late callback the chance to run; a released operation must not call back.
  h_->Step(30);
  EXPECT_FALSE(called);
  EXPECT_EQ(DownloadSize("Common"), 30);

  // A time-out given by the request hook ends it as a failure instead.
  AssetCatalog::SetWebRequestHook([](WebRequest& r) { r.SetTimeout(0.5); });
  auto timed = catalog().DownloadDependenciesAsync("Common", /*autoReleaseHandle=*/true);
  std::string error;
  // The text is copied inside the callback, as the handle releases itself afterwards and can no
  // longer be asked.
  timed.Completed([&](const AsyncOperationHandle<>& op) { error = op.Error(); });
  RunUntilDone(timed);
  EXPECT_THAT(error, HasSubstr("Request timeout"));
  EXPECT_FALSE(timed.IsValid());  // released by itself after its callback
}

TEST_F(RemoteCatalogTest, TransformAndHookApplyToEveryRemoteRequest) {
  const std::string cdn = server_.Url("/cdn");
  // The .invalid domain is reserved and never resolves, so a request can succeed only if the
  // transform has moved it to the loopback server.
  Settings::Set("remoteContentBase", "https://content.invalid/v1");
  Restart();
  server_.Script("/cdn/catalog_renamed.json",
                 {.body = ReadFile(kFixture / "remote/catalog_fixture.json")});
  server_.Script("/cdn/catalog_renamed.hash",
                 {.body = ReadFile(kFixture / "remote/catalog_fixture.hash")});

  // A transform that leads off https is refused before anything is sent.
  AssetCatalog::SetLocationTransform(
      [](const ResourceLocation&) { return "http://127.0.0.1:1/x"; });
  auto refused = catalog().CheckForCatalogUpdates();
  RunUntilDone(refused);
  EXPECT_THAT(refused.Error(), HasSubstr("only https locations are fetched"));
  // The refusal comes from the address alone, before the server sees anything.
  EXPECT_EQ(server_.RequestCount(), 0u);

  std::vector<AssetType> seen;
  AssetCatalog::SetLocationTransform([&](const ResourceLocation& loc) {
    seen.push_back(loc.type);
    std::string id = loc.internalId;
    const std::string from = "https://content.invalid/v1";
    if (id.starts_with(from)) id = cdn + id.substr(from.size());
    // 17 is the length of "/catalog_fixture.", so the extension after it survives and the .json
    // and .hash files are both renamed.
    if (auto at = id.find("/catalog_fixture."); at != std::string::npos)
      id.replace(at, 17, "/catalog_renamed.");
    return id;
  });
  int hooked = 0;
  AssetCatalog::SetWebRequestHook([&](WebRequest& r) {
    ++hooked;
    r.SetRequestHeader("X-Catalog-Hook", "1");
    r.SetTimeout(30);
  });

  Update();
  auto download = catalog().DownloadDependenciesAsync("Common");
  auto map = catalog().LoadAssetAsync<TextAsset>(kMapAll);
  RunUntilDone(download);
  RunUntilDone(map);
  EXPECT_EQ(download.Status(), AsyncOperationStatus::Succeeded) << download.Error();
  EXPECT_THAT(map.Result()->text, HasSubstr("海洋"));

  std::vector<std::string> paths;
  for (const auto& request : server_.Requests()) {
    paths.push_back(request.path);
    EXPECT_EQ(request.Header("X-Catalog-Hook"), "1") << request.path;
  }
  // The hash file is listed twice because the check and the update each fetch it. The order is
  // left open, since the bundle requests run side by side.
  EXPECT_THAT(paths, UnorderedElementsAre("/cdn/catalog_renamed.hash", "/cdn/catalog_renamed.hash",
                                          "/cdn/catalog_renamed.json", "/cdn/bundles/cover.png",
                                          "/cdn/bundles/page1.txt", "/cdn/bundles/MapAll_v2.json"));
  EXPECT_EQ(hooked, static_cast<int>(paths.size()));
  // Two hash requests and one for the catalogue itself. The refused check is not counted, as it
  // ran under the earlier transform.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), AssetType::Catalog), 3);
  EXPECT_EQ(seen.size(), paths.size());
}

}  // namespace
