#pragma once
// Draws a mesh (a model, a quad) with its material. Meshes are not modelled;
// `size` and `center` stand for the mesh's local box.
//
//   auto* r = hat->AddComponent<engine::MeshRenderer>();
//   r->size = {1, 0.5f, 1};  r->material().mainTexture = "hats/red";
//   r->SetColor(engine::Color::red());   // the renderer's own material
#include "engine/render/ColorTarget.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Behaviour<MeshRenderer, Renderer>, public ColorTarget {
 public:
  Bounds bounds() const override { return WorldBounds(*transform(), {center, size}); }

  // The material's colour; setting it gives the renderer its own material.
  Color GetColor() const override {
    return sharedMaterial() ? sharedMaterial()->color : Color::white();
  }
  void SetColor(Color c) override { material().color = c; }

  Vector3 size = Vector3::one();
  Vector3 center = Vector3::zero();
};

}  // namespace engine
