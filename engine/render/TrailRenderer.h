#pragma once
// A trail left behind a moving object, modelled by its length in seconds only:
// a time of 0 leaves no trail. Front ends may draw it; game code fades it by
// lowering `time`.
//
//   auto* trail = obj->AddComponent<engine::TrailRenderer>();
//   trail->time = 0.5f;   // half a second of trail
//   if (trail->time > 0) FadeOut(trail);
#include "engine/core/Component.h"

namespace engine {

class TrailRenderer : public Behaviour<TrailRenderer> {
 public:
  float time = 5;
  bool emitting = true;
};

}  // namespace engine
