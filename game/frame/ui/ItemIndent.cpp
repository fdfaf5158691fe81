/*
 * Start records the resting x and the world height of the screen centre, and Update shifts the
 * item from that x according to its height while the list can scroll.
 */
#include "game/frame/ui/ItemIndent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Strings.h"

namespace game::frame {

void ItemIndent::Start() {
  myTransform = transform();
  engine::Transform* parent = transform()->parent();
  engine::Transform* grandparent = parent ? parent->parent() : nullptr;
  // The scroll must sit exactly two levels up, as in List > Items > item; otherwise Update does
  // nothing.
  if (grandparent) parentScript = grandparent->gameObject()->GetComponent<VerticalScroll>();
  if (engine::Camera* camera = engine::Camera::main())
    centerOfScreen = camera->ViewportToWorldPoint({0.5f, 0.5f, 0.5f}).y;
  startPosX = transform()->position().x;
  engine::Log::Info("CenterOfScreen:" + engine::Strings::FormatNumber(centerOfScreen));
}

void ItemIndent::Update() {
  if (!parentScript || !parentScript->canScroll) return;
  engine::Vector3 p = myTransform->position();
  float target = startPosX;
  if (std::abs(p.y - centerOfScreen) <= kBand)
    target = startPosX + kMaxIndent - (p.y - centerOfScreen);
  // The clamp bounds the target: 0.25 above the centre gives an indent of 0.25, 1 below gives 1.5
  // held to 0.5, and 2 above gives -1.5 held to 0.
  p.x = engine::Mathf::MoveTowards(p.x, target, kMaxStep);
  p.x = std::clamp(p.x, startPosX, startPosX + kMaxIndent);
  myTransform->SetPosition(p);
}

}  // namespace game::frame
