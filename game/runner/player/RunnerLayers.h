#pragma once
// The physics layers of a runner level and the masks the player's probes use.
//
//   wall->SetLayer(game::runner::kGroundLayer);
//   engine::Physics2D::Linecast(a, b, game::runner::kGroundAndPlatform);
namespace game::runner {

inline constexpr int kGroundLayer = 8;
inline constexpr int kPlatformLayer = 9;
inline constexpr int kMonkeyShadowLayer = 10;
inline constexpr int kWallHitLayer = 11;  // walls the older controllers stop at
inline constexpr int kMonkey3DLayer = 12;  // the monkey while it blinks after a revive
inline constexpr int kPlatformSensorLayer = 13;  // meets one-way platforms only
inline constexpr int kGroundAndPlatform = (1 << kGroundLayer) | (1 << kPlatformLayer);

}  // namespace game::runner
