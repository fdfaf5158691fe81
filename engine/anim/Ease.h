#pragma once
// Easing curves for tweens, evaluated by tweeny's easing functions.
//
//   float k = engine::EaseValue(engine::Ease::OutBack, 0.5f);   // progress 0..1 -> eased
//   engine::Tween::Scale(obj, {1, 1, 1}, 0.3).SetEase(engine::Ease::OutBack);
//   // k is exactly 0 at 0 and 1 at 1; in between it may overshoot (back, elastic)
namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce
};

// Progress is clamped to 0..1.
float EaseValue(Ease ease, float progress);

}  // namespace engine
