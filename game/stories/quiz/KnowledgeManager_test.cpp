/*
 * Feeds small question files from a temporary content folder to the loader and the manager, and
 * checks rows, tag draws, verdicts, language changes and scene changes. Each test writes its file
 * first and only then loads it or makes the manager, because the manager is queried straight after
 * it is added, without a step in between. Diagnostics are checked through the engine log. The last
 * test reads the shipped database instead of a written one.
 */
#include "game/stories/quiz/KnowledgeManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/frame/configs/AddressableManager.h"
#include "game/frame/configs/PreloadManager.h"
#include "game/frame/text/LanguageManager.h"

namespace ViveradovUdiri::Core {
namespace {

// Members are destroyed in reverse order, so the harness goes before the folder whose files it may
// have read.
class KnowledgeTest : public ::testing::Test {
 protected:
  // The folder is set before Launch, so content read from then on comes from it.
  void SetUp() override { engine::Resources::SetContentDir(dir_.path()); h_.Launch(); }
  // The content folder is static state; left set, it would point the next test at a deleted
  // folder.
  void TearDown() override { engine::Resources::SetContentDir({}); }
  KnowledgeManager* MakeManager() {
    return engine::GameObject::Create("Knowledge")->AddComponent<KnowledgeManager>();
  }
  engine::testing::TempFolder dir_;
  engine::testing::Harness h_;
};

// Row keys run z, a, n, m, so a loader that sorted them would put id 2 before id 7 and fail.
TEST_F(KnowledgeTest, RowsFollowTheFileRules) {
  dir_.Write("Configs/knowledge_db.json", R"({"mDataMap": {
      "z": {"id": 7, "tags": "math; logic", "options": "A:3;B:4;C: 5:00", "correct_answer": "b"},
      "a": {"id": 2, "tags": "math;;math", "options": "A:1;B;:7;C:"},
      "n": null,
      "m": {"id": 3, "options": "A:1;A:2", "question_type": 9}}})");
  auto qs = KnowledgeConfigLoader::LoadQuestions("Configs/knowledge_db");
  ASSERT_EQ(qs.size(), 3u);  // file order, null row skipped
  EXPECT_EQ(qs[0]->Id, 7);
  // Tags are split at semicolons but not trimmed: "math; logic" gives "math" and " logic", leading
  // space included.
  EXPECT_EQ(qs[0]->Tags, (std::vector<std::string>{"math", " logic"}));
  using Opts = std::vector<std::pair<std::string, std::string>>;
  // An option splits at its first colon and its text loses the leading space: "C: 5:00" becomes
  // key C with text "5:00".
  EXPECT_EQ(qs[0]->Options, (Opts{{"A", "3"}, {"B", "4"}, {"C", "5:00"}}));
  // Empty pieces drop out but repeats stay, so "math;;math" gives the tag twice.
  EXPECT_EQ(qs[1]->Tags, (std::vector<std::string>{"math", "math"}));
  // "B" has no colon and ":7" has no key, so both drop out; "C:" has a key and stays with empty
  // text.
  EXPECT_EQ(qs[1]->Options, (Opts{{"A", "1"}, {"C", ""}}));
  // For a repeated key the later text wins: "A:1;A:2" leaves one option, A with 2.
  EXPECT_EQ(qs[2]->Options, (Opts{{"A", "2"}}));
  // The enum has a fixed 32-bit underlying type, so it can hold 9 although no enumerator has that
  // value.
  EXPECT_EQ(int(qs[2]->Type), 9);
  EXPECT_TRUE(qs[2]->Tags.empty());
  EXPECT_TRUE(engine::Log::Contains("[KnowledgeConfigLoader] 加载完成，共 3 道题目。"));
}

// 3000000000 is above the 32-bit maximum of 2147483647 and 1e300 far beyond it; such a field
// becomes 0 but its row stays. A whole number written as 2.0 is accepted as 2.
TEST_F(KnowledgeTest, NumbersNoIntHoldsReadAsZeroLogged) {
  dir_.Write("Configs/big.json", R"({"mDataMap": {
      "1": {"id": 1e300, "question_type": -1e300, "options": "A:1"},
      "2": {"id": 3000000000, "question_type": 2.0}}})");
  auto qs = KnowledgeConfigLoader::LoadQuestions("Configs/big");
  ASSERT_EQ(qs.size(), 2u);
  EXPECT_EQ(qs[0]->Id, 0);
  EXPECT_EQ(int(qs[0]->Type), 0);
  EXPECT_EQ(qs[1]->Id, 0);
  EXPECT_EQ(qs[1]->Type, Model::QuestionType::TrueFalse);
  EXPECT_TRUE(engine::Log::Contains("[KnowledgeConfigLoader] \"id\" = 3000000000 is out of range",
                                    engine::LogLevel::Error));
}

TEST_F(KnowledgeTest, BrokenFilesGiveWhatWasReadBeforeTheFault) {
  // No "mDataMap" means no rows and no error. A wrongly typed id in row b keeps row a and loses b
  // and c, so 1. Text cut off after row a gives 0, because it never parses as a whole.
  struct Case { const char* text; std::size_t count; const char* log; } cases[] = {
      {R"({"rows": {}})", 0, "加载完成，共 0 道题目。"},
      {R"({"mDataMap": {"a": {"id": 1}, "b": {"id": "x"}, "c": {"id": 3}}})", 1, "解析 JSON 失败: "},
      {R"({"mDataMap": {"a": {"id": 1}, )", 0, "解析 JSON 失败: "},
  };
  for (const auto& c : cases) {
    dir_.Write("Configs/k.json", c.text);
    // The same path is rewritten for each case, so the counts hold only if every load reads the
    // file afresh.
    EXPECT_EQ(KnowledgeConfigLoader::LoadQuestions("Configs/k").size(), c.count) << c.text;
    EXPECT_TRUE(engine::Log::Contains(c.log)) << c.text;
  }
  EXPECT_TRUE(KnowledgeConfigLoader::LoadQuestions("Configs/none").empty());
  EXPECT_TRUE(engine::Log::Contains("[KnowledgeConfigLoader] 无法加载配置文件: Configs/none",
                                    engine::LogLevel::Error));
}

TEST_F(KnowledgeTest, DrawsFromTheTagOrFallsBackToAll) {
  dir_.Write("Configs/knowledge_db.json", R"({"mDataMap": {
      "1": {"id": 1, "tags": "math;;math", "options": "A:1"},
      "2": {"id": 2, "tags": "general; logic", "options": "A:1"}}})");
  auto* mgr = MakeManager();
  // The three tags are "math", "general" and " logic"; the repeated "math" adds no further entry
  // to the map.
  EXPECT_EQ(mgr->questionsByTag().size(), 3u);
  EXPECT_TRUE(engine::Log::Contains("[KnowledgeManager] 初始化完成。Tag索引数: 3"));
  std::set<int> fromLogic, fromMath;
  for (int i = 0; i < 200; ++i) {
    fromLogic.insert(mgr->GetRandomQuestion("logic")->Id);  // " logic" is the tag
    fromMath.insert(mgr->GetRandomQuestion("math")->Id);
  }
  // No tag equals "logic" without the space, so the draw falls back to all questions and both ids
  // turn up over 200 draws.
  EXPECT_EQ(fromLogic, (std::set<int>{1, 2}));
  EXPECT_EQ(fromMath, (std::set<int>{1}));
  // A question that repeats a tag is indexed once per repeat, so both entries here are question 1.
  EXPECT_EQ(mgr->questionsByTag().at("math").size(), 2u);
}

TEST_F(KnowledgeTest, VerdictsNameTheirRequestAndOpenQuestionsAreNotReplaced) {
  dir_.Write("Configs/knowledge_db.json", R"({"mDataMap": {
      "1": {"id": 1, "tags": "math", "options": "A:1;B:2", "correct_answer": "B"},
      "2": {"id": 2, "tags": "empty"}}})");
  auto* mgr = MakeManager();
  std::vector<std::pair<int, bool>> verdicts;
  QuestionPtr shown;
  int shownRequest = 0;
  // This listener plays the panel's part: it keeps the question and request id that CheckAnswer
  // needs later.
  mgr->OnQuizStart.Add([&](QuestionPtr q, int req) { shown = q; shownRequest = req; });
  mgr->OnQuizResult.Add([&](bool ok, int req) { verdicts.emplace_back(req, ok); });

  // Without a request id of its own, the caller gets a fresh nonzero one back.
  int first = mgr->StartQuiz("math");
  ASSERT_NE(first, 0);
  EXPECT_EQ(shownRequest, first);
  EXPECT_EQ(mgr->StartQuiz("math"), 0);  // refused while the first is open
  EXPECT_EQ(shownRequest, first);
  EXPECT_TRUE(mgr->CheckAnswer(shown, "b", first));  // case-insensitive
  // The answer above closed the first question, so this start is accepted under a new id.
  int second = mgr->StartQuiz("math");
  ASSERT_NE(second, first);
  EXPECT_FALSE(mgr->CheckAnswer(shown, " B", second));  // the answer key is not trimmed
  EXPECT_EQ(verdicts, (std::vector<std::pair<int, bool>>{{first, true}, {second, false}}));

  verdicts.clear();
  // The verdict arrives inside StartQuiz, before its return value is known. A requester that
  // filters by id should therefore take one from NewRequestId first and pass it in.
  int noOptions = mgr->StartQuiz("empty");  // not shown, answered at once
  EXPECT_EQ(verdicts, (std::vector<std::pair<int, bool>>{{noOptions, false}}));
  EXPECT_EQ(mgr->openRequest(), 0);
  // A null question returns false and raises no verdict, so the count below stays at 1.
  EXPECT_FALSE(mgr->CheckAnswer(nullptr, "A"));
  EXPECT_EQ(verdicts.size(), 1u);
}

// A language without a question file of its own asks another file's
// questions and says so once, however often the language comes back.
TEST_F(KnowledgeTest, ALanguageWithoutItsFileIsWarnedAboutOnce) {
  using game::frame::LanguageManager;
  const std::string kept = LanguageManager::chosenLanguage;
  dir_.Write("Configs/knowledge_db.json", R"({"mDataMap": {
      "1": {"id": 1, "tags": "math", "question_text": "一加一", "options": "A:1;B:2"}}})");
  LanguageManager::chosenLanguage = "_ch";
  // Cleared before the manager exists, so the count covers its first load too.
  engine::Log::Clear();
  auto* mgr = MakeManager();
  auto warnings = [] {
    int n = 0;
    for (const auto& e : engine::Log::Recent())
      n += e.level == engine::LogLevel::Warning &&
           e.text.find("[KnowledgeManager] no question file") != std::string::npos;
    return n;
  };
  // The first "_en" warns, its second visit does not, and "_de" is a new language, so the running
  // count goes 0, 1, 1, 1, 2.
  struct Case { const char* language; const char* text; int warned; } cases[] = {
      {"_ch", "一加一", 0}, {"_en", "一加一", 1}, {"_ch", "一加一", 1}, {"_en", "一加一", 1},
      {"_de", "一加一", 2},
  };
  for (const Case& c : cases) {
    // The language is set before the event goes out, since the reload it triggers picks the file
    // by this value.
    LanguageManager::chosenLanguage = c.language;
    LanguageManager::LanguageChanged.Invoke();
    EXPECT_EQ(mgr->FindQuestion(1)->Text, c.text) << c.language;
    EXPECT_EQ(warnings(), c.warned) << c.language;
  }
  EXPECT_EQ(mgr->FindQuestion(2), nullptr);
  LanguageManager::chosenLanguage = kept;
}

// Scenes have to be registered before Launch, which the fixture already calls in SetUp, so this
// test builds its own harness.
TEST(KnowledgeManagerScenes, ASceneChangeClosesTheOpenQuestion) {
  engine::testing::TempFolder dir;
  engine::Resources::SetContentDir(dir.path());
  dir.Write("Configs/knowledge_db.json", R"({"mDataMap": {
      "1": {"id": 1, "tags": "math", "options": "A:1;B:2", "correct_answer": "B"}}})");
  engine::testing::Harness h;
  h.RegisterScene("First", 0, [](engine::Scene&) {});
  h.RegisterScene("Next", 1, [](engine::Scene&) {});
  h.Launch();
  auto* obj = engine::GameObject::Create("Knowledge");
  // The manager must outlive the scene change, or the pointer used after it would dangle.
  engine::DontDestroyOnLoad(obj);
  auto* mgr = obj->AddComponent<KnowledgeManager>();
  mgr->OnQuizStart.Add([](QuestionPtr, int) {});
  ASSERT_NE(mgr->StartQuiz("math"), 0);
  EXPECT_EQ(mgr->StartQuiz("math"), 0);  // refused while it is open
  h.LoadScene("Next");
  h.Step();
  // Nobody answered the question, so only the scene change can have released it; otherwise each
  // later start would be refused.
  EXPECT_NE(mgr->StartQuiz("math"), 0);
  engine::Resources::SetContentDir({});
}

TEST_F(KnowledgeTest, TheShippedDatabaseHasBothTagsAndItsPictures) {
  engine::Resources::SetContentDir({});
  auto qs = KnowledgeConfigLoader::LoadQuestions("Configs/knowledge_db");
  EXPECT_GE(qs.size(), 30u);
  std::map<std::string, int> byTag;
  for (const auto& q : qs) {
    for (const auto& t : q->Tags) ++byTag[t];
    EXPECT_FALSE(q->Options.empty()) << q->Id;
    bool hasAnswer = false;
    // The comparison is exact, stricter than CheckAnswer, which ignores case.
    for (const auto& [k, t] : q->Options) hasAnswer |= k == q->CorrectAnswerKey;
    EXPECT_TRUE(hasAnswer) << q->Id;
  }
  EXPECT_GE(byTag["math"], 10);
  EXPECT_GE(byTag["general"], 10);

  // every picture a question names is a texture of the shipped catalogue
  int asked = 0, loaded = 0, failed = 0;
  for (const auto& q : qs) {
    if (q->ImagePath.empty()) continue;
    // The same key rule as the panel uses, so a picture that passes here is looked up under the
    // same key in the game.
    std::string key = game::frame::PreloadManager::NormalizeAddressableKey(q->ImagePath);
    ASSERT_FALSE(key.empty()) << q->Id;
    ++asked;
    game::frame::AddressableManager::Instance().LoadAssetAsync<engine::TextureAsset>(
        key, [&loaded](auto tex) { loaded += tex != nullptr; },
        [&failed](const std::string& e) { ++failed; ADD_FAILURE() << e; });
  }
  // Keeps the picture check from passing with nothing to load.
  EXPECT_GE(asked, 3);
  // A load ends in either callback, so both are counted; a failed load then ends the wait instead
  // of using up the time limit.
  ASSERT_TRUE(h_.RunUntil([&] { return loaded + failed == asked; }, 5));
  EXPECT_EQ(loaded, asked);
}

}  // namespace
}  // namespace ViveradovUdiri::Core
