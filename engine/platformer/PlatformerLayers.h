#pragma once
// The physics layers the kit's controller casts against. A level's solid
// tiles sit on kGroundLayer, platforms that are passed from below on
// kOneWayLayer, and characters on kCharacterLayer so their own rays miss them.
//
//   tile->SetLayer(engine::platformer::kOneWayLayer);
//   controller->platformMask = 1 << engine::platformer::kGroundLayer;
namespace engine::platformer {

inline constexpr int kGroundLayer = 8;
inline constexpr int kOneWayLayer = 9;
inline constexpr int kCharacterLayer = 10;

}  // namespace engine::platformer
