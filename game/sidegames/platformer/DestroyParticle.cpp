/*
 * Switches a particle object off once its system has stopped playing; for the object named
 * kCoinBurst it then shows an ad, freezes time and opens the levelComplete panel.
 */
#include "game/sidegames/platformer/DestroyParticle.h"

#include "engine/platformer/Character.h"
#include "engine/platformer/GameManager.h"
#include "engine/render/ParticleSystem.h"
#include "game/sidegames/platformer/AdsControl.h"
#include "game/sidegames/platformer/MyManager.h"

namespace game::sidegames::platformer {

void DestroyParticle::Update() {
  engine::ParticleSystem* p = par.Get();
  if (!p || p->isPlaying()) return;
  gameObject()->SetActive(false);
  if (gameObject()->name() != kCoinBurst) return;
  AdsControl::Instance().showAds();
  // Time stays frozen until something resets the scale, as LevelComplete::Levelcomplete does.
  engine::platformer::GameManager::Instance().SetTimeScale(0);
  if (MyManager* my = MyManager::Instance())
    if (engine::GameObject* panel = my->levelComplete.Get()) panel->SetActive(true);
}

}  // namespace game::sidegames::platformer
