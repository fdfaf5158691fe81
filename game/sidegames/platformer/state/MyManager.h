#pragma once
// The game scene's manager: the rule book of one level. Lives, score and best
// score, what the pickups, stars and purchases do to the castle's currencies
// (KnightWallet), the game over, the thunder and the per-level values the
// level manager reads. One per load of the scene: every level starts afresh.
//
//   MyManager::Instance()->TakeCoin();      // +1 coin, +10 score, one commit
//   MyManager::Instance()->DecreaseLife(1);  // a hit
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include "engine/platformer/Character.h"
#include "engine/ui/Image.h"
#include "game/sidegames/platformer/state/KnightWallet.h"

namespace game::sidegames::platformer::objects {
class PlayerController;
}

namespace game::sidegames::platformer::state {

class MyManager : public engine::Behaviour<MyManager> {
 public:
  static MyManager* Instance();
  // What a level starts with at least; what was bought in the menu is kept.
  static constexpr int kStartShuriken = 100;
  static constexpr int kStartGem = 50;
  static constexpr int kScorePerItem = 10;
  static constexpr double kThunderDelay = 0.05;

  std::vector<engine::Vector3> levelBoundCenter;   // centre of the level bounds
  std::vector<engine::Vector3> levelBoundExtends;  // half-size of the level bounds
  std::vector<engine::Vector3> playerPos;          // start point
  std::vector<engine::Vector3> respawnPos;         // continue point after a game over
  engine::Ref<objects::PlayerController> player;
  int life = 3;
  int gameScore = 0;
  engine::Ref<engine::GameObject> thunder;
  bool canFinish = false;
  bool isGameOver = false;
  bool reacheCheckPoint = false;
  engine::Ref<engine::GameObject> levelComplete;
  engine::Ref<engine::GameObject> fakeCoinBox, realCoinBox;
  engine::Ref<engine::GameObject> gameTip;
  engine::Ref<engine::GameObject> gameoverSplash;
  engine::Ref<engine::ui::Image> gameOverImage;
  std::array<std::shared_ptr<engine::Sprite>, 2> gamoOverSpriteType;  // without, with checkpoint
  std::array<engine::Ref<engine::GameObject>, 2> gameOverContent;
  std::vector<engine::Ref<engine::GameObject>> enemyList;
  std::vector<engine::Ref<engine::GameObject>> fallBridgeList;
  engine::Ref<engine::ui::Image> bg;
  std::vector<std::shared_ptr<engine::Sprite>> bgSpr;
  engine::Ref<engine::platformer::Character> player1;
  // Raised after every change of the score; the HUD listens.
  engine::Event<> onItemsChanged;
  // Raised with the lives left when a hit leaves some; the HUD hides a heart.
  engine::Event<int> onLifeLost;

  // A coin taken: one coin and 10 points. A gem: blue ones add a gem, every
  // colour 10 points.
  void TakeCoin();
  void TakeGem(bool blue);
  // One star thrown; a right answer of the reload quiz adds `n`.
  void ThrowStar() { KnightWallet::AddStars(-1); }
  void ReloadStars(int n) { KnightWallet::AddStars(n); }
  // The pause shop: the goods and the price in one commit, and the points
  // of its two steps (10 for stars, 20 for gems). False when the coins do
  // not cover the price.
  bool Buy(int price, KnightWallet::Goods goods, int amount);
  void GetItemValue();
  void CheckBestScore();
  void DecreaseLife(int lifeMinus);
  void SetBackground();
  void Attack();
  void Jump();
  void Jumppppp();
  void Thunder();
  void ExPlosion();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void HookKit();
  void ShowGameOver();
  // +10 and the best score, written inside the caller's commit.
  void Score(int points);
  engine::Routine ThunderCo();
  inline static engine::Ref<MyManager> instance_;
};

}  // namespace game::sidegames::platformer::state
