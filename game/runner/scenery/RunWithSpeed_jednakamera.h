#pragma once
// A scenery layer for layouts with one camera: it moves left, against the
// run, and jumps to the camera's right edge once its "DesnaGranica" child has
// left the view.
//
//   auto* hills = obj->AddComponent<RunWithSpeed_jednakamera>();   // child "DesnaGranica" needed
//   hills->izracunajOffset();   // after moving the layer by hand
#include "game/runner/scenery/RunWithSpeed.h"

namespace game::runner::scenery {

class RunWithSpeed_jednakamera
    : public engine::Behaviour<RunWithSpeed_jednakamera, RunWithSpeed> {
 public:
  void izracunajOffset();

  void Awake() override;
  void Start() override {}
  void Update() override;
};

}  // namespace game::runner::scenery
