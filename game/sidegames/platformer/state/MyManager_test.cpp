// The knight game's rules in a small level: the level's starting stock, the
// score and best score, lives and the game over with its continue, the
// thunder, the pause shop with the reward, and the way to the level's end.
#include "game/sidegames/platformer/state/MyManager.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Vibration.h"
#include "engine/physics/Collider2D.h"
#include "engine/platformer/Checkpoint.h"
#include "engine/platformer/GameManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/frame/text/LanguageManager.h"
#include "game/sidegames/platformer/objects/AIController.h"
#include "game/sidegames/platformer/objects/DestroyParticle.h"
#include "game/sidegames/platformer/objects/FinishGame.h"
#include "game/sidegames/platformer/objects/Victim.h"
#include "game/sidegames/platformer/screens/CoinBox.h"
#include "game/sidegames/platformer/screens/LevelComplete.h"
#include "game/sidegames/platformer/testing/KnightRules.h"

namespace game::sidegames::platformer::state {
using objects::AIController;
using objects::Coin;
using objects::DestroyParticle;
using objects::FinishGame;
using objects::ItemType;
using objects::Victim;
using objects::VictimType;
using screens::CoinBox;

namespace {

using testing::KnightRules;
using testing::RulesLevel;

// A trigger at `at` carrying T.
template <class T>
T* TriggerAt(engine::Vector3 at, const char* name) {
  // Builds the object in code, with no scene data behind it: a box collider set as a trigger, then
  // T. The caller gets T and reaches the object through gameObject().
  auto* o = engine::GameObject::Create(name);
  o->transform()->SetPosition(at);
  o->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  return o->AddComponent<T>();
}

// An enemy ready for the thunder test. Its collider field is wired by hand to the box that
// TriggerAt added, and the AIController goes on last, when the type and collider are set.
Victim* EnemyAt(float x) {
  auto* v = TriggerAt<Victim>({x, 1, 0}, "Enemy");
  v->victimType = VictimType::Enemy;
  v->col = v->GetComponent<engine::Collider2D>();
  v->gameObject()->AddComponent<AIController>();
  return v;
}

TEST(KnightStart, TopsStarsAndGemsUpToTheLevelsStockAndKeepsWhatWasBought) {
  struct Case {
    int stars, gems, wantStars, wantGems;
  };
  // The first case lies below both floors and is raised to 100 and 50; the second lies above both
  // and must come through unchanged. The 7 coins have no floor, so they stay 7 in either case.
  for (Case c : {Case{5, 0, 100, 50}, Case{340, 80, 340, 80}}) {
    KnightRules s({.prefs = {{"shuriken", c.stars}, {"gem", c.gems}, {"coin", 7}}});
    s.h.Step();  // the HUD fills its labels after the first frame
    EXPECT_EQ(KnightRules::Pref("shuriken"), c.wantStars);
    EXPECT_EQ(KnightRules::Pref("gem"), c.wantGems);
    EXPECT_EQ(KnightRules::Text(s.ui->shurikenText), std::to_string(c.wantStars));
    EXPECT_EQ(KnightRules::Text(s.ui->gemText), std::to_string(c.wantGems));
    EXPECT_EQ(KnightRules::Text(s.ui->coinText), "7");
    EXPECT_EQ(KnightRules::Text(s.ui->levelText), "Level:1");
    EXPECT_EQ(s.my->life, 3);
    EXPECT_EQ(s.my->gameScore, 0);
  }
}

// The HUD's captions in the chosen language, again at every change of it.
TEST(KnightScreen, TheHudCaptionsFollowTheLanguage) {
  // Selected levels count from 0, so 2 is captioned as level 3. The stored best of 40 is above the
  // 10 points scored below, so it keeps its value in both captions.
  KnightRules s({.prefs = {{"bestscore", 40}}, .selected = 2});
  s.h.Step();
  s.my->TakeCoin();
  struct Case {
    const char* language;
    const char* score;
    const char* best;
    const char* level;
  };
  for (Case c : {Case{"_ch", "得分：10", "最高分：40", "关卡：3"},
                 Case{"_en", "Score: 10", "High Score: 40", "Level:3"}}) {
    // Assigning the language raises nothing by itself here, so the event is invoked by hand to
    // make the HUD write its captions again. English comes last, which leaves the static language
    // at "_en" when the test ends.
    frame::LanguageManager::chosenLanguage = c.language;
    frame::LanguageManager::LanguageChanged.Invoke();
    EXPECT_EQ(KnightRules::Text(s.ui->scoreText), c.score);
    EXPECT_EQ(KnightRules::Text(s.ui->bestScore), c.best);
    EXPECT_EQ(KnightRules::Text(s.ui->levelText), c.level);
  }
}

TEST(KnightScore, ACoinGivesACoinAndTenPointsAndRaisesTheBestScoreOnlyWhenBeaten) {
  // One coin scores 10: a best of 5 is beaten and becomes 10, a best of 50 stays.
  for (int best : {5, 50}) {
    KnightRules s({.prefs = {{"coin", 2}, {"bestscore", best}}});
    // Placed on the knight, so the pickup comes from the trigger overlap during the steps and not
    // from a direct call to TakeCoin.
    Coin* coin = TriggerAt<Coin>(s.knight()->transform()->position(), "Coin");
    s.h.Step(2);
    EXPECT_EQ(KnightWallet::Coins(), 3);
    EXPECT_EQ(KnightRules::Pref("coin"), 3);
    EXPECT_EQ(KnightRules::Text(s.ui->scoreText), "Score: 10");
    EXPECT_EQ(KnightRules::Pref("bestscore"), best < 10 ? 10 : best);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
  }
}

TEST(KnightLives, ThreeHitsEndTheGameWithTheLastHeartStillShownAndTheCheckpointVariant) {
  for (bool checkpoint : {false, true}) {
    KnightRules s;
    if (checkpoint) {
      // A checkpoint is a Coin component with another type, so the same trigger sets the flag
      // instead of giving a coin.
      TriggerAt<Coin>(s.knight()->transform()->position(), "Marker")->type = ItemType::checkPoint;
      s.h.Step(2);
      EXPECT_TRUE(s.my->reacheCheckPoint);
    }
    // The knight gets a Victim of its own, so each Destroy call counts as one hit and no enemy has
    // to be walked into.
    auto* hit = s.knight()->gameObject()->AddComponent<Victim>();
    hit->victimType = VictimType::Player;
    hit->Destroy();
    hit->Destroy();
    // The hits leave 2 and then 1 lives, and each hides the heart at the index of the lives left.
    EXPECT_FALSE(KnightRules::Shown(s.ui->lifeHeart[2]));
    EXPECT_FALSE(KnightRules::Shown(s.ui->lifeHeart[1]));
    EXPECT_FALSE(s.my->isGameOver);
    hit->Destroy();
    EXPECT_TRUE(s.my->isGameOver);
    // At 0 lives onLifeLost is not raised, so nothing tells the HUD to hide heart 0.
    EXPECT_TRUE(KnightRules::Shown(s.ui->lifeHeart[0]));
    EXPECT_TRUE(KnightRules::Shown(s.my->gameoverSplash));
    // Index 1 is the checkpoint's content and index 0 the plain one; exactly one of them shows.
    EXPECT_EQ(KnightRules::Shown(s.my->gameOverContent[1]), checkpoint);
    EXPECT_EQ(KnightRules::Shown(s.my->gameOverContent[0]), !checkpoint);
    EXPECT_EQ(engine::Time::timeScale(), 0);
  }
}

// A kill vibrates the device and takes every life at once, while the knight
// still stands; then the kit's death leaves it colliding with nothing.
TEST(KnightLives, AKillVibratesAndEndsTheGameBeforeTheKnightFallsDead) {
  KnightRules s;
  engine::Vibration::Reset();
  engine::platformer::Character* knight = s.knight();
  bool overWhileAlive = false;
  // This must run after the handler the manager added in HookKit, because it reads the isGameOver
  // which that handler sets. It also records that isDead is still false at that moment.
  knight->onKill.Add([&] { overWhileAlive = s.my->isGameOver && !knight->isDead; });
  engine::platformer::GameManager::Instance().KillCharacter(*knight);
  EXPECT_TRUE(overWhileAlive);
  EXPECT_TRUE(knight->isDead);
  EXPECT_EQ(engine::Vibration::count(), 1);
  EXPECT_FALSE(knight->GetComponent<engine::Collider2D>()->enabled());
  // Continuing must undo what death did to the collider, or the knight would touch nothing.
  s.pause->GameOver(4);
  EXPECT_TRUE(knight->GetComponent<engine::Collider2D>()->enabled());
  engine::Vibration::Reset();
}

// The continue point at once, then the kill's own respawn at the checkpoint.
TEST(KnightLives, AContinueAfterAKillGoesOnToTheCheckpoint) {
  // The continue point at x = 6 and the checkpoint at x = -3 are far apart, so the position tells
  // which of the two placed the knight last.
  KnightRules s({.respawn = {6, 0.75f, 0}, .checkpoints = {-3}});
  ASSERT_NEAR(s.knight()->transform()->position().x, -3, 1e-4);
  engine::platformer::GameManager::Instance().KillCharacter(
      *s.knight());  // lives to spare: over all the same
  EXPECT_TRUE(s.my->isGameOver);
  s.pause->GameOver(4);
  EXPECT_FALSE(s.knight()->isDead);
  EXPECT_EQ(s.my->life, 3);
  EXPECT_FALSE(KnightRules::Shown(s.my->gameoverSplash));
  EXPECT_NEAR(s.knight()->transform()->position().x, 6, 1e-4);
  // Of the kill's 2 s wait 1.5 s have now passed, so the knight is still at the continue point.
  // One more second makes 2.5 and takes it to the checkpoint.
  s.h.RunFor(1.5);  // the kill's 2 s did not run while time stood still
  EXPECT_NEAR(s.knight()->transform()->position().x, 6, 1e-4);
  s.h.RunFor(1);
  EXPECT_NEAR(s.knight()->transform()->position().x, -3, 1e-4);
  EXPECT_FALSE(s.knight()->isDead);
  // Long enough for another 2 s wait to run out, which would show a second respawn.
  s.h.RunFor(3);
  EXPECT_NEAR(s.knight()->transform()->position().x, -3, 1e-4) << "once";
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST(KnightThunder, OneGemClearsTheEnemiesOnScreenAMomentLaterAndNotTwice) {
  KnightRules s;
  // The enemy at x = 5 is on screen and the one at x = 30 is not; ExPlosion asks IsSaw to tell
  // them apart.
  Victim* near = EnemyAt(5);
  Victim* far = EnemyAt(30);
  s.h.Step();  // the enemies register
  // Set in the store directly, replacing the 50 gems the level started with, so that a single
  // thunder uses up the last one.
  engine::PlayerPrefs::SetInt("gem", 1);
  s.my->Thunder();
  EXPECT_EQ(KnightWallet::Gems(), 0);
  EXPECT_EQ(s.my->gameScore, 10);
  // The gem and the score change at once, but the enemy stands until ThunderCo has waited its 0.05
  // s.
  EXPECT_TRUE(near->gameObject()->activeSelf());
  s.h.Step(4);
  EXPECT_FALSE(near->gameObject()->activeSelf());
  EXPECT_TRUE(far->gameObject()->activeSelf());
  engine::PlayerPrefs::SetInt("gem", 5);
  s.my->Thunder();  // the thunder still shows
  // Gems are plentiful here, so the refusal can come only from the effect that is still active.
  EXPECT_EQ(KnightRules::Pref("gem"), 5);
  s.my->thunder->SetActive(false);
  engine::PlayerPrefs::SetInt("gem", 0);
  // Now the effect is off and the gems are 0, which tests the other half of the condition; the
  // score stays at the first thunder's 10.
  s.my->Thunder();
  EXPECT_EQ(s.my->gameScore, 10);
}

TEST(KnightShop, BuysForTheLiveCoinsOrOffersTheRewardWhichTheNextCoinKeeps) {
  struct Case {
    int coins, item, wantCoins, wantStars, wantGems, wantScore;
    bool refused;
  };
  // Item 0 costs 300 and adds 150 stars to the 100 in stock; item 1 costs 500 and adds 30 gems to
  // the 50. The last case is one coin short of 500, so the balances and the score must stay put.
  for (Case c : {Case{300, 0, 0, 250, 50, 10, false}, Case{520, 1, 20, 100, 80, 20, false},
                 Case{499, 1, 499, 100, 50, 0, true}}) {
    KnightRules s({.prefs = {{"coin", c.coins}}});
    s.pause->Pause(3);
    s.pause->BuyItem(c.item);
    EXPECT_EQ(KnightWallet::Coins(), c.wantCoins);
    EXPECT_EQ(KnightRules::Pref("shuriken"), c.wantStars);
    EXPECT_EQ(KnightRules::Pref("gem"), c.wantGems);
    EXPECT_EQ(s.my->gameScore, c.wantScore);
    EXPECT_EQ(KnightRules::Text(s.pause->coinText), std::to_string(c.wantCoins));
    EXPECT_EQ(KnightRules::Shown(s.pause->shopPanel), !c.refused);
    EXPECT_EQ(KnightRules::Shown(s.pause->bonusCoinPanel), c.refused);
    if (!c.refused) continue;
    s.pause->ShowAdsForCoin();
    EXPECT_TRUE(KnightRules::Shown(s.pause->shopPanel));
    EXPECT_FALSE(KnightRules::Shown(s.pause->bonusCoinPanel));
    s.pause->BuyItem(1);
    // The reward's 50 lifts 499 to 549, and the 500 for the gems leaves 49.
    EXPECT_EQ(KnightWallet::Coins(), 49);
    s.my->TakeCoin();
    // The coin is added to the live balance of 49; a count remembered from before the reward or
    // the purchase would give another number.
    EXPECT_EQ(KnightRules::Pref("coin"), 50);
  }
}

TEST(KnightLevelEnd, PrincessGateCoinBoxAndBurstLeadToTheCompletePanelAtTimeScaleZero) {
  KnightRules s;
  auto* gate = TriggerAt<FinishGame>({3, 1, 0}, "Gate");
  s.knight()->transform()->SetPosition({3, 0.75f, 0});
  // The princess is not freed yet, so the gate answers with the tip and the level goes on.
  s.h.Step(2);
  EXPECT_TRUE(KnightRules::Shown(s.my->gameTip));
  EXPECT_TRUE(s.h.LogContains("show tip"));

  auto* princess = TriggerAt<Victim>({8, 1, 0}, "Princess");
  princess->victimType = VictimType::Princess;
  princess->Destroy();
  EXPECT_TRUE(s.my->canFinish);
  // The knight is moved out of the gate and back in, since standing inside the trigger would not
  // count as entering it again.
  s.knight()->transform()->SetPosition({-3, 0.75f, 0});
  s.h.Step(2);
  s.knight()->transform()->SetPosition({3, 0.75f, 0});
  s.h.Step(2);
  EXPECT_TRUE(s.h.LogContains("show end level"));
  EXPECT_TRUE(KnightRules::Shown(s.my->realCoinBox));
  EXPECT_FALSE(s.knight()->gameObject()->activeSelf());
  (void)gate;

  auto* burst = engine::GameObject::Create("coinpar");
  // Kept inactive while it is being set up, so that the burst does not play before the box is
  // opened.
  burst->SetActive(false);
  auto* particles = burst->AddComponent<engine::ParticleSystem>();
  particles->duration = 0.5;
  // Without looping the burst ends after its 0.5 s, and the complete panel waits for that end.
  particles->loop = false;
  auto* fade = burst->AddComponent<DestroyParticle>();
  fade->par = burst->GetComponent<engine::ParticleSystem>();
  auto* box = s.my->realCoinBox->AddComponent<CoinBox>();
  box->coinParticle = burst;
  box->Open();
  // By now the real box has been swapped for the fake one, while the burst is still playing and
  // holds the panel back.
  s.h.RunFor(0.32);
  EXPECT_FALSE(KnightRules::Shown(s.my->realCoinBox));
  EXPECT_TRUE(KnightRules::Shown(s.my->fakeCoinBox));
  EXPECT_FALSE(KnightRules::Shown(s.my->levelComplete));
  s.h.RunFor(0.5);
  EXPECT_TRUE(KnightRules::Shown(s.my->levelComplete));
  EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST(KnightLevelEnd, OpensTheNextLevelOnlyFromTheHighestOpenOne) {
  struct Case {
    int selected, stored, want;
  };
  // Finishing level 3 with 3 as the highest open one opens 4. Replaying level 1 must not change
  // the stored 3.
  for (Case c : {Case{3, 3, 4}, Case{1, 3, 3}}) {
    KnightRules s({.prefs = {{"level", c.stored}}, .selected = c.selected});
    // Set directly, which spares this test the princess; the gate needs nothing else to end the
    // level.
    s.my->canFinish = true;
    TriggerAt<FinishGame>(s.knight()->transform()->position(), "Gate");
    s.h.Step(2);
    EXPECT_EQ(KnightRules::Pref("level"), c.want);
  }
}

// "Next level" plays the next map; after the last one there is none, and it
// leads to the menu instead of a level without a map.
TEST(KnightLevelEnd, NextLevelPlaysTheNextMapAndAfterTheLastOneTheMenu) {
  struct Case {
    int selected, wantLevel;
    const char* wantScene;
  };
  // Level 5 leads on to 6 in the game scene. From the last index, kLevelCount - 1, the selection
  // stays as it was and the menu is loaded.
  for (Case c : {Case{5, 6, "KnightGame"},
                 Case{KnightState::kLevelCount - 1, KnightState::kLevelCount - 1, "KnightMenu"}}) {
    KnightRules s({.selected = c.selected});
    engine::GameObject::Create("Complete")
        ->AddComponent<screens::LevelComplete>()
        ->Levelcomplete(2);
    // The scene change takes effect in a later frame, so the active scene is read after stepping.
    s.h.Step(2);
    EXPECT_EQ(KnightState::Current().selectedLevel(), c.wantLevel);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), c.wantScene);
  }
}

TEST(KnightScreen, TheBackgroundFollowsTheLevelsRangeAndTheAttackButtonPlaysAttackOne) {
  struct Case {
    int level;
    const char* want;
  };
  // 23 is the upper edge of the second range, and 30 skips "bg2" for "bg3". 40 is beyond the last
  // range, so the image set beforehand stays.
  for (Case c : {Case{0, "bg0"}, Case{23, "bg1"}, Case{30, "bg3"}, Case{40, "scene"}}) {
    KnightRules s({.selected = c.level});
    auto* bg = engine::GameObject::Create("Background")->AddComponent<engine::ui::Image>();
    auto named = [](const char* name) {
      // A copy of the loaded sprite, so that renaming it leaves the loaded one and the other
      // copies alone.
      auto sprite =
          std::make_shared<engine::Sprite>(*engine::Sprite::Load("Platformer/Objects/coin"));
      sprite->name = name;
      return sprite;
    };
    auto scene = named("scene");
    bg->SetSprite(scene);
    s.my->bg = bg;
    s.my->bgSpr = {named("bg0"), named("bg1"), named("bg2"), named("bg3")};
    // Start ran before the image and the pictures were assigned, so the choice is made again by
    // hand.
    s.my->SetBackground();
    EXPECT_EQ(bg->spriteName(), c.want) << "level " << c.level;
  }
  KnightRules s;
  auto* anim = s.knight()->gameObject()->AddComponent<engine::Animator>();
  // At 0.3 s the attack state is still playing one frame after the button, when its name is
  // checked.
  anim->AddState("idle", 1, true).AddState("attack1", 0.3f);
  anim->SetDefaultState("idle");
  s.my->player->anim = anim;
  s.h.Step();
  s.my->Attack();
  s.h.Step();
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("attack1"));
  EXPECT_TRUE(s.my->player->isWalking);
}

}  // namespace
}  // namespace game::sidegames::platformer::state
