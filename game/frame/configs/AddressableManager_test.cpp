// The catalogue gate: one initialisation for all waiting requests, its
// real-time limit and its failures, loads by key, key list and label with
// their error texts, and the refusal of path-like keys.
#include "game/frame/configs/AddressableManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "game/frame/testing/FixtureCatalog.h"

using engine::LogLevel;
using game::frame::AddressableManager;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// A launched engine with a catalogue of three text assets. StoryBook carries both labels, which
// lets a test see whether merging lists it twice.
class AddressableManagerTest : public ::testing::Test {
 protected:
  AddressableManagerTest() {
    h.RegisterScene("Blank", 0, [](engine::Scene&) {});
    h.Launch();
    fixture.Text("Assets/Configs/MapAll.json", "map", {"ConfigTable"})
        .Text("Assets/Configs/StoryBook.json", "book", {"ConfigTable", "Books"})
        .Text("Notes/Readme", "notes", {"Books"})
        .Install();
  }

  AddressableManager& manager() { return AddressableManager::Instance(); }

  engine::testing::Harness h;
  game::frame::testing::FixtureCatalog fixture;
};

// An operation that never ends.
engine::AsyncOperationHandle<> Stuck() {
  // Nothing completes this state, so IsDone stays false and the status stays None.
  return engine::AsyncOperationHandle<>(std::make_shared<engine::OperationState>());
}

// The queue holds a normal, a throwing, a null and another normal callback, so 1 and 3 arriving in
// order shows that neither of the middle two stops it.
TEST_F(AddressableManagerTest, QueuedRequestsShareOneInitialisationAndRunInCallOrder) {
  int initialisations = 0;
  manager().catalogInitializer = [&] {
    ++initialisations;
    return engine::AssetCatalog::Current()->InitializeAsync();
  };
  std::vector<int> calls;
  manager().EnsureInitialized([&] { calls.push_back(1); });
  manager().EnsureInitialized([&] { throw std::runtime_error("boom"); });
  manager().EnsureInitialized(nullptr);
  manager().EnsureInitialized([&] { calls.push_back(3); });
  // The initialisation is marked as running inside the first call, but no callback may run before
  // a frame has passed.
  EXPECT_TRUE(manager().IsInitializing());
  EXPECT_TRUE(calls.empty());

  ASSERT_TRUE(h.RunUntil([&] { return calls.size() == 2; }, 1.0));
  EXPECT_THAT(calls, ElementsAre(1, 3));
  // Four requests were queued, yet the initialiser ran once.
  EXPECT_EQ(initialisations, 1);
  EXPECT_TRUE(manager().IsInitialized());
  EXPECT_FALSE(manager().IsInitializing());
  EXPECT_TRUE(h.LogContains("boom", LogLevel::Error));

  manager().EnsureInitialized([&] { calls.push_back(4); });
  EXPECT_THAT(calls, ElementsAre(1, 3, 4));  // ready: inside the call
}

TEST_F(AddressableManagerTest, ACatalogueAlreadyInUseIsNotInitialisedAgain) {
  // Initialised directly on the catalogue, behind the manager's back, so locators exist before the
  // manager first looks.
  auto ready = engine::AssetCatalog::Current()->InitializeAsync();
  ASSERT_TRUE(h.RunUntil([&] { return ready.IsDone(); }, 1.0));
  manager().catalogInitializer = [] {
    ADD_FAILURE() << "initialised twice";
    return engine::AsyncOperationHandle<>();
  };
  bool called = false;
  manager().EnsureInitialized([&] { called = true; });
  // One frame passes before the routine looks at the catalogue; finding locators, it then reports
  // ready without calling the initialiser.
  h.Step(2);
  EXPECT_TRUE(called);
  EXPECT_TRUE(manager().IsInitialized());
}

// Covers an operation that never finishes: the manager must stay not ready, yet release its queue.
TEST_F(AddressableManagerTest, InitialisationGivesUpAfterTenRealSecondsAndTheQueueStillRuns) {
  manager().catalogInitializer = [] { return Stuck(); };
  h.SetTimeScale(0);  // the limit counts real time, not game time
  std::vector<std::string> events;
  manager().EnsureInitialized([&] { events.push_back("waited"); });
  // Queued behind the plain callback, so its result must come second.
  manager().LoadAssetAsync<engine::TextAsset>(
      "Assets/Configs/MapAll.json",
      [&](std::shared_ptr<const engine::TextAsset> asset) { events.push_back(asset->text); },
      [&](const std::string& error) { events.push_back(error); });

  // The two runs straddle the 10 s limit: nothing has happened at 9.9 s, and the timeout is logged
  // by 10.1 s.
  h.RunFor(9.9);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(h.LogContains("超时", LogLevel::Error));
  h.RunFor(0.2);
  EXPECT_TRUE(h.LogContains("[AddressableManager] 资源目录初始化超时（10 秒）", LogLevel::Error));
  // The abandoned operation has no result yet, hence the status None in the message.
  EXPECT_TRUE(h.LogContains("资源目录初始化失败: None", LogLevel::Error));
  EXPECT_FALSE(manager().IsInitialized());
  // The plain callback runs when the gate opens, but the load still needs its own routine to
  // finish, so more frames are allowed.
  ASSERT_TRUE(h.RunUntil([&] { return events.size() == 2; }, 1.0));
  // The load waits no longer; the catalogue itself still gets ready for it.
  EXPECT_THAT(events, ElementsAre("waited", "map"));
}

// Both cases end in an invalid handle and so take the polling path. They differ in whether
// locators turn up while it polls.
TEST_F(AddressableManagerTest, AnInvalidStartIsWaitedOutThenJudged) {
  struct Case {
    const char* name;
    AddressableManager::Initializer start;
    bool ready;
    std::vector<std::string> logged;
  };
  const Case cases[] = {
      {"throws",
       []() -> engine::AsyncOperationHandle<> { throw std::runtime_error("no settings"); },
       false,
       {"no settings",
        "Invalid Handle. 详情: Handle is invalid upon creation (System might be "
        "initializing or settings are missing)"}},
      {"catalogue gets ready meanwhile",
       [] {
         // Starts the real initialisation but hides its handle, so polling for locators is the one
         // way the manager can find the catalogue ready.
         engine::AssetCatalog::Current()->InitializeAsync();
         return engine::AsyncOperationHandle<>();
       },
       true,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own engine and therefore a manager with fresh flags; the catalogue has to
    // be installed again for it.
    engine::testing::Harness local;
    local.RegisterScene("Blank", 0, [](engine::Scene&) {});
    local.Launch();
    fixture.Install();
    AddressableManager& m = AddressableManager::Instance();
    m.catalogInitializer = c.start;
    bool called = false;
    m.EnsureInitialized([&] { called = true; });
    // The callback runs in both cases, so its arrival says that the wait is over, not that the
    // catalogue is ready.
    ASSERT_TRUE(local.RunUntil([&] { return called; }, 2.0));
    EXPECT_EQ(m.IsInitialized(), c.ready);
    EXPECT_TRUE(local.LogContains("初始化返回了无效的操作", LogLevel::Warning));
    for (const std::string& line : c.logged) EXPECT_TRUE(local.LogContains(line, LogLevel::Error));
    if (!c.ready) {
      // Not ready: the next request starts another initialisation.
      m.EnsureInitialized([] {});
      // The failed attempt left both flags false, so this call begins a new initialisation rather
      // than running its callback at once.
      EXPECT_TRUE(m.IsInitializing());
    }
  }
}

// What one request delivered. The success callbacks alone raise `calls`, so a load that fails
// keeps the wait from being met and the test reports it.
struct Received {
  std::vector<std::string> texts;
  std::string error;
  int calls = 0;
};

TEST_F(AddressableManagerTest, LoadsByKeyKeyListAndLabel) {
  Received one, many, label;
  manager().LoadAssetAsync<engine::TextAsset>(
      "Assets/Configs/StoryBook.json",
      [&](std::shared_ptr<const engine::TextAsset> a) {
        ++one.calls;
        one.texts.push_back(a->text);
      },
      [&](const std::string& e) { one.error = e; });
  // Makes a list callback that writes into the given record. It keeps a reference, so the record
  // has to outlive the request.
  auto collect = [](Received& into) {
    return [&into](std::vector<std::shared_ptr<const engine::TextAsset>> assets) {
      ++into.calls;
      for (const auto& a : assets) into.texts.push_back(a->text);
    };
  };
  // ConfigTable yields map and book, Books yields book and notes. The union keeps the first
  // occurrence of each: map, book, notes.
  manager().LoadAssetsAsync<engine::TextAsset>(
      {"ConfigTable", "Books"}, collect(many), [&](const std::string& e) { many.error = e; },
      engine::MergeMode::Union);
  manager().LoadAssetsByLabelAsync<engine::TextAsset>(
      "Books", collect(label), [&](const std::string& e) { label.error = e; });
  ASSERT_TRUE(h.RunUntil([&] { return one.calls && many.calls && label.calls; }, 1.0));
  EXPECT_THAT(one.texts, ElementsAre("book"));
  EXPECT_THAT(many.texts, ElementsAre("map", "book", "notes"));
  EXPECT_THAT(label.texts, ElementsAre("book", "notes"));
  // Joining the three error texts lets one check show that all of them stayed empty.
  EXPECT_EQ(one.error + many.error + label.error, "");
}

// Four ways to find nothing: an unknown key, a key of another asset type, an empty intersection
// and an unknown label. The success callbacks are null because none should be needed.
TEST_F(AddressableManagerTest, FailedLoadsNameWhatWasAsked) {
  std::vector<std::string> errors;
  auto onError = [&](const std::string& e) { errors.push_back(e); };
  manager().LoadAssetAsync<engine::TextAsset>("Assets/Configs/Nothing.json", nullptr, onError);
  // The key exists but holds a text asset, so asking for a texture fails.
  manager().LoadAssetAsync<engine::TextureAsset>("Assets/Configs/MapAll.json", nullptr, onError);
  // The first key does exist, but nothing can also match the unknown label, so the intersection is
  // empty.
  manager().LoadAssetsAsync<engine::TextAsset>({"Assets/Configs/MapAll.json", "NoSuchLabel"},
                                               nullptr, onError, engine::MergeMode::Intersection);
  // LoadAllAssetsAsync passes on to the label load, which is why its error below has the label
  // wording.
  manager().LoadAllAssetsAsync<engine::TextAsset>("NoSuchLabel", nullptr, onError);
  ASSERT_TRUE(h.RunUntil([&] { return errors.size() == 4; }, 1.0));
  // A single load reports just its prefix and the key; the list loads below also append the
  // catalogue's own error text.
  EXPECT_EQ(errors[0], "加载Addressable资源失败: Assets/Configs/Nothing.json");
  EXPECT_EQ(errors[1], "加载Addressable资源失败: Assets/Configs/MapAll.json");
  EXPECT_EQ(errors[2],
            "批量加载Addressable资源失败: No text asset found for \"Assets/Configs/MapAll.json\", "
            "\"NoSuchLabel\"");
  EXPECT_EQ(errors[3],
            "通过label批量加载Addressable资源失败: NoSuchLabel. No text asset found for "
            "\"NoSuchLabel\"");
}

TEST_F(AddressableManagerTest, PathLikeKeysAreRefusedBeforeTheCatalogueSeesThem) {
  // Covers a leading "..", an absolute path, backslashes, and a ".." in the middle of an otherwise
  // ordinary key.
  const char* keys[] = {"../configs/MapAll.json", "/etc/passwd", "Assets\\Configs\\MapAll.json",
                        "Assets/Configs/../../secret.json"};
  for (const char* key : keys) {
    SCOPED_TRACE(key);
    // Cleared for each key, so the log checks below cannot be met by the message of an earlier
    // one.
    engine::Log::Clear();
    std::vector<std::string> errors;
    auto onError = [&](const std::string& e) { errors.push_back(e); };
    manager().LoadAssetAsync<engine::TextAsset>(key, nullptr, onError);
    // ConfigTable alone would load; one refused entry is enough to refuse the whole list.
    manager().LoadAssetsAsync<engine::TextAsset>({"ConfigTable", key}, nullptr, onError,
                                                 engine::MergeMode::Union);
    manager().LoadAssetsByLabelAsync<engine::TextAsset>(key, nullptr, onError);
    // Even a refusal comes through the queue: keys are checked inside the load routines, which
    // start once the initialisation has ended.
    ASSERT_TRUE(h.RunUntil([&] { return errors.size() == 3; }, 1.0));
    EXPECT_EQ(errors[0], std::string("加载Addressable资源失败: ") + key);
    EXPECT_THAT(errors[1], HasSubstr("批量加载Addressable资源失败: refused key"));
    EXPECT_THAT(errors[2], HasSubstr("通过label批量加载Addressable资源失败: "));
    EXPECT_TRUE(h.LogContains("[AddressableManager] 拒绝不安全的资源key", LogLevel::Error));
    EXPECT_FALSE(h.LogContains("[AssetCatalog]", LogLevel::Error));  // never looked up
  }
}

}  // namespace
