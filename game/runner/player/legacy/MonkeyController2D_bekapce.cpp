/*
 * Fills in the settings that make the shared base controller behave as this class; the constructor
 * stores them in variant_, and the class adds no behaviour of its own.
 */
#include "game/runner/player/legacy/MonkeyController2D_bekapce.h"

#include "game/runner/player/RunnerLayers.h"

namespace game::runner::player {

namespace {

LegacyMonkeyController2D::Variant BekapceVariant() {
  LegacyMonkeyController2D::Variant v;
  v.bekapce = true;
  v.ledgeFromFrameStep = false;
  v.shadowFromY = 0;
  // Platforms only: plain ground under the front leaves this probe false, while the newer class
  // accepts both layers.
  v.downTriggerMask = 1 << kPlatformLayer;
  v.platformEntryMargin = 0.25f;
  v.pickups = {{.name = "Magnet_collect", .powerUp = 1},
               {.name = "BananaCoinX2_collect", .powerUp = 2},
               {.name = "Shield_collect", .powerUp = 3, .shield = true},
               {.name = "Banana_collect", .points = 200},
               {.name = "Srce_collect", .addLife = true},
               {.name = "Dijamant_collect", .points = 50}};
  v.pickupsComeBack = true;
  v.deathStars = "Particles/HolderKillStars";
  return v;
}

}  // namespace

MonkeyController2D_bekapce::MonkeyController2D_bekapce() { variant_ = BekapceVariant(); }

}  // namespace game::runner::player
