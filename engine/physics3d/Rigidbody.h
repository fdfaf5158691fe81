#pragma once
// Marks an object as a body for 3D triggers: a trigger hears of volumes that
// belong to a body entering and leaving it. There is no 3D simulation, so
// every body moves only with its transform; the flags are kept for callers
// that set them.
//
//   auto* rb = item->AddComponent<engine::Rigidbody>();
//   rb->isKinematic = true;  rb->useGravity = false;
#include "engine/core/Component.h"

namespace engine {

class Rigidbody : public Behaviour<Rigidbody> {
 public:
  bool isKinematic = false;
  bool useGravity = true;
};

}  // namespace engine
