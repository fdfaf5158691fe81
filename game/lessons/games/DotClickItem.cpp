/*
 * Turns a press into a callback and animates the item with routines that advance once per frame.
 * The item does not judge the press or mark itself collected; its owner does that in the callback
 * and then asks for a flight or a punch. Flight and punch run on the item, while the blink is
 * handed to the caller to run elsewhere.
 */
#include "game/lessons/games/DotClickItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace MathGame::Games {

void DotClickItem::Initialize(bool target, std::function<void(DotClickItem*)> onClickedCallback) {
  isTarget = target;
  onClicked = std::move(onClickedCallback);
  // Read once, so the final scale must be set before this call; each punch starts from and returns
  // to this value.
  baseScale = transform()->localScale().x;
}

void DotClickItem::OnMouseDown() {
  if (!collected && onClicked) onClicked(this);
}

void DotClickItem::MoveTo(engine::Vector3 target, float duration) {
  StopAllRoutines();
  StartRoutine(MoveRoutine(target, duration));
}

void DotClickItem::PunchScale(float factor, float duration) {
  // Restarting by name keeps two punches from writing the scale in the same frame.
  StopRoutine("PunchRoutine");
  StartRoutine(PunchRoutine(factor, duration), "PunchRoutine");
}

engine::Routine DotClickItem::MoveRoutine(engine::Vector3 target, float duration) {
  const engine::Vector3 start = transform()->position();
  float t = 0;
  while (true) {
    // Tested before time advances, so the last pass lands exactly on the target, whatever the
    // frame times add up to.
    if (t >= duration) {
      transform()->SetPosition(target);
      co_return;
    }
    t += engine::Time::deltaTime();
    const float u = std::clamp(duration > 0 ? t / duration : 1.0f, 0.0f, 1.0f);
    // Eases in and out: a quarter of the time covers about 0.16 of the way, half covers half.
    const float s = 3 * u * u - 2 * u * u * u;
    transform()->SetPosition(start + (target - start) * s);
    co_await engine::NextFrame{};
  }
}

engine::Routine DotClickItem::PunchRoutine(float factor, float duration) {
  float t = 0;
  while (true) {
    if (t >= duration) {
      transform()->SetLocalScale({baseScale, baseScale, 1});
      co_return;
    }
    t += engine::Time::deltaTime();
    const float p = duration > 0 ? t / duration : 1;
    const float k = 1 - std::clamp(p, 0.0f, 1.0f);
    // Fast at first, then slowing: at half time e is 0.75, so a factor of 1.08 gives 1.06 times
    // rest. The scale drops back to rest only once the time is up.
    const float e = std::clamp(1 - k * k, 0.0f, 1.0f);
    const float s = baseScale + e * (baseScale * factor - baseScale);
    transform()->SetLocalScale({s, s, 1});
    co_await engine::NextFrame{};
  }
}

engine::Routine DotClickItem::BlinkThenHideCoroutine(int blinkTimes, float singleBlinkDuration) {
  // Held weakly: the routine runs on a host that outlives the item.
  engine::Ref<engine::SpriteRenderer> renderer = GetComponent<engine::SpriteRenderer>();
  engine::Ref<engine::GameObject> self = gameObject();
  if (!renderer) co_return;
  for (int i = 0; i < blinkTimes; ++i) {
    if (!renderer) co_return;
    renderer->SetEnabled(false);
    co_await engine::WaitForSeconds{singleBlinkDuration};
    // The item may have been destroyed during the wait, so the reference is tested again after
    // each one.
    if (!renderer) co_return;
    renderer->SetEnabled(true);
    co_await engine::WaitForSeconds{singleBlinkDuration};
  }
  if (auto* obj = self.Get()) obj->SetActive(false);
}

}  // namespace MathGame::Games
