#pragma once
// Base of everything drawn in the world: sorting, visibility, material and
// the world box it covers. Find any kind with GetComponent<engine::Renderer>().
//
//   for (auto* r : door->GetComponentsInChildren<engine::Renderer>(true)) {
//     r->sortingLayerName = "Front";  r->sortingOrder = 5000;  r->material().renderQueue = 5000;
//   }
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
 public:
  Renderer() = default;
  Renderer(const Renderer& other);  // a clone shares the material until it asks for its own

  // World-space box from the renderer's own size and the transform's pose.
  virtual Bounds bounds() const = 0;
  bool isVisible() const { return isActiveAndEnabled(); }

  // Value of sortingLayerName in draw order; an unknown name draws as "Default".
  int sortingLayerValue() const;
  // Back-to-front order: layer, then sortingOrder.
  static bool DrawsBefore(const Renderer& a, const Renderer& b);

  std::shared_ptr<Material> sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own copy of its material, made on first use.
  Material& material();

  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

 protected:
  // The box `local` (in the object's space) placed by lossy scale, rotation
  // and position: the world AABB of its corners.
  static Bounds WorldBounds(const Transform& t, const Bounds& local);

 private:
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
};

}  // namespace engine
