/*
 * Runs a coin from contact to payout to return. Touching the monkey leads to Collect at once,
 * while touching the magnet starts MagnetPull, which pays at the end of the pull. Both pay through
 * Count and use delayed calls by name to hide the coin and bring it back, which is why those two
 * methods are registered. orgPos holds the home position and must be recorded before the coin
 * moves.
 */
#include "game/runner/collectables/CollectCoin.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/text/TextMeshEffects.h"
#include "game/runner/collectables/RunCounters.h"
#include "game/runner/missions/MissionManager.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/run/Manage.h"

namespace game::runner::collectables {

using engine::Vector3;
using frame::PlaySounds;
using player::MonkeyController2D;
using run::Manage;

void CollectCoin::DeclareMethods(engine::MethodTable& t) {
  t.Add("DisableRenderer", &CollectCoin::DisableRenderer);
  t.Add("WaitAndTurnOff", &CollectCoin::WaitAndTurnOff);
}

void CollectCoin::Awake() {
  gameManager = engine::GameObject::Find("_GameManager");
  if (gameManager) manage = gameManager->GetComponent<Manage>();
  if (auto* m = engine::GameObject::FindWithTag("Monkey")) {
    Monkey = m->transform();
    controller = m->GetComponent<MonkeyController2D>();
  }
  // More than one child is required because the renderer is taken from index 1; failing that, a
  // renderer found among the children serves.
  if (auto* mesh = transform()->Find("NovcicNovi"); mesh && mesh->childCount() > 1)
    novcicMeshRenderer = mesh->GetChild(1)->gameObject()->GetComponent<engine::Renderer>();
  if (!novcicMeshRenderer) novcicMeshRenderer = GetComponentInChildren<engine::Renderer>();
  orgPos = transform()->localPosition();
}

void CollectCoin::Start() {
  // Fills in what Awake could not find by name or tag, using the shared instances.
  if (!manage) manage = Manage::Instance();
  if (!controller) controller = MonkeyController2D::Instance();
  if (!Monkey && controller) Monkey = controller->transform();
  if (manage && manage->coinsCollectedText) {
    coinsCollectedText = manage->coinsCollectedText;
    effects = coinsCollectedText->gameObject()->GetComponent<frame::TextMeshEffects>();
  }
}

void CollectCoin::SetTrigger(bool on) {
  if (auto* c = GetComponent<engine::Collider2D>()) c->SetEnabled(on);
}

void CollectCoin::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.CompareTag("Monkey")) {
    if (MonkeyTakesCoins(controller.Get())) Collect();
  } else if (other.CompareTag("Magnet") && !magnetDrag) {
    magnetDrag = true;
    // With the collider off, the monkey cannot also collect the coin by contact while it is being
    // pulled.
    SetTrigger(false);
    StartRoutine(MagnetPull(), "MagnetPull");
  }
}

void CollectCoin::Collect() {
  // Pool coins are placed after they are made: home is where this one was taken.
  if (!magnetDrag) orgPos = transform()->localPosition();
  PlayCoinSound(Manage::coinsCollected);
  for (auto* fx : {coinSparkle.Get(), coinSparkle1.Get(), coinWave.Get()})
    if (fx) fx->Play();
  // This has to be read before Count, which clears magnetDrag.
  if (magnetDrag) {
    Invoke("WaitAndTurnOff", 0.5);
  } else {
    if (auto* anim = GetComponent<engine::Animation>()) anim->Play();
    Invoke("DisableRenderer", 1);
    Invoke("WaitAndTurnOff", 5);
  }
  SetTrigger(false);
  Count();
}

// The run's counters, the mission and the HUD; the sound comes first, by the
// count before this coin.
void CollectCoin::Count() {
  // Without a manager the coin counts once.
  bool doubled = manage && manage->PowerUp_doubleCoins;
  Manage::AddCoins(doubled ? 2 : 1);
  Manage::AddPoints(10);
  magnetDrag = false;
}

engine::Routine CollectCoin::MagnetPull() {
  orgPos = transform()->localPosition();
  float t = 0;
  while (true) {
    // t grows by a third of the elapsed time, so 0.25 is reached after about 0.75 s.
    if (t >= 0.25f) {
      // If the monkey cannot take coins at this moment, nothing is paid, but the coin still hides
      // and is due back like a collected one.
      if (MonkeyTakesCoins(controller.Get())) {
        PlayCoinSound(Manage::coinsCollected);
        Count();
      }
      magnetDrag = false;
      Invoke("DisableRenderer", 1);
      Invoke("WaitAndTurnOff", 5);
      co_return;
    }
    if (Monkey) {
      Vector3 p = transform()->position();
      Vector3 goal = Monkey->position() + Vector3{1, 1, 0};
      float k = engine::Mathf::Clamp01(t);
      // k is a share of the distance left, not of the whole path, and it grows each frame: the
      // coin starts slowly, speeds up and follows a moving monkey.
      transform()->SetPosition(p + (goal - p) * k);
    }
    t += float(engine::Time::deltaTime()) / 3;
    co_await engine::NextFrame{};
  }
}

void CollectCoin::DisableRenderer() {
  if (novcicMeshRenderer) novcicMeshRenderer->SetEnabled(false);
  transform()->SetLocalScale({1, 1, 1});
}

void CollectCoin::WaitAndTurnOff() {
  // There is no retry here: if respawning is off when the delay ends, the coin keeps its current
  // state until something calls this again.
  if (!MonkeyController2D::canRespawnThings) return;
  // The coin goes home before its collider is enabled, or it could be taken again where the pull
  // left it.
  transform()->SetLocalPosition(orgPos);
  if (novcicMeshRenderer) novcicMeshRenderer->SetEnabled(true);
  SetTrigger(true);
}

}  // namespace game::runner::collectables
