/*
 * Polls its particle system each frame and deactivates the object once playing has ended; without
 * a particle system it does nothing. An object named exactly kCoinBurst then also calls for an ad,
 * stops game time and opens the level-complete panel.
 */
#include "game/sidegames/platformer/objects/DestroyParticle.h"

#include "engine/platformer/Character.h"
#include "engine/platformer/GameManager.h"
#include "engine/render/ParticleSystem.h"
#include "game/sidegames/platformer/state/AdsControl.h"
#include "game/sidegames/platformer/state/MyManager.h"

namespace game::sidegames::platformer::objects {
using state::AdsControl;
using state::MyManager;

void DestroyParticle::Update() {
  engine::ParticleSystem* p = par.Get();
  if (!p || p->isPlaying()) return;
  gameObject()->SetActive(false);
  if (gameObject()->name() != kCoinBurst) return;
  AdsControl::Instance().showAds();
  engine::platformer::GameManager::Instance().SetTimeScale(0);
  if (MyManager* my = MyManager::Instance())
    if (engine::GameObject* panel = my->levelComplete.Get()) panel->SetActive(true);
}

}  // namespace game::sidegames::platformer::objects
