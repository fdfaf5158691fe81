/*
 * Drives the quiz panel in a small scene with a real manager, canvas and event system, mostly
 * through simulated clicks on the option buttons. The fixture writes a one-question database,
 * launches the scene and steps it, so each test begins with a closed panel that already listens.
 * Tests then start quizzes by request id and check verdicts, texts, the panel's visibility and the
 * time scale as real time passes. The picture test skips the manager and hands its own questions
 * to the panel.
 */
#include "game/stories/quiz/QuizUIController.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "game/frame/testing/FixtureCatalog.h"
#include "game/frame/text/LanguageManager.h"
#include "tests/support/TestImages.h"

namespace ViveradovUdiri::UI {
namespace {

using engine::GameObject;

void BuildQuizScene(engine::Scene&) {
  // Created before the panel, whose Start subscribes only if the manager is there.
  GameObject::Create("Knowledge")->AddComponent<Core::KnowledgeManager>();
  GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
  auto* canvas = engine::ui::CreateCanvas("Canvas");
  // The controller sits on the canvas, not on the root it hides, so it can still be found while
  // the panel is closed.
  auto* panel = canvas->AddComponent<QuizUIController>();
  auto* root = engine::ui::CreateUIObject("QuizPanel", canvas);
  panel->panelRoot = root;
  panel->titleText = engine::ui::CreateUIObject("Title", root)->AddComponent<engine::ui::Text>();
  panel->questionText = engine::ui::CreateUIObject("Question", root)->AddComponent<engine::ui::Text>();
  panel->feedbackText = engine::ui::CreateUIObject("Feedback", root)->AddComponent<engine::ui::Text>();
  panel->questionImage = engine::ui::CreateUIObject("Picture", root)->AddComponent<engine::ui::Image>();
  panel->correctFeedbackObj = engine::ui::CreateUIObject("Right", root);
  panel->wrongFeedbackObj = engine::ui::CreateUIObject("Wrong", root);
  panel->optionsContainer = engine::ui::CreateUIObject("Options", root)->transform();
  // The template is a child of the canvas, not of Options, because ClearOptions destroys
  // everything under Options.
  auto* prefab = engine::ui::CreateUIObject("OptionTemplate", canvas);
  prefab->AddComponent<engine::ui::Image>();
  prefab->AddComponent<engine::ui::Button>();
  engine::ui::CreateUIObject("Label", prefab)->AddComponent<engine::ui::Text>();
  // Inactive, so the template is neither seen nor clicked; CreateOptionButton activates its
  // copies.
  prefab->SetActive(false);
  panel->optionButtonPrefab = prefab;
}

class QuizPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetContentDir(dir_.path());
    // Written before Launch, since the scene's manager loads it on creation.
    dir_.Write("Configs/knowledge_db.json", R"({"mDataMap": {
        "1": {"id": 1, "task_title": "T", "question_text": "2 + 2?", "tags": "math",
              "options": "A:3;B:4", "correct_answer": "B", "explanation": "2 + 2 = 4"}}})");
    h_.RegisterScene("Quiz", 0, BuildQuizScene);
    h_.Launch();
    // Lets Start run, which subscribes the panel and hides it.
    h_.Step(2);
  }
  void TearDown() override {
    engine::Resources::SetContentDir({});
    // The language is static and some tests change it, so it is put back for those that follow.
    game::frame::LanguageManager::chosenLanguage = "_en";
  }
  // The options sit apart so a tap finds each one.
  void SpreadOptions() {
    // The offset is added before use, so A lands at 0 and B at 200.
    float x = -200;
    for (const char* name : {"A", "B"})
      GameObject::Find(std::string("Canvas/QuizPanel/Options/Option_") + name)
          ->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({x += 200, 0});
    h_.Step();
  }
  // Closing only deactivates the panel; the check relies on Find passing over inactive objects.
  bool PanelOpen() { return GameObject::Find("Canvas/QuizPanel") != nullptr; }
  std::string Text(const char* path) {
    return GameObject::Find(path)->GetComponent<engine::ui::Text>()->text();
  }
  engine::testing::TempFolder dir_;
  engine::testing::Harness h_;
  // Declared after the harness because it is built from it.
  engine::testing::InputDriver input_{h_};
};

TEST_F(QuizPanelTest, AnswersCloseAfterRealTimeAndOnlyTheFirstCounts) {
  struct Case {
    const char* first;
    const char* second;
    bool right;
    double delay;
    const char* text;
    const char* language;
  };
  // Each language is tried with a right and a wrong first answer; the second click always names
  // the other option, so counting it would show up in the verdicts.
  for (const Case& c : {Case{"B", "A", true, 1.5, "回答正确! 2 + 2 = 4", "_ch"},
                        Case{"A", "B", false, 2.5, "回答错误! 2 + 2 = 4", "_ch"},
                        Case{"B", "A", true, 1.5, "Right! 2 + 2 = 4", "_en"},
                        Case{"A", "B", false, 2.5, "Not quite! 2 + 2 = 4", "_en"}}) {
    game::frame::LanguageManager::chosenLanguage = c.language;
    auto* mgr = Core::KnowledgeManager::Instance();
    std::vector<bool> verdicts;
    int id = Core::KnowledgeManager::NewRequestId();
    mgr->OnQuizResult.Add([&verdicts, id](bool ok, int req) { if (req == id) verdicts.push_back(ok); });
    // Starting from 0.5 proves both changes: to 0 on opening and to 1, not back to 0.5, on
    // closing.
    engine::Time::SetTimeScale(0.5);
    ASSERT_EQ(mgr->StartQuiz("math", id), id);
    h_.Step();
    ASSERT_TRUE(PanelOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(Text("Canvas/QuizPanel/Options/Option_B/Label"), "B. 4");
    EXPECT_EQ(GameObject::Find("Canvas/QuizPanel/Picture"), nullptr);  // no image named
    SpreadOptions();
    ASSERT_TRUE(input_.ClickButton(std::string("Canvas/QuizPanel/Options/Option_") + c.first));
    // The button still takes the click, but the panel ignores it, so one verdict is recorded.
    ASSERT_TRUE(input_.ClickButton(std::string("Canvas/QuizPanel/Options/Option_") + c.second));
    EXPECT_EQ(verdicts, std::vector<bool>{c.right});
    EXPECT_EQ(Text("Canvas/QuizPanel/Feedback"), c.text);
    EXPECT_NE(GameObject::Find(c.right ? "Canvas/QuizPanel/Right" : "Canvas/QuizPanel/Wrong"), nullptr);
    // Brackets the close: for a right answer the panel is still open at about 1.3 s and gone by
    // about 1.6 s; for a wrong one at about 2.3 s and 2.6 s.
    h_.RunFor(c.delay - 0.2);
    EXPECT_TRUE(PanelOpen());
    h_.RunFor(0.3);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The listener holds a reference to this round's vector, so it must go before the round ends.
    mgr->OnQuizResult.RemoveAll();
  }
}

// Both listeners hear every verdict and keep only the one with their own id, so a shared event
// still answers each requester separately.
TEST_F(QuizPanelTest, TwoRequestsAreAnsweredEachToItsOwnRequester) {
  auto* mgr = Core::KnowledgeManager::Instance();
  std::vector<std::pair<char, bool>> heard;
  int chest = Core::KnowledgeManager::NewRequestId(), gun = Core::KnowledgeManager::NewRequestId();
  mgr->OnQuizResult.Add([&, chest](bool ok, int req) { if (req == chest) heard.emplace_back('c', ok); });
  mgr->OnQuizResult.Add([&, gun](bool ok, int req) { if (req == gun) heard.emplace_back('g', ok); });
  ASSERT_EQ(mgr->StartQuiz("math", chest), chest);
  EXPECT_EQ(mgr->StartQuiz("math", gun), 0);  // refused while the chest's question is open
  h_.Step();
  SpreadOptions();
  ASSERT_TRUE(input_.ClickButton("Canvas/QuizPanel/Options/Option_B"));
  // Longer than the 1.5 s a right verdict shows, so the next start opens at once instead of
  // waiting in the queue.
  h_.RunFor(2);
  ASSERT_EQ(mgr->StartQuiz("math", gun), gun);
  h_.Step();
  SpreadOptions();
  ASSERT_TRUE(input_.ClickButton("Canvas/QuizPanel/Options/Option_A"));
  // A is wrong, so the second requester hears false, and neither hears the other's result.
  EXPECT_EQ(heard, (std::vector<std::pair<char, bool>>{{'c', true}, {'g', false}}));
}

TEST_F(QuizPanelTest, AStartDuringAVerdictWaitsForItsCloseAndTheNextStartIsTaken) {
  auto* mgr = Core::KnowledgeManager::Instance();
  std::vector<int> answered;
  mgr->OnQuizResult.Add([&answered](bool, int req) { answered.push_back(req); });
  int first = Core::KnowledgeManager::NewRequestId(), second = Core::KnowledgeManager::NewRequestId();
  ASSERT_EQ(mgr->StartQuiz("math", first), first);
  h_.Step();
  SpreadOptions();
  ASSERT_TRUE(input_.ClickButton("Canvas/QuizPanel/Options/Option_B"));
  h_.RunFor(0.5);  // the verdict shows
  // The manager accepts this because the answer already closed the first question; the panel,
  // still showing the verdict, queues it.
  ASSERT_EQ(mgr->StartQuiz("math", second), second);
  // 0.5 s plus 1.2 s is 1.7 s, past the 1.5 s close, so the queued question should now be on the
  // open panel.
  h_.RunFor(1.2);  // the first verdict's close has come and gone
  ASSERT_TRUE(PanelOpen());
  // Empty feedback shows that the verdict has given way to the new question.
  EXPECT_EQ(Text("Canvas/QuizPanel/Feedback"), "");
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // The second question built new buttons, so they have to be spread again.
  SpreadOptions();
  ASSERT_TRUE(input_.ClickButton("Canvas/QuizPanel/Options/Option_A"));
  EXPECT_EQ(answered, (std::vector<int>{first, second}));
  // Covers the 2.5 s a wrong verdict shows.
  h_.RunFor(3);
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_NE(mgr->StartQuiz("math"), 0);  // the lock cleared
  mgr->OnQuizResult.RemoveAll();
}

TEST_F(QuizPanelTest, TheQuestionsPictureComesByItsCatalogueKey) {
  game::frame::testing::FixtureCatalog catalog;
  // The catalogue key starts with "Assets/", while the questions below say "/StageResources/...";
  // the panel's key rule has to bridge the two.
  catalog.Add({{"key", "Assets/StageResources/Quiz/triangle.png"}, {"type", "texture"}},
              engine::testing::TestImages::Png(3, 2, engine::testing::TestImages::Checker(3, 2)))
      .Missing("Assets/StageResources/Quiz/lost.png")
      .Install();
  // Questions go straight into the panel, so none is open in the manager and request id 0 is
  // enough.
  auto* panel = GameObject::Find("Canvas")->GetComponent<QuizUIController>();
  auto ask = [&](std::string image) {
    auto q = std::make_shared<Model::KnowledgeQuestion>();
    q->ImagePath = std::move(image);
    q->Options = {{"A", "3"}};
    panel->ShowQuiz(q, 0);
  };
  auto picture = [] { return GameObject::Find("Canvas/QuizPanel/Picture"); };
  ask("/StageResources/Quiz/triangle.png");
  ASSERT_NE(picture(), nullptr);
  // The load is asynchronous: the element shows first and gets its sprite some frames later.
  ASSERT_TRUE(h_.RunUntil([&] { return picture()->GetComponent<engine::ui::Image>()->sprite() != nullptr; }, 2));
  // The width of 3 is that of the 3 by 2 test image, so the sprite spans the whole texture.
  EXPECT_EQ(picture()->GetComponent<engine::ui::Image>()->sprite()->rect.width, 3);

  struct Case { const char* image; const char* warning; };
  // The first has a key but no picture behind it and fails in the load; the second yields no key
  // and fails before any load.
  for (const Case& c : {Case{"/StageResources/Quiz/lost.png", "Assets/StageResources/Quiz/lost.png"},
                        Case{"../../etc/passwd.png", "no catalogue key: ../../etc/passwd.png"}}) {
    ask(c.image);
    // The element may still be showing while the load runs, but it must not carry the triangle
    // from the question before.
    if (auto* shown = picture()) EXPECT_EQ(shown->GetComponent<engine::ui::Image>()->sprite(), nullptr);
    h_.RunFor(0.5);
    EXPECT_EQ(picture(), nullptr) << c.image;
    EXPECT_TRUE(engine::Log::Contains("[QuizUIController] 题目图片无法显示: ")) << c.image;
    EXPECT_TRUE(engine::Log::Contains(c.warning)) << c.image;
  }

  // a picture that arrives after its question was replaced is not shown with the next one
  ask("/StageResources/Quiz/triangle.png");
  // Replaces the question before any step, and the new one names no picture.
  ask("");
  h_.RunFor(0.5);
  EXPECT_EQ(picture(), nullptr);
  // Find cannot reach the hidden element, so the sprite is read through the panel's own reference.
  EXPECT_EQ(panel->questionImage.Get()->sprite(), nullptr);
}

}  // namespace
}  // namespace ViveradovUdiri::UI
