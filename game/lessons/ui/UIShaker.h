#pragma once
// A short sideways shake on real time (so it keeps its speed at any time
// scale), the lesson games' feedback for a wrong answer. The routines only
// exist; the caller runs them on a host of its choice. A second shake of an
// object that is still shaking is dropped.
//
//   manager->StartRoutine(UIShaker::StartShakeTransform(root, 0.2f, 0.15f));
//   host->StartRoutine(UIShaker::StartShakeCamera(engine::Camera::main(), 0.3f, 0.1f));
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
}

namespace MathGame::UI {

class UIShaker {
 public:
  class State : public engine::Behaviour<State> {
   public:
    bool shaking = false;
    engine::Vector3 originLocal;
    engine::Vector3 originWorld;
  };

  static State* EnsureState(engine::Component* owner);
  static engine::Routine StartShakeTransform(engine::Transform* target, float duration,
                                             float amplitude);
  static engine::Routine StartShakeCamera(engine::Camera* cam, float duration, float amplitude);
};

}  // namespace MathGame::UI
