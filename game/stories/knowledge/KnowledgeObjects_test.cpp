// The knowledge objects in a small knight level with the real question file
// and panel: the answer platforms, the chest and the reload-quiz shooting,
// touched by the knight through the physics.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "game/sidegames/platformer/KnightExtensions.h"
#include "game/sidegames/platformer/testing/KnightRules.h"
#include "game/stories/knowledge/KnowledgeChest.h"
#include "game/stories/knowledge/KnowledgeLevelObjects.h"
#include "game/stories/knowledge/KnowledgePlatformZone.h"
#include "game/stories/knowledge/KnowledgeShooter.h"
#include "game/stories/quiz/QuizUIController.h"

namespace ViveradovUdiri {
namespace {

using engine::GameObject;
using engine::Vector3;
using game::sidegames::platformer::KnightExtensions;
using game::sidegames::platformer::state::KnightWallet;
using game::sidegames::platformer::testing::KnightRules;
using game::sidegames::platformer::testing::RulesLevel;

// Puts the knight in a level with the knowledge objects registered and keeps hold of the quiz
// panel. The panel is looked up only after the services are built and one frame has run.
struct Level {
  // The comma expression runs the registration first and then yields `rules`, so the hooks are in
  // place before KnightRules is constructed from them.
  explicit Level(RulesLevel rules = {}) : s((RegisterKnowledgeLevelObjects(), rules)) {
    BuildKnowledgeServices();
    s.h.Step();
    panel = engine::FindObjectOfType<UI::QuizUIController>();
  }
  // The hooks and the time scale are global and would outlive the test. A failed ASSERT while the
  // panel is open leaves the time scale at 0, and this still puts it back to 1.
  ~Level() {
    KnightExtensions::addShooter = nullptr;
    KnightExtensions::buildGameScene = nullptr;
    engine::Time::SetTimeScale(1);
  }
  GameObject* Place(const char* kind, Vector3 at) {
    GameObject* o = engine::Templates::Instantiate(kind);
    o->transform()->SetPosition(at);
    return o;
  }
  // Sets the knight down without walking, then runs three frames so that the physics can report
  // the contact. The tests move him off to x = -3 and back when they need a fresh entry.
  void MoveKnight(Vector3 to) {
    s.knight()->transform()->SetPosition(to);
    s.h.Step(3);
  }
  // Needs an open question, since currentQuestion() is dereferenced unchecked. For a wrong answer
  // the loop ends on the last option that is not the correct one. With settleFrames 0 the caller
  // sees the state right after the verdict.
  void Answer(bool right, int settleFrames = 150) {
    const auto& q = *panel->currentQuestion();
    std::string key = q.CorrectAnswerKey;
    if (!right)
      for (const auto& [k, text] : q.Options)
        if (k != q.CorrectAnswerKey) key = k;
    panel->OnOptionSelected(key);
    s.h.Step(settleFrames);  // the verdict shows for up to 2.5 s of real time
  }
  bool PanelOpen() const { return panel->panelRoot->activeSelf(); }

  KnightRules s;
  UI::QuizUIController* panel = nullptr;
};

// Gives the first wrong option's key in the order of the options, or an empty string when there is
// no wrong option.
std::string WrongKey(const Model::KnowledgeQuestion& q) {
  for (const auto& [k, text] : q.Options)
    if (k != q.CorrectAnswerKey) return k;
  return {};
}

engine::Color Tint(const Platforming::AnswerPlatform& p) {
  return p.GetComponent<engine::Renderer>()->material().color;
}

TEST(KnowledgePlatforms, WrongStepsGiveWayTheRightOneEndsThePuzzle) {
  Level l;
  GameObject* obj = l.Place(kPlatformZoneTemplate, {3, 0, 0});
  auto* zone = obj->GetComponent<Platforming::KnowledgePlatformZone>();
  l.s.h.Step();  // the zone finds its own platforms
  // A fourth platform past the three options stays hidden.
  GameObject* extra = engine::Instantiate(obj->transform()->GetChild(1)->gameObject(), obj->transform());
  extra->transform()->SetLocalPosition({9.5f, 2, 0});
  // Added after Start has run: with a live entry already in the list, Start would keep the list as
  // it is and not look for the zone's own platforms.
  zone->platforms.emplace_back(extra->GetComponent<Platforming::AnswerPlatform>());
  EXPECT_FALSE(zone->puzzleActive);

  l.MoveKnight({3, 0.75f, 0});
  ASSERT_TRUE(zone->puzzleActive);
  EXPECT_FALSE(l.PanelOpen()) << "the level asks, not the panel";
  // The chest's question stops time, as its test below checks. Here time must go on, because the
  // knight answers by moving.
  EXPECT_EQ(engine::Time::timeScale(), 1);
  const auto& q = *zone->currentQuestion;
  EXPECT_EQ(zone->questionDisplay->text, q.Text);
  ASSERT_EQ(zone->platforms.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(zone->platforms[i]->optionDisplay->text, q.Options[i].first + ". " + q.Options[i].second);
    EXPECT_TRUE(zone->platforms[i]->gameObject()->activeSelf());
  }
  // Its index 3 is not below the option count of 3, so StartPuzzle skips Setup and deactivates it.
  EXPECT_FALSE(extra->activeSelf());

  auto platformOf = [&](const std::string& key) {
    for (auto& p : zone->platforms)
      if (p->assignedOptionKey == key) return p.Get();
    return static_cast<Platforming::AnswerPlatform*>(nullptr);
  };
  Platforming::AnswerPlatform* wrong = platformOf(WrongKey(q));
  Platforming::AnswerPlatform* right = platformOf(q.CorrectAnswerKey);
  engine::Log::Clear();
  // Taken once, before the collapse: the fall is measured from this point, and the second visit
  // returns to the same spot.
  Vector3 onWrong = wrong->transform()->position() + Vector3{0, 0.6f, 0};
  l.MoveKnight(onWrong);
  EXPECT_TRUE(wrong->isCollapsed);
  EXPECT_TRUE(engine::Log::Contains("PlatformZone: Wrong path!"));
  EXPECT_TRUE(engine::Log::Contains("Platform " + wrong->assignedOptionKey + " collapsing!"));
  EXPECT_EQ(Tint(*wrong).r, 1);
  EXPECT_EQ(Tint(*wrong).g, 0);
  l.s.h.Step(50);
  EXPECT_LT(l.s.knight()->transform()->position().y, onWrong.y - 1) << "the knight falls through";
  // A wrong step returns before puzzleActive is cleared, so the same question can still be
  // answered.
  EXPECT_TRUE(zone->puzzleActive);

  // On the collapsed one again: nothing.
  engine::Log::Clear();
  l.MoveKnight(onWrong);
  // The puzzle is still open, so a call to OnPlayerStepOnPlatform would have logged one of its two
  // verdicts. Silence means that the collapsed platform reported no step.
  EXPECT_FALSE(engine::Log::Contains("PlatformZone:"));

  l.MoveKnight(right->transform()->position() + Vector3{0, 0.6f, 0});
  EXPECT_FALSE(zone->puzzleActive);
  EXPECT_TRUE(engine::Log::Contains("PlatformZone: Correct path!"));
  EXPECT_EQ(Tint(*right).g, 1);
  EXPECT_EQ(Tint(*right).r, 0);

  // After the end a step asks nothing; walking in again poses a new question.
  engine::Log::Clear();
  l.MoveKnight({-3, 0.75f, 0});
  // puzzleActive is false now, so a reported step returns before the answer is checked or logged.
  l.MoveKnight(right->transform()->position() + Vector3{0, 0.6f, 0});
  EXPECT_FALSE(engine::Log::Contains("PlatformZone:"));
  // Entering the zone with no puzzle open runs StartPuzzle again, and its Setup calls must bring
  // the collapsed platform back into play.
  l.MoveKnight({3, 0.75f, 0});
  EXPECT_TRUE(zone->puzzleActive);
  EXPECT_FALSE(wrong->isCollapsed) << "set up again";
}

// Three visits: a wrong answer that leaves the chest closed, a right one that opens it, and a last
// one that must ask nothing.
TEST(KnowledgeChest, OpensForARightAnswerOnlyAndThenAsksNoMore) {
  Level l;
  GameObject* obj = l.Place(kChestTemplate, {3, 0, 0});
  auto* chest = obj->GetComponent<Interaction::KnowledgeChest>();
  chest->rewardPrefab = "Test/Gem";
  engine::Log::Clear();

  l.MoveKnight({3, 0.75f, 0});
  ASSERT_TRUE(l.PanelOpen());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  l.Answer(false);
  EXPECT_TRUE(engine::Log::Contains("KnowledgeChest: Wrong! Punishment..."));
  EXPECT_FALSE(chest->isInteracted);
  EXPECT_EQ(chest->spriteRenderer->sprite, chest->closedSprite);

  l.MoveKnight({-3, 0.75f, 0});
  l.MoveKnight({3, 0.75f, 0});
  ASSERT_TRUE(l.PanelOpen()) << "a wrong answer leaves the chest ready";
  // No frames run after the answer, so the checks below see what the verdict itself did, before
  // physics or animation can move anything.
  l.Answer(true, 0);
  EXPECT_TRUE(engine::Log::Contains("KnowledgeChest: Correct! Opening chest..."));
  EXPECT_TRUE(chest->isInteracted);
  EXPECT_EQ(chest->spriteRenderer->sprite, chest->openSprite);
  EXPECT_FALSE(obj->GetComponent<engine::Collider2D>()->enabled());
  // The level may hold other coins, so the reward is known by having no parent and lying exactly
  // at the spawn point. Exact comparison works because no frame has passed since it was placed.
  bool rewarded = false;
  Vector3 spawn = chest->spawnPoint->position();
  for (auto* coin : engine::FindObjectsOfType<game::sidegames::platformer::objects::Coin>()) {
    Vector3 at = coin->transform()->position();
    rewarded = rewarded || (coin->transform()->parent() == nullptr && at.x == spawn.x && at.y == spawn.y);
  }
  EXPECT_TRUE(rewarded) << "a gem at the spawn point, free of the chest";
  // Lets the verdict run out. Otherwise the panel could still be open from this answer, and the
  // last check would not tell whether the chest had asked again.
  l.s.h.Step(150);

  l.MoveKnight({-3, 0.75f, 0});
  l.MoveKnight({3, 0.75f, 0});
  EXPECT_FALSE(l.PanelOpen());
}

// A quiz object that counts its verdicts.
struct Sign : engine::Behaviour<Sign, Interaction::KnowledgeInteractable> {
  int right = 0, wrong = 0;
  void OnCorrectAnswer() override { ++right; }
  void OnWrongAnswer() override { ++wrong; }
};

// Two rounds with oneTimeOnly off must both ask; then the flag goes on and the same contact must
// stay silent.
TEST(KnowledgeInteractable, AsksAtEveryContactUnlessOneTimeOnlyAndTakesOnlyItsOwnVerdict) {
  Level l;
  GameObject* obj = GameObject::Create("Sign");
  obj->transform()->SetPosition({3, 0.5f, 0});
  obj->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  auto* sign = obj->AddComponent<Sign>();
  sign->quizTag = "math";
  sign->oneTimeOnly = false;
  l.s.h.Step();

  for (int round = 1; round <= 2; ++round) {
    l.MoveKnight({3, 0.75f, 0});
    ASSERT_TRUE(l.PanelOpen()) << "round " << round;
    // Another object's verdict (a platform step, say) is not this one's.
    auto* mgr = Core::KnowledgeManager::Instance();
    // Sends a correct verdict under a fresh request id while the sign waits for its own. In round
    // 2 the count must stay at 1 here and reach 2 only through the panel's answer.
    mgr->CheckAnswer(l.panel->currentQuestion(), l.panel->currentQuestion()->CorrectAnswerKey,
                     Core::KnowledgeManager::NewRequestId());
    EXPECT_EQ(sign->right, round - 1);
    l.Answer(true);
    EXPECT_EQ(sign->right, round);
    l.MoveKnight({-3, 0.75f, 0});
  }
  // Turned on only after two right answers, and it still stops the next question: the sign has to
  // remember a right answer even while the flag is off.
  sign->oneTimeOnly = true;
  l.MoveKnight({3, 0.75f, 0});
  EXPECT_FALSE(l.PanelOpen()) << "done after a right answer";
  EXPECT_EQ(sign->wrong, 0);
}

TEST(KnowledgeShooter, OutOfStarsAShotAsksAndARightAnswerReloads) {
  Level l({.prefs = {{"shuriken", 0}}});
  auto* shooter = dynamic_cast<Combat::KnowledgeShooter*>(l.s.Shooter());
  ASSERT_NE(shooter, nullptr) << "the knight shoots through the reload quiz";
  // With any stars left ShootStart would fire instead of asking, so the count is set to zero again
  // once the level is running.
  engine::PlayerPrefs::SetInt("shuriken", 0);
  engine::Log::Clear();

  shooter->ShootStart();
  EXPECT_TRUE(shooter->isReloading);
  EXPECT_TRUE(engine::Log::Contains("KnowledgeShooter: Out of ammo! Starting Quiz..."));
  ASSERT_TRUE(l.PanelOpen());
  // A new question would come with a new request id, so an unchanged id after the second shot
  // shows that isReloading held it back.
  int asked = Core::KnowledgeManager::Instance()->openRequest();
  shooter->ShootStart();  // a second shot while the quiz waits
  EXPECT_EQ(Core::KnowledgeManager::Instance()->openRequest(), asked);
  EXPECT_FALSE(l.s.knight()->isFiring);

  l.Answer(false);
  EXPECT_TRUE(engine::Log::Contains("KnowledgeShooter: Reload failed."));
  // Cleared by a wrong verdict too, or the next shot without stars could never ask again.
  EXPECT_FALSE(shooter->isReloading);
  EXPECT_EQ(KnightWallet::Stars(), 0);

  shooter->ShootStart();
  ASSERT_TRUE(l.PanelOpen()) << "the next shot asks again";
  l.Answer(true);
  EXPECT_TRUE(engine::Log::Contains("KnowledgeShooter: Reload success! +10"));
  // Zero stars plus the default reloadAmount of 10. The saved value and the label on screen must
  // agree with it.
  EXPECT_EQ(KnightWallet::Stars(), 10);
  EXPECT_EQ(KnightRules::Pref("shuriken"), 10);
  EXPECT_EQ(KnightRules::Text(l.s.ui->shurikenText), "10");

  shooter->ShootStart();  // with stars: the kit's own shooting
  EXPECT_TRUE(l.s.knight()->isFiring);
  EXPECT_FALSE(l.PanelOpen());
  l.s.h.Step(2);
  shooter->ShootStop();
  // Holding the shot for two frames costs one star: 10 before, 9 after.
  EXPECT_EQ(KnightWallet::Stars(), 9);
}

TEST(KnowledgeShooter, WithoutAQuestionTheNextShotAsksAgain) {
  Level l({.prefs = {{"shuriken", 0}}});
  auto* shooter = dynamic_cast<Combat::KnowledgeShooter*>(l.s.Shooter());
  ASSERT_NE(shooter, nullptr);
  engine::PlayerPrefs::SetInt("shuriken", 0);
  shooter->reloadQuizTag = "no such tag";
  // An unknown tag draws from all questions; an empty database draws nothing.
  Core::KnowledgeManager::Instance()->configPath = "Configs/missing";
  // Loads again now that the path points to a missing file, which leaves the manager with no
  // question to give.
  Core::KnowledgeManager::Instance()->Initialize();
  shooter->ShootStart();
  // Ask returns false, so TriggerReloadQuiz takes its flag back. Left set, the flag would block
  // later shots from asking.
  EXPECT_FALSE(shooter->isReloading);
  EXPECT_FALSE(l.PanelOpen());
}

}  // namespace
}  // namespace ViveradovUdiri
