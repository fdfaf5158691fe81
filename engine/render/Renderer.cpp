/*
 * Gives concrete renderers their draw order, their materials and the conversion of a local box to
 * a world one. The material pointer and its ownership flag change together: material() swaps in a
 * private copy once, and SetSharedMaterial returns to sharing.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/SortingLayer.h"

namespace engine {

// ownsMaterial_ keeps its default of false, so the clone's first material() call makes a copy even
// if the source already had its own.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      sortingLayerName(other.sortingLayerName),
      sortingOrder(other.sortingOrder),
      material_(other.material_) {}

int Renderer::sortingLayerValue() const {
  return std::max(0, SortingLayer::GetLayerValue(sortingLayerName));
}

bool Renderer::DrawsBefore(const Renderer& a, const Renderer& b) {
  int la = a.sortingLayerValue(), lb = b.sortingLayerValue();
  return la != lb ? la < lb : a.sortingOrder < b.sortingOrder;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  ownsMaterial_ = false;
}

Material& Renderer::material() {
  if (!ownsMaterial_) {
    auto copy = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    copy->name += " (Instance)";
    material_ = std::move(copy);
    ownsMaterial_ = true;
  }
  return *material_;
}

Bounds Renderer::WorldBounds(const Transform& t, const Bounds& local) {
  Vector3 scale = t.lossyScale(), pos = t.position();
  Quaternion rot = t.rotation();
  Vector3 lo = local.min(), hi = local.max();
  Bounds out{pos + rot * Vector3::Scale(scale, lo), {}};
  for (int i = 1; i < 8; ++i) {
    // The bits of i choose the corner: 5 takes hi.x, lo.y, hi.z. Rotation can make any corner the
    // outermost, so all eight count.
    Vector3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    out.Encapsulate(pos + rot * Vector3::Scale(scale, corner));
  }
  return out;
}

}  // namespace engine
