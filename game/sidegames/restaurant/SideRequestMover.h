#pragma once
// A side drink: its looks, entry 0 the empty cup and entry 1 the finished
// drink, and the drag it carries (switched off on a bubble's picture).
//
//   drink->GetComponent<SideRequestMover>()->setMaterial(mover->beforeAfterMat[1]);
#include "engine/core/Component.h"
#include <memory>
#include <vector>

#include "engine/render/Material.h"

namespace game::sidegames {

class SideRequestMover : public engine::Behaviour<SideRequestMover> {
 public:
  std::vector<std::shared_ptr<engine::Material>> beforeAfterMat;
  void setMaterial(const std::shared_ptr<engine::Material>& material);
};

}  // namespace game::sidegames
