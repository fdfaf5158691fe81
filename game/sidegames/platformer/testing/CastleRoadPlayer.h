#pragma once
// The castle's road as a child plays it, from the hub by taps on what the
// screens show: the castle, its menu and level grid, level 1 walked with the
// on-screen controls (coins taken, a box broken with the sword, the princess
// freed), the coin box and the level-complete panel, "Next level" into
// level 2, where an enemy's bite takes a heart and the sword fells it, and
// back through the pause panel, the menu and its Home button to the hub.
// Headless and window hands share it, as they share RoadPlayer.
//
//   game::testing::RoadPlayer road(hands);  CastleRoadPlayer castle(road);
//   ASSERT_TRUE(road.AgreeToPrivacy());  ASSERT_TRUE(castle.Run()) << castle.failure;
#include <string>

#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/platformer/Character.h"
#include "engine/platformer/VirtualInput.h"
#include "game/sidegames/platformer/level/LevelManager.h"
#include "game/sidegames/platformer/objects/Attacker.h"
#include "game/sidegames/platformer/objects/Victim.h"
#include "game/sidegames/platformer/state/KnightState.h"
#include "game/sidegames/platformer/state/KnightWallet.h"
#include "game/sidegames/platformer/state/MyManager.h"
#include "game/sidegames/platformer/testing/ScriptedKnight.h"
#include "game/testing/RoadPlayer.h"

namespace game::sidegames::platformer::testing {

class CastleRoadPlayer {
 public:
  explicit CastleRoadPlayer(game::testing::RoadPlayer& road) : road_(road) {}

  std::string failure;  // "<step>: why" of the step that went wrong
  int coinsTaken = 0, boxesBroken = 0, heartsLost = 0, enemiesFelled = 0;

  bool Run() {
    return OpenCastle() && OpenFirstLevel() && PlayToThePrincess() && FinishLevel() &&
           NextLevel() && MeetAnEnemy() && BackToHub();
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
  // stands in reach, until the gate has taken the knight.
  bool PlayToThePrincess() {
    const int coins = state::KnightWallet::Coins();
    bool shownCoin = false;
    bool done = road_.RunUntil([&] {
      Steer(true);
      if (!shownCoin && state::KnightWallet::Coins() > coins) {
        shownCoin = true;
        Show("castle-coin");
      }
      state::MyManager* my = state::MyManager::Instance();
      return my && my->realCoinBox && my->realCoinBox->activeSelf();
    });
    Steer(false);
    coinsTaken = state::KnightWallet::Coins() - coins;
    if (!done) return Failed("princess", "the gate was not reached");
    if (!state::MyManager::Instance()->canFinish) return Failed("princess", "not freed");
    return coinsTaken > 0 || Failed("coins", "none taken");
  }

  bool FinishLevel() {
    Show("castle-coin-box");
    if (!road_.Tap("HUD/CoinBox")) return Failed("coin box", "cannot be tapped");
    if (!road_.RunUntil([] { return game::testing::RoadPlayer::Shown("HUD/LevelCompletePanel"); }))
      return Failed("level complete", "no panel");
    Show("castle-level-complete");
    return true;
  }

  bool NextLevel() {
    if (!road_.Tap("HUD/LevelCompletePanel/Next")) return Failed("next level", "no button");
    road_.RunFor(1.5);
    if (state::KnightState::Current().selectedLevel() != 1)
      return Failed("next level", "not level 2");
    Show("castle-level-2");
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
  void Show(const std::string& screen) {
    if (road_.onScreen) road_.onScreen(screen);
  }
  static engine::platformer::Character* Knight() {
    level::LevelManager* lm = level::LevelManager::Instance();
    return lm ? lm->_player.Get() : nullptr;
  }

  // The on-screen arrow held (or let go); the jump and the sword when due.
  void Steer(bool on, bool strike = true) {
    auto& input = engine::platformer::VirtualInput::Current();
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
      input.SetButtonUp("Jump");
      jumpHeld_ = false;
    }
    if (strike && SomethingToStrike(*k)) road_.Tap("HUD/ButtonAttack");
  }

  // The arrow, with the run button held while it is.
  void Walk(float axis) {
    auto& input = engine::platformer::VirtualInput::Current();
    input.SetAxis("Horizontal", axis);
    if (axis != 0 && !running_) input.SetButtonDown("Run");
    if (axis == 0 && running_) input.SetButtonUp("Run");
    running_ = axis != 0;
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
      if (v->victimType == objects::VictimType::Enemy) return Counted(v, enemiesFelled);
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

  bool Failed(const std::string& step, const std::string& why) {
    failure = step + ": " + why;
    return false;
  }

  game::testing::RoadPlayer& road_;
  bool jumpHeld_ = false;
  bool running_ = false;
  engine::Ref<objects::Victim> last_;
};

}  // namespace game::sidegames::platformer::testing
