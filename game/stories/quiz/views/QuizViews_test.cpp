// The quiz scenes' smaller pieces: the arithmetic category's generator, the
// question-bomb views and button bindings, the boss's thrown weapon, the
// real-time intro and the button wired to the template's scene loader.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIObject.h"
#include "game/stories/quiz/views/CategoryMath.h"
#include "game/stories/quiz/views/KidBossViews.h"
#include "game/stories/quiz/views/PMRAnimateUI.h"
#include "game/stories/quiz/views/PMRButtonAutoWire.h"
#include "game/stories/quiz/views/QuestionBombViews.h"

namespace game::stories::quiz {
namespace {

using engine::GameObject;
using Pomerix::CategoryMath;

// Starts an engine with two empty scenes and runs one frame, so that objects can be created. The
// harness lives as long as this struct, so each test keeps it as a local until the end.
struct Scene {
  Scene() {
    h.RegisterScene("Quiz", 0, [](engine::Scene&) {});
    h.RegisterScene("Next", 1, [](engine::Scene&) {});
    h.Launch();
    h.Step();
  }
  engine::testing::Harness h{{.frameDelta = 0.02, .fixedDelta = 0.02}};
};

// Checks the question number at which each sign becomes available. There is one level, so the
// array length equals the number of the last question: with 9 questions the last has i = 8 and
// only + is allowed, with 10 it has i = 9 and - joins.
TEST(CategoryMath, SignsComeInByQuestionNumberOverTheWholeArray) {
  Scene s;
  auto* math = GameObject::Create("Math")->AddComponent<CategoryMath>();
  math->totalLevels = 1;
  // The last question built leaves its allowed signs behind.
  for (auto [count, signs] : {std::pair{9, "+"}, {10, "+-"}, {19, "+-"}, {20, "+-×"}, {30, "+-×÷"}}) {
    math->questionsPerLevel = count;
    math->CreateQuestions();
    EXPECT_EQ(math->possibleOperations, signs) << "question " << count;
    EXPECT_EQ(math->questions.size(), std::size_t(count));
  }
}

// 1 / 8 and 3 / 8 are exact ties in hundredths, 12.5 and 37.5, and go to the even neighbours 12
// and 38. The other cases show that whole results print without a decimal point.
TEST(CategoryMath, ResultsRoundQuotientsToTwoDecimalsHalvesToEven) {
  struct Case { float a; const char* sign; float b; const char* text; };
  for (Case c : {Case{7, "÷", 3, "2.33"}, {1, "÷", 8, "0.12"}, {3, "÷", 8, "0.38"},
                 {3, "-", 8, "-5"}, {7, "×", 3, "21"}, {4, "+", 5, "9"}})
    EXPECT_EQ(CategoryMath::NumberText(CategoryMath::Compute(c.a, c.sign, c.b)), c.text)
        << c.a << c.sign << c.b;
}

// Reads every generated question back from its text and recomputes it, so the wording, the answers
// and the level growth are checked against each other.
TEST(CategoryMath, DefaultsMakeAHundredQuestionsGrowingByLevelWithTheRightAnswerFirst) {
  Scene s;
  // A fixed seed makes the same questions come up on each run.
  engine::Random::InitState(7);
  auto* math = GameObject::Create("Math")->AddComponent<CategoryMath>();
  math->CreateQuestions();
  ASSERT_EQ(math->questions.size(), 100u);
  EXPECT_EQ(math->index, 100);
  for (int i = 0; i < 100; ++i) {
    const Pomerix::Question& q = math->questions[std::size_t(i)];
    // Level 0 has a bound of 9 and level 9 a bound of 99.
    int level = i / 10, bound = 9 + 10 * level;
    EXPECT_EQ(q.bonus, 100.0f * (level + 1));
    EXPECT_EQ(q.time, 5.0f + 2 * level);
    // "a sign b" with both operands 1 .. bound - 1
    auto first = q.question.find(' '), last = q.question.rfind(' ');
    // The operands are whole numbers printed without spaces, so the text before the first space
    // and after the last one parses as an integer.
    int a = std::stoi(q.question.substr(0, first)), b = std::stoi(q.question.substr(last + 1));
    std::string sign = q.question.substr(first + 1, last - first - 1);
    EXPECT_TRUE(a >= 1 && a < bound && b >= 1 && b < bound) << q.question;
    // Subtraction starts with the tenth question, so the first nine can only add.
    if (i < 9) EXPECT_EQ(sign, "+") << i;
    float result = CategoryMath::Compute(float(a), sign, float(b));
    ASSERT_EQ(q.answers.size(), 4u);
    std::set<std::string> distinct;
    for (int k = 0; k < 4; ++k) {
      const Pomerix::Answer& ans = q.answers[std::size_t(k)];
      EXPECT_EQ(ans.isCorrect, k == 0);
      distinct.insert(ans.answer);
      if (k == 0) {
        EXPECT_EQ(ans.answer, CategoryMath::NumberText(result));
        continue;
      }
      float k2 = float(k * k);
      // The direction of each wrong answer is random, so either side is accepted.
      EXPECT_TRUE(ans.answer == CategoryMath::NumberText(result + k2) ||
                  ans.answer == CategoryMath::NumberText(result - k2))
          << q.question << " answer " << k << " " << ans.answer;
    }
    // The set drops duplicates, so a size of 4 means no wrong answer equals the right one or
    // another wrong one.
    EXPECT_EQ(distinct.size(), 4u) << q.question;
  }
}

// Covers both paths of OnValidate: first with createQuestions off, then with it on.
TEST(CategoryMath, EditedSettingsClampTheThresholdsAndMayGenerateAtOnce) {
  Scene s;
  auto* math = GameObject::Create("Math")->AddComponent<CategoryMath>();
  math->useAdditionAtLevel = 0;
  math->useDivisionAtLevel = 500;
  math->OnValidate();
  EXPECT_EQ(math->useAdditionAtLevel, 1);
  // The upper limit is the question count, 10 levels of 10.
  EXPECT_EQ(math->useDivisionAtLevel, 100);
  EXPECT_TRUE(math->quizChanged);
  // Without createQuestions the edit is only noted in quizChanged, and nothing is built yet.
  EXPECT_TRUE(math->questions.empty());
  math->createQuestions = true;
  math->OnValidate();
  EXPECT_EQ(math->questions.size(), 100u);
  // The request is cleared once served, so the next edit does not generate again.
  EXPECT_FALSE(math->createQuestions);
  EXPECT_FALSE(math->quizChanged);
}

// Runs the sample display with some parts left out on purpose, then checks what rebinding a button
// removes and what it keeps.
TEST(QuestionBomb, TheManagerShowsSampleValuesAndButtonsKeepTheScenesBindings) {
  Scene s;
  auto* ui = engine::ui::CreateCanvas("HUD");
  auto label = [&](const char* name) {
    return engine::ui::CreateUIObject(name, ui)->AddComponent<engine::ui::Text>();
  };
  auto* bar = ui->AddComponent<QuestionBombTopBar>();
  bar->scoreText = label("Score");
  bar->progressBar = engine::ui::CreateUIObject("Progress", ui)->AddComponent<engine::ui::Slider>();
  auto* lives = ui->AddComponent<QuestionBombLives>();
  lives->livesText = label("Lives");
  auto* timer = ui->AddComponent<QuestionBombTimer>();  // its label is missing
  auto* question = ui->AddComponent<QuestionBombQuestion>();
  question->questionText = label("Question");
  auto* input = ui->AddComponent<QuestionBombInput>();
  input->correctButton = engine::ui::CreateUIObject("Right", ui)->AddComponent<engine::ui::Button>();
  auto* manager = ui->AddComponent<QuestionBombGameManager>();
  manager->topBar = bar;
  manager->livesDisplay = lives;
  manager->timerDisplay = timer;
  manager->questionDisplay = question;
  // The manager's Start runs in this frame, after all its references have been set.
  s.h.Step();
  EXPECT_EQ(bar->scoreText->text(), "分数: 295");
  EXPECT_FLOAT_EQ(bar->progressBar->value(), 0.3f);
  EXPECT_EQ(lives->livesText->text(), "x1");
  EXPECT_EQ(question->questionText->text(), "19-9=10");

  int first = 0, second = 0;
  auto* right = input->correctButton.Get();
  // This stands for a binding made in the scene, which RemoveAllListeners must leave alone.
  right->onClick.AddPersistentListener(manager, "Start");
  input->SetupButtons([&] { ++first; }, [] {});
  // The second setup replaces the first, so a click raises second and leaves first at 0.
  input->SetupButtons([&] { ++second; }, [] {});  // no wrong button: skipped
  right->onClick.Invoke();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(right->onClick.persistentListenerCount(), 1u);
}

// The three cases are a target closer than one step, one still ahead after 5 * 0.2 = 1 unit, and
// one 2 units away that takes ten steps, with one frame to spare.
TEST(KidBossWeapon, FliesAtItsSpeedAndStopsOnArrival) {
  Scene s;
  struct Case { engine::Vector3 target; int frames; bool flying; engine::Vector3 at; };
  // 10 units a second at 0.02 s a frame: 0.2 a frame.
  for (Case c : {Case{{0.05f, 0, 0}, 1, false, {0.05f, 0, 0}}, {{2, 0, 0}, 5, true, {1, 0, 0}},
                 {{2, 0, 0}, 11, false, {2, 0, 0}}}) {
    auto* weapon = GameObject::Create("Weapon")->AddComponent<KidBossWeapon>();
    s.h.Step();
    weapon->Launch(c.target);
    s.h.Step(c.frames);
    EXPECT_EQ(weapon->isFlying, c.flying) << c.target.x << " after " << c.frames;
    EXPECT_NEAR(weapon->transform()->position().x, c.at.x, 1e-4f);
    engine::Destroy(weapon->gameObject());
  }
}

// Time scale 0 stops game time, so the intro can only finish if it follows the real clock.
TEST(PMRAnimateUI, TheIntroFinishesOnRealTimeWhileTheGameStands) {
  Scene s;
  engine::Time::SetTimeScale(0);
  auto* obj = GameObject::Create("Intro");
  // The object stays inactive while it is put together. If it were enabled before introAnimation
  // was set, PlayAnimation would return early and nothing would start.
  obj->SetActive(false);
  auto* anim = obj->AddComponent<engine::Animation>();
  auto clip = std::make_shared<engine::AnimationClip>("Intro", 0.5);
  anim->clip = clip;
  anim->AddClip(clip);
  auto* intro = obj->AddComponent<Pomerix::PMRAnimateUI>();
  intro->introAnimation = clip;
  obj->SetActive(true);
  EXPECT_TRUE(intro->isAnimating);
  // Twenty frames of 0.02 s make 0.4 s, short of the 0.5 s clip; ten more bring it to 0.6 s, past
  // the end.
  s.h.Step(20);
  EXPECT_TRUE(intro->isAnimating);
  s.h.Step(10);
  EXPECT_FALSE(intro->isAnimating);
  // The time stops at the first frame at or past 0.5 s, so it may exceed the length by about one
  // frame of 0.02 s.
  EXPECT_NEAR(intro->animationTime, 0.5f, 0.03f);
  // The scale is set through a static call, so it is put back to normal before the test ends.
  engine::Time::SetTimeScale(1);
}

TEST(PMRButtonAutoWire, AClickLoadsTheTemplatesSceneAndAMissingPartIsWarned) {
  Scene s;
  auto* button = engine::ui::CreateUIObject("Play");
  auto* click = button->AddComponent<engine::ui::Button>();
  button->AddComponent<Pomerix::PMRLoadLevel>()->levelName = "Next";
  // Added last, because its Awake looks for the button and the loader that are already on the
  // object.
  auto* wire = button->AddComponent<Pomerix::PMRButtonAutoWire>();
  EXPECT_TRUE(wire->isWired);
  click->onClick.Invoke();
  s.h.Step(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Next");

  // Emptying the log first makes sure that the warning found below comes from the object without a
  // loader.
  engine::Log::Clear();
  auto* lonely = engine::ui::CreateUIObject("Lonely");
  lonely->AddComponent<engine::ui::Button>();
  EXPECT_FALSE(lonely->AddComponent<Pomerix::PMRButtonAutoWire>()->isWired);
  EXPECT_TRUE(engine::Log::Contains("[PMRButtonAutoWire] Lonely 缺少 Button 或 PMRLoadLevel 组件，已跳过自动绑定。"));
}

}  // namespace
}  // namespace game::stories::quiz
