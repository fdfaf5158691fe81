#pragma once
// The game scene's manager: the rule book of one level. Lives, score and best
// score, the three currencies kept in the preferences (coins, gems, throwing
// stars), the game over, the thunder and the per-level values the level
// manager reads. One per load of the scene: every level starts afresh.
//
//   MyManager::Instance()->SetItemValue(4, 0, 0, 1);  // a coin: +1 coin, +10 score
//   MyManager::Instance()->DecreaseLife(1);          // a hit
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include "engine/platformer/Character.h"
#include "engine/ui/Image.h"
#include "game/sidegames/platformer/objects/PlayerController.h"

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
  int gem = 0, shuriken = 0, coin = 0;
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
  // Raised after every change of the counts or the score; the HUD listens.
  engine::Event<> onItemsChanged;

  // type 1 stars, 2 score only, 3 gems, 4 coins; each but 1 adds 10 to the score.
  void SetItemValue(int type, int shurikenAdd, int gemAdd, int coinAdd);
  void GetItemValue();
  void CheckBestScore();
  void DecreaseLife(int lifeMinus);
  void SetBackground();
  void Attack();
  void Jump();
  void Jumppppp();
  void Thunder();
  void ExPlosion();
  // A switch was hit: every registered special block starts to fall.
  void StartBridges();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void StartItems();
  void HookKit();
  void ShowGameOver();
  engine::Routine ThunderCo();
  inline static engine::Ref<MyManager> instance_;
};

}  // namespace game::sidegames::platformer::state
