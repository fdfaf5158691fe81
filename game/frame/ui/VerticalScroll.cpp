/*
 * Moves the list with the pointer while the button is held and hands over to Glide on release.
 * Update turns pointer movement into offsetY, and Glide starts from the last such offset and
 * shrinks it each frame until the list settles. The limits act only in Glide, so a drag may pull
 * the list past them. While canScroll is false, a running glide is frozen and not cancelled.
 */
#include "game/frame/ui/VerticalScroll.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Strings.h"

namespace game::frame {
namespace {

// The pointer's world y through the main camera; 0 without one.
float PointerWorldY() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return 0;
  return camera->ScreenToWorldPoint(engine::Input::mousePosition()).y;
}

}  // namespace

void VerticalScroll::Start() {
  items = transform()->Find("Items");
  if (!items) engine::Log::Error("[VerticalScroll] " + name() + " has no child \"Items\"");
  // Limits are read once as world heights; one that is not set stays at 0.
  if (upLimit) upLimitY = upLimit->position().y;
  if (downLimit) downLimitY = downLimit->position().y;
}

void VerticalScroll::Update() {
  if (!canScroll || !items) return;
  if (engine::Input::GetMouseButtonDown(0)) {
    startY = endY = PointerWorldY();
    engine::Log::Info("start y: " + engine::Strings::FormatNumber(startY));
  } else if (engine::Input::GetMouseButton(0)) {
    // Set only by a held frame, so a press released before one starts no glide.
    moved = true;
    endY = PointerWorldY();
    offsetY = endY - startY;
    engine::Vector3 p = items->position();
    items->SetPosition(engine::Vector3::MoveTowards(p, {p.x, p.y + offsetY, p.z}, kMaxDragStep));
    // Restarting from here makes offsetY the movement of a single frame and not of the whole drag.
    startY = endY;
  } else if (engine::Input::GetMouseButtonUp(0) && moved) {
    moved = false;
    released = true;
  }
  if (released) Glide();
}

void VerticalScroll::Glide() {
  items->Translate({0, offsetY, 0});
  // From 0.1 the offset falls below 0.001 on the 56th frame, after about 1.24 units of travel.
  offsetY *= kGlideDecay;
  if (startY != endY) return;
  engine::Vector3 p = items->position();
  if (p.y < downLimitY) {
    p.y = engine::Mathf::MoveTowards(p.y, downLimitY, kMaxReturnStep);
    items->SetPosition(p);
  } else if (p.y > upLimitY) {
    p.y = engine::Mathf::MoveTowards(p.y, upLimitY, kMaxReturnStep);
    items->SetPosition(p);
  }
  // Settled: at a limit, or slowed to a standstill between them.
  bool atLimit = std::abs(p.y - downLimitY) <= kSettleTolerance ||
                 std::abs(p.y - upLimitY) <= kSettleTolerance;
  // Being slow is not enough past a limit: the list must first be brought back.
  bool inside = p.y >= downLimitY && p.y <= upLimitY;
  if (atLimit || (inside && std::abs(offsetY) <= kSettleTolerance)) {
    released = false;
    offsetY = 0;
  }
}

}  // namespace game::frame
