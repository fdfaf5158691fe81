#pragma once
// Shooting with aim: one shot, or shots at fireRate while held. The aim is
// the last horizontal and vertical aim given, else the way the character
// faces. canShoot lets a game ration its ammunition.
//
//   shoot->projectileTemplate = "Platformer/Star";
//   shoot->canShoot = [] { return stars > 0; };  shoot->onShot.Add([](Projectile&) { --stars; });
//   shoot->SetVerticalAim(1);  shoot->ShootOnce();
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::platformer {

class Projectile;

class CharacterShoot : public Behaviour<CharacterShoot> {
 public:
  std::string projectileTemplate;    // a registered template with a Projectile
  Vector2 muzzleOffset{0.5f, 0.5f};  // for a character facing right
  float fireRate = 4;                // shots per second while held
  std::function<bool()> canShoot;
  // A game that fires its own shots (from a pool, say) sets this; ShootOnce
  // then hands it the muzzle point and the aim, raises no onShot and returns null.
  std::function<void(Vector3 muzzle, Vector2 aim)> fire;
  Event<Projectile&> onShot;

  void SetHorizontalAim(float value) { aim_.x = value; }
  void SetVerticalAim(float value) { aim_.y = value; }
  Vector2 Aim() const;
  // The shot made, or null when none could be.
  Projectile* ShootOnce();
  // A game may put a condition before the start of shooting (a subclass).
  virtual void ShootStart();
  void ShootStop();

  void Update() override;

 private:
  Vector2 aim_;
  bool holding_ = false;
  double nextShot_ = 0;
};

}  // namespace engine::platformer
