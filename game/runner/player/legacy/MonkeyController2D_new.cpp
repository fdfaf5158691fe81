/*
 * Fills in the settings that make the shared base controller behave as the newer class, stored by
 * the constructor in variant_.
 */
#include "game/runner/player/legacy/MonkeyController2D_new.h"

#include "game/runner/player/RunnerLayers.h"

namespace game::runner::player {

namespace {

LegacyMonkeyController2D::Variant NewVariant() {
  LegacyMonkeyController2D::Variant v;
  v.bekapce = false;
  v.ledgeFromFrameStep = true;
  // From 2.5 up, the shadow probe can find ground level with the monkey's middle.
  v.shadowFromY = 2.5f;
  v.downTriggerMask = kGroundAndPlatform;
  v.platformEntryMargin = 0.5f;
  v.pickups = {{.name = "Magnet", .powerUp = 1},
               {.name = "Banana_Coin_X2", .powerUp = 2},
               {.name = "Banana_Shield", .powerUp = 3, .shield = true}};
  v.pickupsComeBack = false;
  v.deathStars = "HolderKillStars";
  return v;
}

}  // namespace

MonkeyController2D_new::MonkeyController2D_new() { variant_ = NewVariant(); }

}  // namespace game::runner::player
