// The preload cache: keys loaded once, completion exactly once whatever
// fails, type and liveness checks, release, the picture-book preload, and
// which table paths become catalogue keys.
#include "game/frame/configs/PreloadManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/configs/AudioRes.h"
#include "game/frame/configs/ImageRes.h"
#include "game/frame/configs/MapAll.h"
#include "game/frame/configs/StoryBook.h"
#include "game/frame/configs/StoryBookPage.h"
#include "game/frame/configs/WordAudio.h"
#include "game/frame/testing/FixtureCatalog.h"
#include "tests/support/TestImages.h"

using engine::LogLevel;
using game::frame::PreloadManager;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Counts log entries of every level that hold the fragment, not occurrences within an entry. The
// tests count loads and cache hits this way, since PreloadManager notes one line for each.
int LinesContaining(std::string_view fragment) {
  int n = 0;
  for (const auto& e : engine::Log::Recent())
    if (e.text.find(fragment) != std::string::npos) ++n;
  return n;
}

// A PNG that really decodes, so a texture load of it can succeed; the failure test swaps these
// bytes for plain text.
std::string Picture() {
  return engine::testing::TestImages::Png(2, 2, engine::testing::TestImages::Checker(2, 2));
}

// Launches the engine before the first call to preload(), because Instance() needs a running
// engine. The Add helpers only describe assets: a test adds what it needs, calls
// fixture.Install(), and only then preloads.
class PreloadManagerTest : public ::testing::Test {
 protected:
  PreloadManagerTest() {
    h.RegisterScene("Blank", 0, [](engine::Scene&) {});
    h.Launch();
    // Note() drops its text while this is off, so the checks that count loaded and cached lines
    // would find none. Failures are logged as errors either way.
    preload().enableLog = true;
  }

  PreloadManager& preload() { return PreloadManager::Instance(); }
  void AddPicture(const std::string& key) {
    fixture.Add({{"key", key}, {"type", "texture"}}, Picture());
  }
  void AddSound(const std::string& key) {
    fixture.Add({{"key", key}, {"type", "audioClip"}, {"length", 1.5}}, "RIFF");
  }

  // Declared before the fixture catalogue, so the harness is built first and destroyed last.
  engine::testing::Harness h;
  game::frame::testing::FixtureCatalog fixture;
};

TEST(PreloadManagerKeys, TablePathsBecomeCatalogueKeys) {
  // NormalizeAddressableKey is static, so nothing is launched here and no PreloadManager is asked
  // for.
  engine::testing::Harness h;
  struct Case {
    const char* path;
    const char* key;
    bool logged;
  };
  // An empty key comes in two kinds: a relative path with an unknown start is dropped quietly,
  // while "..", a backslash or a foreign absolute path is also logged. "Assets/../secret.json"
  // shows that a good prefix does not excuse the "..".
  const Case cases[] = {
      {"", "", false},
      {"Assets/StageResources/Books/1/p1.png", "Assets/StageResources/Books/1/p1.png", false},
      {"/StageResources/Books/1/p1.png", "Assets/StageResources/Books/1/p1.png", false},
      {"StageResources/Books/1/p1.png", "", false},  // no leading slash
      {"Textures/p1.png", "", false},
      {"/stageresources/p1.png", "", true},  // case-sensitive; another absolute path
      {"/etc/passwd", "", true},
      {"/StageResources/../../etc/passwd", "", true},
      {"Assets/../secret.json", "", true},
      {"Assets\\StageResources\\p1.png", "", true},
      {"..\\p1.png", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Without this, the line logged for "/stageresources/p1.png" would satisfy the check of each
    // later case that expects one.
    engine::Log::Clear();
    EXPECT_EQ(PreloadManager::NormalizeAddressableKey(c.path), c.key);
    EXPECT_EQ(engine::Log::Contains("[Preload] 拒绝不安全的资源路径", LogLevel::Error), c.logged);
  }
}

TEST_F(PreloadManagerTest, ManyKeysLoadOnceEachAndCompleteOnceWhateverFails) {
  fixture.Text("a", "A", {}).Text("b", "B", {}).Install();
  int completions = 0;
  // The five entries shrink to three distinct keys: a, b and missing. The shared counter starts at
  // 3, and the failed load lowers it just like the two good ones, so the callback runs when the
  // last of the three reports.
  preload().PreloadAsync<engine::TextAsset>(
      {"a", "", "a", "b", "missing"}, [&] { ++completions; }, nullptr);
  EXPECT_EQ(completions, 0);
  ASSERT_TRUE(h.RunUntil([&] { return completions > 0; }, 1.0));
  // RunUntil stops at the first completion; the extra steps give a wrong second one time to show
  // up.
  h.Step(3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(LinesContaining("[Preload] 加载完成 -> a"), 1);
  EXPECT_EQ(LinesContaining("[Preload] 加载完成 -> b"), 1);
  EXPECT_TRUE(h.LogContains("[Preload] 加载失败 -> missing. 加载Addressable资源失败: missing",
                            LogLevel::Error));
  EXPECT_EQ(preload().Get<engine::TextAsset>("a")->text, "A");
  EXPECT_EQ(preload().Get<engine::TextAsset>("missing"), nullptr);

  // All cached: done before the call returns, nothing loaded again.
  preload().PreloadAsync<engine::TextAsset>(
      {"b", "a"}, [&] { ++completions; }, nullptr);
  // Both keys are hits, so the counter goes from 2 to 0 within the loop and the callback runs
  // before PreloadAsync returns.
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(LinesContaining("[Preload] 缓存命中 -> "), 2);
  // Both keys are dropped as empty, which leaves nothing to count; that case has its own early
  // return that calls onComplete directly.
  preload().PreloadAsync<engine::TextAsset>(
      std::vector<std::string>{"", ""}, [&] { ++completions; }, nullptr);
  EXPECT_EQ(completions, 3);
  // A key held as another type is no picture: it is loaded as one (here it
  // is none, so the load fails and the text stays).
  preload().PreloadAsync<engine::TextureAsset>(
      {"a"}, [&] { ++completions; }, nullptr);
  EXPECT_EQ(completions, 3) << "counted as cached";
  ASSERT_TRUE(h.RunUntil([&] { return completions == 4; }, 1.0));
  EXPECT_TRUE(h.LogContains("[Preload] 加载失败 -> a.", LogLevel::Error));
  // The map has one slot per key, whatever the type. Only a successful load calls Store, which
  // would have replaced the text; a failed one leaves the slot alone.
  EXPECT_EQ(preload().Get<engine::TextAsset>("a")->text, "A");
}

TEST_F(PreloadManagerTest, OneKeyReportsItsOutcome) {
  fixture.Text("a", "A", {}).Install();
  std::vector<std::string> seen;
  auto onLoaded = [&](std::shared_ptr<const engine::TextAsset> t) { seen.push_back(t->text); };
  auto onError = [&](const std::string& e) { seen.push_back(e); };
  // The empty key is refused inside the call, so the message is there before any step is run.
  preload().PreloadAsync<engine::TextAsset>(std::string(), onLoaded, onError);
  EXPECT_THAT(seen, ElementsAre("key为空"));
  preload().PreloadAsync<engine::TextAsset>(std::string("a"), onLoaded, onError);
  preload().PreloadAsync<engine::TextAsset>(std::string("nope"), onLoaded, onError);
  ASSERT_TRUE(h.RunUntil([&] { return seen.size() == 3; }, 1.0));
  // The single-key form hands the loader's error straight to onError, so it lacks the "[Preload]"
  // prefix that the many-key form logs.
  EXPECT_THAT(seen, ElementsAre("key为空", "A", "加载Addressable资源失败: nope"));
  preload().PreloadAsync<engine::TextAsset>(std::string("a"), onLoaded, onError);
  EXPECT_EQ(seen.size(), 4u);  // cached: inside the call
}

TEST_F(PreloadManagerTest, GetChecksTypeAndLivenessAndReleaseHandsBack) {
  AddSound("Assets/Sounds/pop.wav");
  AddPicture("Assets/Pictures/star.png");
  fixture.Install();
  int completions = 0;
  preload().PreloadAsync<engine::AudioClipAsset>(
      {"Assets/Sounds/pop.wav"}, [&] { ++completions; }, nullptr);
  preload().PreloadAsync<engine::TextureAsset>(
      {"Assets/Pictures/star.png"}, [&] { ++completions; }, nullptr);
  ASSERT_TRUE(h.RunUntil([&] { return completions == 2; }, 1.0));

  std::shared_ptr<const engine::TextureAsset> picture;
  EXPECT_FALSE(preload().TryGet("Assets/Sounds/pop.wav", picture));  // a clip, not a texture
  // TryGet clears its output before it checks anything, so a miss cannot leave an earlier asset in
  // the variable.
  EXPECT_EQ(picture, nullptr);
  EXPECT_FALSE(preload().TryGet("", picture));
  EXPECT_TRUE(preload().TryGet("Assets/Pictures/star.png", picture));
  auto clip = preload().Get<engine::AudioClipAsset>("Assets/Sounds/pop.wav");
  ASSERT_TRUE(clip);
  EXPECT_DOUBLE_EQ(clip->clip.length, 1.5);

  auto* catalog = engine::AssetCatalog::Current();
  preload().Release("Assets/Pictures/star.png");
  // The local pointer keeps the object itself alive, so its address can still be asked about;
  // being loaded is the catalogue's own record and does not depend on who holds a pointer.
  EXPECT_FALSE(catalog->IsLoaded(picture.get()));
  EXPECT_EQ(preload().Get<engine::TextureAsset>("Assets/Pictures/star.png"), nullptr);
  EXPECT_TRUE(h.LogContains("[Preload] 释放 -> Assets/Pictures/star.png"));

  // Handed back by someone else: the entry reads as gone.
  game::frame::AddressableManager::Instance().Release(clip);
  EXPECT_EQ(preload().Get<engine::AudioClipAsset>("Assets/Sounds/pop.wav"), nullptr);

  preload().PreloadAsync<engine::AudioClipAsset>(
      {"Assets/Sounds/pop.wav"}, [&] { ++completions; }, nullptr);
  ASSERT_TRUE(h.RunUntil([&] { return completions == 3; }, 1.0));
  clip = preload().Get<engine::AudioClipAsset>("Assets/Sounds/pop.wav");
  ASSERT_TRUE(clip);  // a dead entry is loaded again, not counted as cached
  // Neither key has an entry, so the call must simply pass over both.
  preload().ReleaseMany({"", "unknown"});
  preload().ClearAll();
  EXPECT_FALSE(catalog->IsLoaded(clip.get()));
  EXPECT_TRUE(h.LogContains("[Preload] 清空所有缓存"));
}

class BookPreloadTest : public PreloadManagerTest {
 protected:
  BookPreloadTest() {
    // Book 1 covers the odd cases: page 2 repeats the cover and has a sound path that gives no
    // key, and page 3 has a path that is refused. Page 4 belongs to book 9 and its picture is
    // never added, so loading it by mistake would log a failure.
    fixture
        .Text("Assets/Configs/StoryBook.json", R"({"mDataMap": {
        "1": {"id": 1, "main_pic": "/StageResources/Books/1/cover.png"},
        "2": {"id": 2, "main_pic": ""}}})")
        .Text("Assets/Configs/StoryBookPage.json", R"({"mDataMap": {
        "1": {"id": 1, "book_id": 1, "img_path": "/StageResources/Books/1/p1.png",
              "audio_path": "/StageResources/Books/1/p1.wav"},
        "2": {"id": 2, "book_id": 1, "img_path": "/StageResources/Books/1/cover.png",
              "audio_path": "Textures/elsewhere.wav"},
        "3": {"id": 3, "book_id": 1, "img_path": "/StageResources/../secret.png"},
        "4": {"id": 4, "book_id": 9, "img_path": "/StageResources/Books/9/p1.png"}}})");
    AddPicture("Assets/StageResources/Books/1/cover.png");
    AddPicture("Assets/StageResources/Books/1/p1.png");
    AddSound("Assets/StageResources/Books/1/p1.wav");
  }
  // Runs one book preload until it completes; returns the completions seen.
  int PreloadBook(int bookId, std::vector<std::string>* errors = nullptr) {
    int completions = 0;
    preload().PreloadStoryBookByIdAsync(
        bookId, [&] { ++completions; },
        [&](const std::string& e) {
          if (errors) errors->push_back(e);
        });
    // A table error never brings a completion, so the wait also ends on the first collected error.
    // When no error list is passed, such a run ends at the time limit and returns 0.
    h.RunUntil([&] { return completions > 0 || (errors && !errors->empty()); }, 2.0);
    h.Step(5);
    return completions;
  }
};

TEST_F(BookPreloadTest, PreloadsEveryPictureAndNarrationOfTheBookOnce) {
  fixture.Install();
  EXPECT_EQ(PreloadBook(1), 1);
  EXPECT_TRUE(preload().Get<engine::TextureAsset>("Assets/StageResources/Books/1/cover.png"));
  EXPECT_TRUE(preload().Get<engine::TextureAsset>("Assets/StageResources/Books/1/p1.png"));
  EXPECT_TRUE(preload().Get<engine::AudioClipAsset>("Assets/StageResources/Books/1/p1.wav"));
  // The cover is named by the book row and again by page 2, yet it is loaded once.
  EXPECT_EQ(LinesContaining("[Preload] 加载完成 -> Assets/StageResources/Books/1/cover.png"), 1);
  EXPECT_EQ(LinesContaining("[Preload] 加载失败"), 0);  // other books and folders left out
  EXPECT_TRUE(h.LogContains("[Preload] 拒绝不安全的资源路径: \"/StageResources/../secret.png\"",
                            LogLevel::Error));

  // Everything cached: exactly once, inside the call.
  int completions = 0;
  preload().PreloadStoryBookByIdAsync(
      1, [&] { ++completions; }, nullptr);
  EXPECT_EQ(completions, 1);
  h.Step(5);
  EXPECT_EQ(completions, 1);

  // A book without files, or without rows, completes once the tables are there.
  preload().PreloadStoryBookByIdAsync(
      2, [&] { ++completions; }, nullptr);
  preload().PreloadStoryBookByIdAsync(
      77, [&] { ++completions; }, nullptr);
  // The tables are already loaded, so both calls finish at once: 1 from before, plus one each for
  // books 2 and 77.
  EXPECT_EQ(completions, 3);
}

TEST_F(BookPreloadTest, AFileThatFailsIsLeftOutAndATableThatFailsIsReported) {
  fixture.Install();
  // Only this picture is spoiled. Its failure counts as done, so the book still completes once.
  fixture.Rewrite("Assets/StageResources/Books/1/p1.png", "not a picture");
  EXPECT_EQ(PreloadBook(1), 1);
  EXPECT_TRUE(
      h.LogContains("[Preload] 加载失败 -> Assets/StageResources/Books/1/p1.png", LogLevel::Error));
  EXPECT_EQ(preload().Get<engine::TextureAsset>("Assets/StageResources/Books/1/p1.png"), nullptr);

  // The first preload left its tables loaded; they are dropped so that the next one reads the
  // broken page table.
  game::frame::ConfigManager::Instance().ReleaseAll();
  fixture.Rewrite("Assets/Configs/StoryBookPage.json", "{broken");
  std::vector<std::string> errors;
  EXPECT_EQ(PreloadBook(1, &errors), 0);
  // Stops the test here if the list is empty, before errors[0] is read.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("配置反序列化失败: StoryBookPage, 错误: "));
}

// Every picture and sound the built-in tables name is in the built-in catalogue.
TEST_F(PreloadManagerTest, TheBuiltInResourcesAreAllThere) {
  engine::AssetCatalog::Current()->SetCatalogFile({});
  auto& config = game::frame::ConfigManager::Instance();
  int completions = 0;
  config.PreloadAllConfigsAsync([&] { ++completions; });
  ASSERT_TRUE(h.RunUntil([&] { return completions == 1; }, 2.0));

  std::vector<std::string> pictures, sounds;
  auto add = [](std::vector<std::string>& into, const std::string& path) {
    // A row may name no file, so empty paths are skipped. A path that is refused stays in the list
    // as an empty key for the counts below to find.
    if (!path.empty()) into.push_back(PreloadManager::NormalizeAddressableKey(path));
  };
  for (const auto& world : config.GetAllObjects<Configs::MapAll>())
    add(pictures, world.level_pic_path);
  for (const auto& image : config.GetAllObjects<Configs::ImageRes>()) add(pictures, image.path);
  for (const auto& sound : config.GetAllObjects<Configs::AudioRes>()) add(sounds, sound.path);
  for (const auto& word : config.GetAllObjects<Configs::WordAudio>()) add(sounds, word.path);
  // PreloadAsync silently skips empty keys, so a bad table path would go unnoticed without this
  // check.
  EXPECT_EQ(std::count(pictures.begin(), pictures.end(), ""), 0);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), ""), 0);
  preload().PreloadAsync<engine::TextureAsset>(
      pictures, [&] { ++completions; }, nullptr);
  preload().PreloadAsync<engine::AudioClipAsset>(
      sounds, [&] { ++completions; }, nullptr);
  int book = 0;
  preload().PreloadStoryBookByIdAsync(
      1, [&] { ++book; }, nullptr);
  ASSERT_TRUE(h.RunUntil([&] { return completions == 3 && book == 1; }, 2.0));
  // Failed loads count as done too, so reaching the completions proves little; the absence of
  // failure lines shows that the files are there.
  EXPECT_EQ(LinesContaining("[Preload] 加载失败"), 0);
  EXPECT_TRUE(preload().Get<engine::TextureAsset>("Assets/StageResources/Books/1/p3.png"));
  EXPECT_TRUE(preload().Get<engine::AudioClipAsset>("Assets/StageResources/Books/1/p3.wav"));
}

}  // namespace
