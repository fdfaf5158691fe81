#pragma once
// The castle's road as a child plays it, from the hub by taps on what the
// screens show: the castle, its menu and level grid; level 1 walked with the
// on-screen controls (coins taken, a box broken with the sword, the princess
// freed), the coin box and the level-complete panel; "Next level" into
// level 2, where an enemy's bite takes a heart, the sword fells it and the
// answer planks are stepped on, a wrong one and then the right one; levels 3
// and 4 played through, the chest's question answered on the quiz panel;
// level 5's TNT struck until it counts down and blows, its checkpoint, an
// enemy stomped, a death on the spikes, "Continue" and the knight back at the
// checkpoint; the stars thrown until the reload question asks; and back
// through the pause panel, the menu and its Home button to the hub.
// Headless and window hands share it, as they share RoadPlayer.
//
//   game::testing::RoadPlayer road(hands);  CastleRoadPlayer castle(road);
//   ASSERT_TRUE(road.AgreeToPrivacy());  ASSERT_TRUE(castle.Run()) << castle.failure;
#include <chrono>
#include <cmath>
#include <string>

#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "engine/physics/Physics2D.h"
#include "engine/platformer/Character.h"
#include "engine/platformer/KillOnTouch.h"
#include "engine/platformer/VirtualInput.h"
#include "game/sidegames/platformer/level/LevelManager.h"
#include "game/sidegames/platformer/objects/Attacker.h"
#include "game/sidegames/platformer/objects/Victim.h"
#include "game/sidegames/platformer/state/KnightState.h"
#include "game/sidegames/platformer/state/KnightWallet.h"
#include "game/sidegames/platformer/state/MyManager.h"
#include "game/sidegames/platformer/testing/ScriptedKnight.h"
#include "game/stories/knowledge/AnswerPlatform.h"
#include "game/stories/knowledge/KnowledgeChest.h"
#include "game/stories/knowledge/KnowledgePlatformZone.h"
#include "game/stories/quiz/QuizUIController.h"
#include "game/testing/RoadPlayer.h"

namespace game::sidegames::platformer::testing {

class CastleRoadPlayer {
 public:
  explicit CastleRoadPlayer(game::testing::RoadPlayer& road) : road_(road) {}

  std::string failure;  // "<step>: why" of the step that went wrong
  int coinsTaken = 0, boxesBroken = 0, heartsLost = 0, enemiesFelled = 0, enemiesStomped = 0;
  int planksGivenWay = 0, planksLit = 0, chestsOpened = 0, tntTicks = 0, starsReloaded = 0;
  bool respawnedAtCheckpoint = false;

  bool Run() { return FirstLevels() && LaterLevels() && LevelFive() && BackToHub(); }

  // What a played road must have met, each named where it fell short; empty
  // when all of it was met.
  std::string Unmet() const {
    std::string unmet;
    auto need = [&](bool met, const char* what) {
      if (!met) unmet += std::string(unmet.empty() ? "" : ", ") + what;
    };
    need(coinsTaken > 0, "a coin");
    need(boxesBroken >= 1, "a box broken");
    need(heartsLost == 1, "one heart lost");
    need(planksGivenWay == 1 && planksLit == 1, "a plank wrong and one right");
    need(chestsOpened >= 1, "a chest opened");
    need(tntTicks == 5, "five ticks of the TNT");
    need(enemiesStomped == 1, "an enemy stomped");
    need(respawnedAtCheckpoint, "the respawn at the checkpoint");
    need(starsReloaded == 10, "ten stars reloaded");
    return unmet;
  }

  // Hub to level 2's enemy and planks, and on to level 3.
  bool FirstLevels() {
    return OpenCastle() && OpenFirstLevel() && PlayToThePrincess() && FinishLevel() &&
           NextLevel(2) && MeetAnEnemy() && AnswerThePlanks() && PlayToThePrincess() &&
           FinishLevel() && NextLevel(3);
  }
  // Levels 3 and 4 (its chest) played through, into level 5.
  bool LaterLevels() {
    return PlayToThePrincess() && FinishLevel() && NextLevel(4) && PlayToThePrincess() &&
           FinishLevel() && NextLevel(5);
  }
  bool LevelFive() {
    return LightTheTnt() && ReachTheCheckpoint() && StompAnEnemy() && DieOnTheSpikes() &&
           ContinueAtTheCheckpoint() && ThrowAllStars();
  }

  bool OpenCastle() {
    if (!road_.Tap("KNIGHT HOLDER")) return Failed("castle", "no castle in the hub");
    if (!road_.WaitForScene("KnightMenu")) return Failed("castle", "no menu");
    road_.RunFor(0.3);
    Show("castle-menu");
    return true;
  }

  bool OpenFirstLevel() {
    if (!road_.Tap("Menu/MainPanel/Play")) return Failed("levels", "no Play");
    road_.RunFor(0.3);
    Show("castle-levels");
    if (!road_.Tap("Menu/LevelSelector/Level1")) return Failed("levels", "no level 1");
    if (!road_.WaitForScene("KnightGame")) return Failed("level 1", "not loaded");
    road_.RunFor(1.2);  // the fade-in; the knight lands
    Show("castle-level-1");
    return state::KnightState::Current().selectedLevel() == 0 || Failed("level 1", "another level");
  }

  // Right on the arrow, a jump at gaps and walls, the sword at whatever
  // stands in reach, a quiz panel answered, until the gate has taken the knight.
  bool PlayToThePrincess() {
    const int coins = state::KnightWallet::Coins();
    const bool firstLevel = state::KnightState::Current().selectedLevel() == 0;
    bool shownCoin = !firstLevel;
    bool done = road_.RunUntil(
        [&] {
          Steer(true);
          if (!shownCoin && state::KnightWallet::Coins() > coins) {
            shownCoin = true;
            Show("castle-coin");
          }
          state::MyManager* my = state::MyManager::Instance();
          return my && my->realCoinBox && my->realCoinBox->activeSelf();
        },
        kLongStep);
    Steer(false);
    coinsTaken += state::KnightWallet::Coins() - coins;
    if (!done) return Failed(Level() + " princess", "the gate was not reached");
    if (!state::MyManager::Instance()->canFinish) return Failed(Level() + " princess", "not freed");
    return state::KnightWallet::Coins() > coins || Failed(Level() + " coins", "none taken");
  }

  bool FinishLevel() {
    const bool firstLevel = state::KnightState::Current().selectedLevel() == 0;
    if (firstLevel) Show("castle-coin-box");
    if (!road_.Tap("HUD/CoinBox")) return Failed("coin box", "cannot be tapped");
    if (!road_.RunUntil([] { return game::testing::RoadPlayer::Shown("HUD/LevelCompletePanel"); }))
      return Failed("level complete", "no panel");
    if (firstLevel) Show("castle-level-complete");
    return true;
  }

  bool NextLevel(int level) {
    if (!road_.Tap("HUD/LevelCompletePanel/Next")) return Failed("next level", "no button");
    road_.RunFor(1.5);
    if (state::KnightState::Current().selectedLevel() != level - 1)
      return Failed("next level", "not level " + std::to_string(level));
    if (level == 2 || level == 5) Show("castle-level-" + std::to_string(level));
    return true;
  }

  // Walked into, the enemy bites once; the sword then fells it.
  bool MeetAnEnemy() {
    state::MyManager* my = state::MyManager::Instance();
    if (!my) return Failed("enemy", "no level");
    const int life = my->life;
    bool bitten = road_.RunUntil([&] {
      Steer(true, false);
      return my->life < life;
    });
    Walk(0);
    if (!bitten) return Failed("enemy", "no bite");
    heartsLost = life - my->life;
    Show("castle-bitten");
    bool felled = road_.RunUntil([&] {
      Walk(-1);  // back out of its reach, then the sword
      if (EnemyInReach()) {
        Walk(0);
        road_.Tap("HUD/ButtonAttack");
        road_.RunFor(0.5);
      }
      return Felled(last_.Get());
    });
    Walk(0);
    if (!felled) return Failed("enemy", "the sword did not fell it");
    Show("castle-enemy-felled");
    return heartsLost == 1 || Failed("enemy", "more than one heart for one bite");
  }

  // Into the zone: the question hangs over the planks. A wrong plank at an
  // end of the row is jumped on from outside (it gives way), then the right
  // one, from outside the row or through the room the fallen one left.
  bool AnswerThePlanks() {
    Zone* zone = engine::FindObjectOfType<Zone>();
    if (!zone) return Failed("planks", "none in level 2");
    if (!road_.RunUntil([&] {
          Steer(true);
          return zone->puzzleActive;
        }))
      return Failed("planks", "no question");
    Steer(false);
    road_.RunFor(0.3);
    Show("castle-planks-question");
    const auto& planks = zone->platforms;
    if (planks.size() < 3) return Failed("planks", "fewer than three");
    auto right = [&](const Plank* p) {
      return engine::Strings::EqualsIgnoreCase(p->assignedOptionKey,
                                               zone->currentQuestion->CorrectAnswerKey);
    };
    Plank* first = planks.front().Get();
    Plank* last = planks.back().Get();
    Plank* wrong = right(first) ? last : first;
    const float wrongSide = wrong == first ? -1.0f : 1.0f;
    if (!JumpOnto(*wrong, wrongSide) || !road_.RunUntil([&] { return Grounded(); }))
      return Failed("planks", "the wrong plank was not reached");
    if (!wrong->isCollapsed) return Failed("planks", "the wrong plank held");
    ++planksGivenWay;
    Show("castle-planks-wrong");
    Plank* good = nullptr;
    for (auto& p : planks)
      if (right(p.Get())) good = p.Get();
    if (!good) return Failed("planks", "no right plank");
    const float goodSide = good == first ? -1.0f : good == last ? 1.0f : wrongSide;
    if (!JumpOnto(*good, goodSide) || zone->puzzleActive)
      return Failed("planks", "the right plank was not reached");
    ++planksLit;
    WalkTo(good->transform()->position().x);  // to the middle of the lit plank
    road_.RunFor(0.3);
    Show("castle-planks-right");
    return true;
  }

  // Struck three times, the barrel's fuse ticks five times and it blows.
  bool LightTheTnt() {
    objects::Victim* tnt = nullptr;
    for (objects::Victim* v : engine::FindObjectsOfType<objects::Victim>(false))
      if (v->victimType == objects::VictimType::TNT) tnt = v;
    if (!tnt) return Failed("tnt", "none in level 5");
    engine::Ref<objects::Victim> barrel = tnt;
    const float at = tnt->transform()->position().x;
    if (!road_.RunUntil([&] {
          Steer(true, true);
          engine::platformer::Character* k = Knight();
          return k && Grounded() && k->transform()->position().x > at - 3.0f;
        }))
      return Failed("tnt", "not reached");
    Steer(false);
    if (!WalkTo(at - 1.0f)) return Failed("tnt", "not reached");
    for (int tries = 0; barrel && barrel->count1 < objects::Victim::kTntHits && tries < 8;
         ++tries) {
      road_.Tap("HUD/ButtonAttack");
      road_.RunFor(0.4);
    }
    if (!barrel || barrel->count1 < objects::Victim::kTntHits) return Failed("tnt", "not lit");
    bool shownTick = false;
    if (!road_.RunUntil([&] {
          if (!barrel) return true;
          tntTicks = barrel->count;
          if (!shownTick && barrel->count >= 2) {
            shownTick = true;
            Show("castle-tnt-countdown");
          }
          return barrel->count >= objects::Victim::kTntTicks;
        }))
      return Failed("tnt", "no countdown");
    road_.RunFor(0.1);
    Show("castle-tnt-blast");
    if (!road_.RunUntil([&] { return !barrel || !barrel->gameObject()->activeInHierarchy(); }))
      return Failed("tnt", "still there after the blast");
    return tntTicks == objects::Victim::kTntTicks || Failed("tnt", "the fuse skipped ticks");
  }

  bool ReachTheCheckpoint() {
    state::MyManager* my = state::MyManager::Instance();
    if (!road_.RunUntil([&] {
          Steer(true);
          return my->reacheCheckPoint;
        }))
      return Failed("checkpoint", "not reached");
    Steer(false);
    road_.RunFor(0.2);
    checkpointX_ = Knight()->transform()->position().x;
    Show("castle-checkpoint");
    return true;
  }

  // Up in the air short of it, then over it: the knight's feet come down
  // on its head.
  bool StompAnEnemy() {
    objects::Victim* enemy = NextEnemy();
    if (!enemy) return Failed("stomp", "no enemy ahead");
    engine::Ref<objects::Victim> target = enemy;
    const float ex = enemy->transform()->position().x;
    if (!WalkTo(ex - 1.7f)) return Failed("stomp", "not reached");
    const int life = state::MyManager::Instance()->life;
    if (!JumpOver(ex, enemy->transform()->position().y + 0.6f,
                  [&] { return Felled(target.Get()); }))
      return Failed("stomp", "not stomped");
    ++enemiesStomped;
    Show("castle-stomped");
    return state::MyManager::Instance()->life == life || Failed("stomp", "bitten");
  }

  // On to the spikes without a jump: the game over, in its checkpoint
  // variant.
  bool DieOnTheSpikes() {
    state::MyManager* my = state::MyManager::Instance();
    bool dead = road_.RunUntil([&] {
      engine::platformer::Character* k = Knight();
      if (k && SpikesAhead(*k)) {
        ReleaseJump();
        Walk(1, false);
      } else {
        Steer(true);
      }
      return my->isGameOver;
    });
    Walk(0);
    ReleaseJump();
    if (!dead) return Failed("spikes", "no game over");
    road_.RunFor(0.3);
    Show("castle-game-over");
    return game::testing::RoadPlayer::Shown("HUD/GameOverPanel/Checkpoint") ||
           Failed("game over", "not the checkpoint's panel");
  }

  bool ContinueAtTheCheckpoint() {
    if (!road_.Tap("HUD/GameOverPanel/Continue")) return Failed("continue", "no button");
    state::MyManager* my = state::MyManager::Instance();
    // The kill's wait ends and the checkpoint spawns the knight.
    if (!road_.RunUntil([&] {
          engine::platformer::Character* k = Knight();
          return k && !k->isDead && Grounded() &&
                 std::abs(k->transform()->position().x - checkpointX_) < 2.5f;
        }))
      return Failed("continue", "not back at the checkpoint");
    road_.RunFor(2.5);  // no second spawn follows
    engine::platformer::Character* k = Knight();
    respawnedAtCheckpoint =
        !k->isDead && std::abs(k->transform()->position().x - checkpointX_) < 2.5f;
    Show("castle-respawned");
    if (!respawnedAtCheckpoint) return Failed("continue", "moved away from the checkpoint");
    return my->life == 3 || Failed("continue", "hearts not refilled");
  }

  // The fire button held until the stars run out: the next shot asks the
  // reload question, and a right answer brings ten stars.
  bool ThrowAllStars() {
    auto& input = engine::platformer::VirtualInput::Current();
    quizShots_ = "castle-reload";
    Panel* panel = engine::FindObjectOfType<Panel>();
    if (!panel) return Failed("reload", "no quiz panel");
    bool shownThrow = false;
    input.SetButtonDown("Fire");
    bool asked = road_.RunUntil(
        [&] {
          if (!shownThrow && state::KnightWallet::Stars() < state::MyManager::kStartShuriken) {
            shownThrow = true;
            Show("castle-stars");
          }
          return panel->isAnswering();
        },
        kLongStep);
    input.SetButtonUp("Fire");
    if (!asked) return Failed("reload", "no question");
    if (state::KnightWallet::Stars() != 0) return Failed("reload", "asked with stars left");
    if (!AnswerThePanel()) return false;
    if (!road_.RunUntil([&] { return !panel->isAnswering() && !Shown(panel->panelRoot.Get()); }))
      return Failed("reload", "the panel stays");
    starsReloaded = state::KnightWallet::Stars();
    Show("castle-reloaded");
    return starsReloaded == 10 || Failed("reload", "not ten stars");
  }

  bool BackToHub() {
    if (!road_.Tap("HUD/ButtonPause")) return Failed("pause", "no button");
    road_.RunFor(0.2);
    Show("castle-paused");
    if (!road_.Tap("HUD/PausePanel/Menu")) return Failed("pause", "no Menu");
    if (!road_.WaitForScene("KnightMenu")) return Failed("menu", "not back");
    road_.RunFor(0.3);
    if (!road_.Tap("Menu/ButtonBack")) return Failed("menu", "no Home");
    return road_.WaitForScene("MainScene") || Failed("hub", "not back");
  }

 private:
  using Zone = ViveradovUdiri::Platforming::KnowledgePlatformZone;
  using Plank = ViveradovUdiri::Platforming::AnswerPlatform;
  using Panel = ViveradovUdiri::UI::QuizUIController;

  void Show(const std::string& screen) {
    if (road_.onScreen) road_.onScreen(screen);
  }
  static std::string Level() {
    return "level " + std::to_string(state::KnightState::Current().selectedLevel() + 1);
  }
  static engine::platformer::Character* Knight() {
    level::LevelManager* lm = level::LevelManager::Instance();
    return lm ? lm->_player.Get() : nullptr;
  }
  static bool Grounded() {
    engine::platformer::Character* k = Knight();
    return k && k->controller()->isGrounded();
  }
  static bool Shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }

  // The on-screen arrow held (or let go); the jump and the sword when due; a
  // question on the quiz panel answered.
  void Steer(bool on, bool strike = true) {
    auto& input = engine::platformer::VirtualInput::Current();
    if (on && PanelAsking()) {
      Walk(0);
      AnswerThePanel();
      return;
    }
    engine::platformer::Character* k = Knight();
    if (!on || !k || k->isDead) {
      Walk(0);
      return;
    }
    Walk(1);
    // Jump held for the whole rise: a full jump.
    if (!jumpHeld_ && k->controller()->isGrounded() && KnightGameScene::ObstacleAhead(*k)) {
      input.SetButtonDown("Jump");
      jumpHeld_ = true;
    } else if (jumpHeld_ && !k->controller()->isGrounded() && k->controller()->velocity.y <= 0) {
      ReleaseJump();
    }
    if (strike && SomethingToStrike(*k)) road_.Tap("HUD/ButtonAttack");
  }
  void ReleaseJump() {
    if (jumpHeld_) engine::platformer::VirtualInput::Current().SetButtonUp("Jump");
    jumpHeld_ = false;
  }

  // The arrow, with the run button held while it is (or not).
  void Walk(float axis, bool run = true) {
    auto& input = engine::platformer::VirtualInput::Current();
    input.SetAxis("Horizontal", axis);
    bool wantRun = axis != 0 && run;
    if (wantRun && !running_) input.SetButtonDown("Run");
    if (!wantRun && running_) input.SetButtonUp("Run");
    running_ = wantRun;
  }

  // Along the ground to `x`, at a walk.
  bool WalkTo(float x) {
    bool there = road_.RunUntil(
        [&] {
          engine::platformer::Character* k = Knight();
          if (!k) return false;
          float dx = x - k->transform()->position().x;
          if (std::abs(dx) < 0.12f) {
            Walk(0);
            return Grounded() && std::abs(k->controller()->velocity.x) < 0.01f;
          }
          Walk(std::abs(dx) < 0.5f ? (dx > 0 ? 0.3f : -0.3f) : (dx > 0 ? 1.0f : -1.0f), false);
          return false;
        },
        std::chrono::seconds(10));
    Walk(0);
    return there;
  }

  // From the ground beside `x`: a full jump straight up, then across once
  // the feet are above `top`, until `landed` holds.
  template <class Landed>
  bool JumpOver(float x, float top, Landed landed) {
    auto& input = engine::platformer::VirtualInput::Current();
    ReleaseJump();
    road_.RunFor(0.05);
    input.SetButtonDown("Jump");
    jumpHeld_ = true;
    double left = 3.0;
    bool done = road_.RunUntil([&] {
      engine::platformer::Character* k = Knight();
      if (!k || landed()) return true;
      engine::Vector3 p = k->transform()->position();
      float feet = p.y - 0.75f, dx = x - p.x;
      if (jumpHeld_ && !k->controller()->isGrounded() && k->controller()->velocity.y <= 0)
        ReleaseJump();
      if (std::abs(dx) < 0.2f)
        Walk(0);
      else if (feet > top)
        Walk(dx > 0 ? 1.0f : -1.0f);
      left -= 1.0 / 60;
      return left < 0;
    });
    Walk(0);
    ReleaseJump();
    return done && landed();
  }

  // Onto a plank from its `side` (-1 left, +1 right): the plank gives way
  // (wrong) or lights (right).
  bool JumpOnto(Plank& plank, float side) {
    engine::Vector3 p = plank.transform()->position();
    if (!WalkTo(p.x + side * 1.3f)) return false;
    const bool lit = !plank.isCollapsed;
    bool landed =
        JumpOver(p.x, p.y, [&] { return plank.isCollapsed || (lit && !plank.zone->puzzleActive); });
    road_.RunFor(0.2);
    return landed;
  }

  bool PanelAsking() {
    Panel* panel = engine::FindObjectOfType<Panel>();
    return panel && panel->isAnswering();
  }
  // The right option tapped on the quiz panel; its verdict shown.
  bool AnswerThePanel() {
    Panel* panel = engine::FindObjectOfType<Panel>();
    if (!panel || !panel->currentQuestion()) return Failed("quiz", "nothing asked");
    const std::string shots = quizShots_.empty() ? "castle-chest" : quizShots_;
    const bool shown = !quizShots_.empty() || chestsOpened == 0;  // the first chest's pictures
    road_.RunFor(0.3);
    if (shown) Show(shots + "-question");
    std::string key;
    for (const auto& [k, text] : panel->currentQuestion()->Options)
      if (engine::Strings::EqualsIgnoreCase(k, panel->currentQuestion()->CorrectAnswerKey)) key = k;
    if (!road_.Tap("QuizCanvas/QuizPanel/Options/Option_" + key))
      return Failed("quiz", "no option " + key);
    road_.RunFor(0.3);
    if (shown) Show(shots + "-verdict");
    if (quizShots_.empty()) {
      if (!road_.RunUntil([&] { return !Shown(panel->panelRoot.Get()); }))
        return Failed("chest", "the panel stays");
      road_.RunFor(0.5);
      if (!ChestOpenedHere()) return Failed("chest", "not opened");
      if (shown) Show("castle-chest-open");
      ++chestsOpened;
    }
    return true;
  }

  static bool ChestOpenedHere() {
    engine::platformer::Character* k = Knight();
    if (!k) return false;
    for (auto* chest :
         engine::FindObjectsOfType<ViveradovUdiri::Interaction::KnowledgeChest>(false))
      if (chest->isInteracted &&
          std::abs(chest->transform()->position().x - k->transform()->position().x) < 3)
        return true;
    return false;
  }

  // A box, the princess or an enemy within the sword's reach, still standing.
  bool SomethingToStrike(const engine::platformer::Character& k) {
    engine::Vector3 p = k.transform()->position();
    for (engine::Collider2D* c : engine::Physics2D::OverlapBoxAll({p.x + 1.0f, p.y}, {0.9f, 1.2f},
                                                                  0, engine::Physics2D::AllLayers,
                                                                  engine::QueryTriggers::Collide)) {
      auto* v = c->GetComponent<objects::Victim>();
      if (!v || !v->gameObject()->activeInHierarchy()) continue;
      if (v->victimType == objects::VictimType::woodBox) return Counted(v, boxesBroken);
      if (v->victimType == objects::VictimType::Princess)
        return !state::MyManager::Instance()->canFinish;
      if (v->victimType == objects::VictimType::Enemy && !Felled(v))
        return Counted(v, enemiesFelled);
    }
    return false;
  }
  // Struck now: counted once, the first time it is in reach.
  bool Counted(objects::Victim* v, int& count) {
    if (v == last_.Get()) return true;
    last_ = v;
    ++count;
    return true;
  }
  // An enemy struck down bites no more.
  static bool Felled(objects::Victim* enemy) {
    if (!enemy || enemy->victimType != objects::VictimType::Enemy) return false;
    auto* bite = enemy->gameObject()->GetComponentInChildren<objects::Attacker>(true);
    return bite && !bite->enabled();
  }
  bool EnemyInReach() {
    engine::platformer::Character* k = Knight();
    return k && SomethingToStrike(*k);
  }
  // The nearest enemy still standing ahead of the knight.
  static objects::Victim* NextEnemy() {
    engine::platformer::Character* k = Knight();
    if (!k) return nullptr;
    const float x = k->transform()->position().x;
    objects::Victim* next = nullptr;
    for (objects::Victim* v : engine::FindObjectsOfType<objects::Victim>(false)) {
      float vx = v->transform()->position().x;
      if (v->victimType == objects::VictimType::Enemy && !Felled(v) && vx > x &&
          (!next || vx < next->transform()->position().x))
        next = v;
    }
    return next;
  }
  static bool SpikesAhead(const engine::platformer::Character& k) {
    engine::Vector3 p = k.transform()->position();
    for (engine::Collider2D* c : engine::Physics2D::OverlapBoxAll(
             {p.x + 1.3f, p.y - 0.45f}, {1.2f, 0.5f}, 0, engine::Physics2D::AllLayers,
             engine::QueryTriggers::Collide))
      if (c->GetComponent<engine::platformer::KillOnTouch>()) return true;
    return false;
  }

  bool Failed(const std::string& step, const std::string& why) {
    failure = step + ": " + why;
    return false;
  }

  // A whole level, or a hundred stars thrown: room for a slow (sanitized) build.
  static constexpr std::chrono::seconds kLongStep{120};

  game::testing::RoadPlayer& road_;
  bool jumpHeld_ = false;
  bool running_ = false;
  float checkpointX_ = 0;
  std::string quizShots_;  // empty: a chest's question
  engine::Ref<objects::Victim> last_;
};

}  // namespace game::sidegames::platformer::testing
