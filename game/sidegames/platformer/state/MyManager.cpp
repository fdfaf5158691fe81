#include "game/sidegames/platformer/state/MyManager.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/EngineFind.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/platformer/Character.h"
#include "engine/platformer/CharacterMelee.h"
#include "engine/platformer/CharacterShoot.h"
#include "engine/platformer/GameManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/sidegames/platformer/state/AdsControl.h"
#include "game/sidegames/platformer/state/Audio.h"
#include "game/sidegames/platformer/state/KnightState.h"
#include "game/sidegames/platformer/objects/PlayerController.h"
#include "game/sidegames/platformer/objects/SpecialBlock.h"
#include "game/sidegames/platformer/objects/ThrowingStar.h"
#include "game/sidegames/platformer/screens/UIManager.h"
#include "game/sidegames/platformer/objects/Victim.h"

namespace game::sidegames::platformer::state {
using objects::PlayerController;
using objects::SpecialBlock;
using objects::ThrowingStar;
using objects::Victim;
using screens::UIManager;

namespace {

using engine::PlayerPrefs;
using engine::platformer::GameManager;

constexpr int kAttackSound = 5;
constexpr int kExplosionSound = 2;
constexpr int kThunderSound = 6;

}  // namespace

MyManager* MyManager::Instance() {
  if (!instance_) instance_ = engine::FindObjectOfType<MyManager>(false);
  return instance_.Get();
}

void MyManager::Awake() { instance_ = this; }

void MyManager::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
}

void MyManager::Start() {
  StartItems();
  GameManager& gm = GameManager::Instance();
  if (engine::platformer::Character* c = gm.Player()) {
    player1 = c;
    player = c->GetComponent<PlayerController>();
    if (auto* shoot = c->GetComponent<engine::platformer::CharacterShoot>())
      ThrowingStar::Arm(*shoot);
  }
  life = 3;
  GetItemValue();
  SetBackground();
  HookKit();
  onItemsChanged.Invoke();
}

void MyManager::StartItems() {
  // The level's stock is a floor, never a cap: stars and gems bought in the
  // menu stay.
  engine::KeyValueStore::Batch batch(PlayerPrefs::Store());
  PlayerPrefs::SetInt("shuriken", std::max(PlayerPrefs::GetInt("shuriken"), kStartShuriken));
  PlayerPrefs::SetInt("gem", std::max(PlayerPrefs::GetInt("gem"), kStartGem));
  PlayerPrefs::Save();
}

void MyManager::HookKit() {
  GameManager& gm = GameManager::Instance();
  gm.onPauseChanged.Add(this, [](bool paused) {
    if (paused) AdsControl::Instance().showAds();
  });
  if (engine::platformer::Character* c = player1.Get())
    c->onKill.Add(this, [this] { DecreaseLife(3); });
}

void MyManager::SetItemValue(int type, int shurikenAdd, int gemAdd, int coinAdd) {
  {
    engine::KeyValueStore::Batch batch(PlayerPrefs::Store());
    switch (type) {
      case 1:
        shuriken += shurikenAdd;
        PlayerPrefs::SetInt("shuriken", shuriken);
        break;
      case 3:
        gem += gemAdd;
        PlayerPrefs::SetInt("gem", gem);
        break;
      case 4:
        coin += coinAdd;
        PlayerPrefs::SetInt("coin", coin);
        break;
      default:
        break;
    }
    if (type >= 2 && type <= 4) {
      gameScore += kScorePerItem;
      CheckBestScore();
    }
    PlayerPrefs::Save();
  }
  onItemsChanged.Invoke();
}

void MyManager::GetItemValue() {
  gameScore = 0;
  gem = PlayerPrefs::GetInt("gem");
  shuriken = PlayerPrefs::GetInt("shuriken");
  coin = PlayerPrefs::GetInt("coin");
}

void MyManager::CheckBestScore() {
  if (PlayerPrefs::GetInt("bestscore") < gameScore) {
    PlayerPrefs::SetInt("bestscore", gameScore);
    PlayerPrefs::Save();
  }
}

void MyManager::DecreaseLife(int lifeMinus) {
  life -= lifeMinus;
  if (life >= 1) {
    if (UIManager* hud = UIManager::Instance()) hud->ShowHeart(life, false);
    return;
  }
  ShowGameOver();
}

void MyManager::ShowGameOver() {
  isGameOver = true;
  AdsControl::Instance().showAds();
  if (engine::GameObject* panel = gameoverSplash.Get()) panel->SetActive(true);
  int variant = reacheCheckPoint ? 1 : 0;
  if (engine::ui::Image* image = gameOverImage.Get())
    if (gamoOverSpriteType[variant]) image->SetSprite(gamoOverSpriteType[variant]);
  for (int i = 0; i < 2; ++i)
    if (engine::GameObject* content = gameOverContent[i].Get()) content->SetActive(i == variant);
  GameManager::Instance().SetTimeScale(0);
}

void MyManager::SetBackground() {
  int level = state::KnightState::Current().selectedLevel();
  int picture = level < 0 ? -1 : level <= 11 ? 0 : level <= 23 ? 1 : level <= 35 ? 3 : -1;
  engine::ui::Image* image = bg.Get();
  if (!image || picture < 0) return;
  if (picture < int(bgSpr.size()) && bgSpr[picture]) image->SetSprite(bgSpr[picture]);
}

void MyManager::Attack() {
  PlayerController* p = player.Get();
  if (!p) return;
  p->isWalking = true;
  p->Attack(1);
  Audio::Effect(kAttackSound);
  // The sword's reach does the hitting.
  if (engine::platformer::Character* c = player1.Get())
    if (auto* melee = c->GetComponent<engine::platformer::CharacterMelee>()) melee->Attack();
}

void MyManager::Jump() {
  if (PlayerController* p = player.Get()) p->Jump();
}

void MyManager::Jumppppp() {
  if (engine::platformer::Character* c = player1.Get()) c->JumpStart();
}

void MyManager::Thunder() {
  engine::GameObject* effect = thunder.Get();
  if (PlayerPrefs::GetInt("gem") <= 0 || (effect && effect->activeSelf())) return;
  if (effect) effect->SetActive(true);
  Audio::Effect(kThunderSound);
  SetItemValue(3, 0, -1, 0);
  StartRoutine(ThunderCo());
}

engine::Routine MyManager::ThunderCo() {
  co_await engine::WaitForSeconds{kThunderDelay};
  ExPlosion();
}

void MyManager::ExPlosion() {
  Audio::Effect(kExplosionSound);
  for (const auto& entry : enemyList) {
    engine::GameObject* enemy = entry.Get();
    if (!enemy || !enemy->activeInHierarchy()) continue;
    Victim* victim = enemy->GetComponent<Victim>();
    if (victim && victim->IsSaw()) enemy->SetActive(false);
  }
}

void MyManager::StartBridges() {
  for (const auto& entry : fallBridgeList)
    if (engine::GameObject* o = entry.Get())
      if (auto* block = o->GetComponent<SpecialBlock>()) block->startFall = true;
}

}  // namespace game::sidegames::platformer::state
