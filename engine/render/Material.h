#pragma once
// A material: the colour and main texture a renderer draws with. Renderers
// share one through sharedMaterial(); material() gives a renderer its own copy.
//
//   auto m = std::make_shared<engine::Material>("Glow");  m->color = engine::Color::red();
//   a->SetSharedMaterial(m);  b->SetSharedMaterial(m);     // both turn red with m
//   a->material().renderQueue = 5000;                      // a alone, from now on
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct Material {
  Material() = default;
  explicit Material(std::string name_) : name(std::move(name_)) {}

  std::string name = "Default";
  Color color = Color::white();
  std::string mainTexture;  // texture name
  Vector2 mainTextureScale{1, 1};  // tiling of the main texture
  Vector2 mainTextureOffset{0, 0};
  int renderQueue = 3000;   // transparent geometry, as sprites use
};

}  // namespace engine
