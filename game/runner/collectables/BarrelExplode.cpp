/*
 * Handles a barrel's burst, its payout and its later restoration. The trigger callback plays the
 * effects and sets razbijenoBure; an ordinary barrel then also switches its collider off and goes
 * on to Reward. ObnoviBure undoes that state, and is registered by name so that it can be called
 * through the method table. TNT barrels leave the callback early, with their collider still on and
 * no reward.
 */
#include "game/runner/collectables/BarrelExplode.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/text/TextMeshEffects.h"
#include "game/runner/collectables/RunCounters.h"
#include "game/runner/missions/MissionManager.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/run/Manage.h"

namespace game::runner::collectables {

using frame::PlaySounds;
using run::Manage;

namespace {

void ShowPart(engine::Transform* model, const char* name, bool shown) {
  if (!model) return;
  if (auto* t = model->Find(name)) t->gameObject()->SetActive(shown);
}

}  // namespace

void BarrelExplode::DeclareMethods(engine::MethodTable& t) {
  t.Add("ObnoviBure", &BarrelExplode::ObnoviBure);
}

void BarrelExplode::Awake() {
  // An animator assigned beforehand is kept; otherwise the first child is expected to carry it.
  if (!anim && transform()->childCount() > 0)
    anim = transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>();
}

void BarrelExplode::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.CompareTag("Monkey")) return;
  // The object's name alone decides the kind, so renaming a barrel can change whether it pays.
  bool tnt = gameObject()->name().find("TNT") != std::string::npos;
  if (razbijenoBure && !tnt) return;  // broken: nothing more until it is restored
  if (anim) anim->Play("BarrelBoom", 0);
  for (auto* fx : {eksplozija1.Get(), eksplozija2.Get(), eksplozija3.Get(), eksplozija4.Get()})
    if (fx) fx->Play();
  razbijenoBure = true;
  if (tnt) {
    if (PlaySounds::soundOn) PlaySounds::Play_TNTBure_Eksplozija();
    return;
  }
  if (PlaySounds::soundOn) PlaySounds::Play_Bure_Eksplozija();
  if (auto* c = GetComponent<engine::Collider2D>()) c->SetEnabled(false);
  Reward();  // whatever the monkey's state: a barrel it bursts always pays
}

void BarrelExplode::Reward() {
  auto* missions = missions::MissionManager::Instance();
  ++Manage::barrelsSmashed;
  // The counter is raised first, so the mission receives a total that includes this barrel.
  if (missions) missions->BarrelEvent(Manage::barrelsSmashed);
  Manage::AddPoints(20);
  // The upper bound is exclusive, giving 5 to 10; the same n goes to the label and to the counter,
  // so both agree.
  int n = engine::Random::Range(5, 11);
  if (coinsReward) ShowCoinsReward(coinsReward->transform(), n);
  Manage::AddCoins(n);
}

void BarrelExplode::ObnoviBure() {
  // An intact barrel is left alone, so repeated calls do not fire the animator trigger again.
  if (!razbijenoBure) return;
  if (auto* c = GetComponent<engine::Collider2D>()) c->SetEnabled(true);
  if (anim) anim->SetTrigger("ObnoviBure");
  razbijenoBure = false;
  engine::Transform* model = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
  ShowPart(model, "Barrel", true);
  ShowPart(model, "BarrelBrokenBottom", false);
}

}  // namespace game::runner::collectables
