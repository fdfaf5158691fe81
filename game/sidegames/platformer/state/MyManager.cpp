/*
 * Runs the rules of one level: input and pickups come in as method calls, currency changes go out
 * through KnightWallet, and the screens hear of them through events. Score changes ride along as
 * the wallet's callback, so a new best score lands in the same commit as the currency. Start must
 * run before the player actions do anything, since it finds the knight and hooks the kill and
 * pause events. Damage and kills both end in DecreaseLife, which either reports the lives left or
 * stops time and shows the game over.
 */
#include "game/sidegames/platformer/state/MyManager.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/EngineFind.h"
#include "engine/core/Log.h"
#include "engine/device/Vibration.h"
#include "engine/physics/Collider2D.h"
#include "engine/platformer/Character.h"
#include "engine/platformer/CharacterMelee.h"
#include "engine/platformer/CharacterShoot.h"
#include "engine/platformer/GameManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/sidegames/platformer/objects/PlayerController.h"
#include "game/sidegames/platformer/objects/Victim.h"
#include "game/sidegames/platformer/state/AdsControl.h"
#include "game/sidegames/platformer/state/Audio.h"
#include "game/sidegames/platformer/state/KnightState.h"

namespace game::sidegames::platformer::state {
using objects::PlayerController;
using objects::Victim;

namespace {

using engine::PlayerPrefs;
using engine::platformer::GameManager;

constexpr int kAttackSound = 5;
constexpr int kExplosionSound = 2;
constexpr int kThunderSound = 6;

}  // namespace

MyManager* MyManager::Instance() {
  // Covers a call made before Awake has run, and one after OnDestroy has cleared the reference.
  if (!instance_) instance_ = engine::FindObjectOfType<MyManager>(false);
  return instance_.Get();
}

void MyManager::Awake() { instance_ = this; }

void MyManager::OnDestroy() {
  // Another manager may have registered itself in Awake already; its reference must survive this
  // one's end.
  if (instance_.Get() == this) instance_ = nullptr;
}

void MyManager::Start() {
  // The level's stock is a floor, never a cap: stars and gems bought in the
  // menu stay.
  KnightWallet::StockForLevel(kStartShuriken, kStartGem);
  GameManager& gm = GameManager::Instance();
  if (engine::platformer::Character* c = gm.Player()) {
    player1 = c;
    player = c->GetComponent<PlayerController>();
  }
  life = 3;
  GetItemValue();
  SetBackground();
  HookKit();
  // Nothing has been scored yet, but listeners get a first signal to draw their starting values.
  onItemsChanged.Invoke();
}

void MyManager::HookKit() {
  GameManager& gm = GameManager::Instance();
  gm.onPauseChanged.Add(this, [](bool paused) {
    if (paused) AdsControl::Instance().showAds();
  });
  if (engine::platformer::Character* c = player1.Get())
    c->onKill.Add(this, [this] {
      engine::Vibration::Vibrate();
      // Life starts at 3, so taking 3 leaves 0 or less and ends the game however many hearts
      // remain.
      DecreaseLife(3);
    });
}

void MyManager::TakeCoin() {
  KnightWallet::AddCoins(1, [this] { Score(kScorePerItem); });
  onItemsChanged.Invoke();
}

void MyManager::TakeGem(bool blue) {
  if (blue) {
    KnightWallet::AddGems(1, [this] { Score(kScorePerItem); });
  } else {
    // Other colours add no currency, so there is no wallet call to open the batch for the best
    // score.
    engine::KeyValueStore::Batch oneCommit(PlayerPrefs::Store());
    Score(kScorePerItem);
  }
  onItemsChanged.Invoke();
}

bool MyManager::Buy(int price, KnightWallet::Goods goods, int amount) {
  int points = goods == KnightWallet::Goods::Gems ? 2 * kScorePerItem : kScorePerItem;
  if (!KnightWallet::Buy(price, goods, amount, [&] { Score(points); })) return false;
  onItemsChanged.Invoke();
  return true;
}

void MyManager::Score(int points) {
  // The score grows in memory and is added once per callback run, so the wallet must run each
  // callback exactly once.
  gameScore += points;
  CheckBestScore();
}

void MyManager::GetItemValue() { gameScore = 0; }

void MyManager::CheckBestScore() {
  // An equal score writes nothing. The Save here falls inside the batch the caller has opened.
  if (PlayerPrefs::GetInt("bestscore") < gameScore) {
    PlayerPrefs::SetInt("bestscore", gameScore);
    PlayerPrefs::Save();
  }
}

void MyManager::DecreaseLife(int lifeMinus) {
  // Three hits of 1 give 2, 1 and 0; the last one skips onLifeLost and goes straight to the game
  // over.
  life -= lifeMinus;
  if (life >= 1) {
    onLifeLost.Invoke(life);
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
  // Scaled time stands still from here, so waits that count it do not advance until the scale is
  // restored.
  GameManager::Instance().SetTimeScale(0);
}

void MyManager::SetBackground() {
  int level = state::KnightState::Current().selectedLevel();
  // Levels count from 0: 0 to 11 take picture 0, 12 to 23 picture 1, 24 to 35 picture 3. Anything
  // else gives -1 and keeps the image as it is.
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
  // An effect still showing blocks a second thunder, so no gem is spent until it has been switched
  // off.
  if (KnightWallet::Gems() <= 0 || (effect && effect->activeSelf())) return;
  if (effect) effect->SetActive(true);
  Audio::Effect(kThunderSound);
  KnightWallet::AddGems(-1, [this] { Score(kScorePerItem); });
  onItemsChanged.Invoke();
  StartRoutine(ThunderCo());
}

engine::Routine MyManager::ThunderCo() {
  co_await engine::WaitForSeconds{kThunderDelay};
  ExPlosion();
}

void MyManager::ExPlosion() {
  Audio::Effect(kExplosionSound);
  // Enemies are switched off but stay in the list, so entries that are gone or inactive have to be
  // skipped on a later thunder.
  for (const auto& entry : enemyList) {
    engine::GameObject* enemy = entry.Get();
    if (!enemy || !enemy->activeInHierarchy()) continue;
    Victim* victim = enemy->GetComponent<Victim>();
    if (victim && victim->IsSaw()) enemy->SetActive(false);
  }
}

}  // namespace game::sidegames::platformer::state
