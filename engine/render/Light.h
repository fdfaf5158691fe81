#pragma once
// A light in the scene: its kind, colour and intensity (state only; the 2D
// front end draws unlit, but scenes that expect a light can find one).
//
//   auto* sun = engine::GameObject::Create("Directional Light")->AddComponent<engine::Light>();
//   sun->type = engine::LightType::Directional;  sun->intensity = 1.1f;
//   if (!engine::FindObjectOfType<engine::Light>(true)) ...
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Behaviour<Light> {
 public:
  LightType type = LightType::Point;
  Color color = Color::white();
  float intensity = 1;
};

}  // namespace engine
