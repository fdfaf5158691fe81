#pragma once
// One picture of the dot-click board: a press on its collider reports it to
// the game until it is collected; it flies, swells and blinks out on request.
//
//   auto* item = obj->AddComponent<DotClickItem>();
//   item->Initialize(true, [](DotClickItem* it) { ... });
//   item->MoveTo(basket, 0.35f);  item->PunchScale(1.08f, 0.12f);
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MouseReceiver.h"
#include "engine/core/Routine.h"

namespace MathGame::Games {

class DotClickItem : public engine::Behaviour<DotClickItem>, public engine::MouseReceiver {
 public:
  bool IsTarget() const { return isTarget; }
  bool Collected() const { return collected; }
  void SetCollected(bool value) { collected = value; }
  float BaseScale() const { return baseScale; }

  // Stores both and takes the rest scale from the current horizontal scale.
  void Initialize(bool target, std::function<void(DotClickItem*)> onClickedCallback);
  void OnMouseDown() override;
  // Stops every routine on the item first.
  void MoveTo(engine::Vector3 target, float duration);
  void PunchScale(float factor, float duration);
  // Not started here: the caller runs it (to its end) where it likes.
  engine::Routine BlinkThenHideCoroutine(int blinkTimes, float singleBlinkDuration);

 private:
  engine::Routine MoveRoutine(engine::Vector3 target, float duration);
  engine::Routine PunchRoutine(float factor, float duration);

  bool isTarget = false;
  bool collected = false;
  std::function<void(DotClickItem*)> onClicked;
  float baseScale = 1;
};

}  // namespace MathGame::Games
