#pragma once
// A flat drawing that is turned about the vertical axis (the wardrobe turns
// the hub's monkey to show its outfit) would be squashed edge-on. This shows
// the turn as a drawing can: facing front while the turn is under 90 degrees,
// mirrored beyond, always at its full width. A tilt about the view axis (the
// monkey's dizzy wobble) is kept as it is.
//
//   model->AddComponent<hub::FlatTurn>();   // after every turn, in LateUpdate
#include "engine/core/Component.h"

namespace game::maps::hub {

class FlatTurn : public engine::Behaviour<FlatTurn> {
 public:
  // The last turn about the vertical axis, in degrees (0: facing front).
  float turn() const { return turn_; }
  bool mirrored() const;

  void LateUpdate() override;

 private:
  float turn_ = 0;
};

}  // namespace game::maps::hub
