// The visual effects of each story node: background fade and zoom, the
// character slots' set-up, fade-in, timed exits and the fade-out of all.
#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/stories/player/StoryPlayer.h"

namespace StoryPlayerModule {
namespace {

using View = StoryUIManager::CharacterView;

// Smoothstep: 0, 0.5 and 1 map to themselves and the slope is 0 at both ends, so motion starts and
// stops gently. At k = 0.25 the result is 0.0625 * 2.5, about 0.156.
float Smooth(float k) { return k * k * (3 - 2 * k); }

engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Steps k = elapsed / duration once a frame by real time; false when done.
struct Stepper {
  double duration;
  double elapsed = 0;
  // Adds the current frame's time, so it must be called once a frame; the callers wait for the
  // next frame after each step.
  bool Next(float& k) {
    // Tested before the time is added, so the step that reaches the end is still handed out with k
    // = 1. A duration of 1 with frames of 0.4 gives 0.4, 0.8, 1, then false. A duration of 0 gives
    // false at once and never divides by it.
    if (elapsed >= duration) return false;
    elapsed += engine::Time::unscaledDeltaTime();
    k = static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0));
    return true;
  }
};

}  // namespace

// Without a picture the slot counts as empty for the fades. The opacity must drop to 0 here
// because FadeCharactersIn never lowers it.
void StoryPlayer::HideCharacter(View* view) {
  if (!view) return;
  if (auto* image = view->Image.Get()) image->SetSprite(nullptr);
  if (auto* group = view->Group.Get()) group->SetAlpha(0);
  if (auto* shadow = view->Shadow.Get()) shadow->gameObject()->SetActive(false);
}

void StoryPlayer::SetupCharacters(const std::vector<StoryCharacter>& characters) {
  if (!_ui) return;
  // All three slots are emptied first, so a character of the previous node does not stay in a slot
  // this node leaves out.
  for (View* v : {&_ui->LeftCharacter(), &_ui->CenterCharacter(), &_ui->RightCharacter()})
    HideCharacter(v);
  for (const StoryCharacter& c : characters) {
    View* view = _ui->GetCharacterViewByPosition(c.position);
    if (!view || !view->Image) continue;
    std::shared_ptr<engine::Sprite> picture;
    if (!c.sprite.empty())
      if (auto info = engine::Resources::LoadSprite(c.sprite))
        picture = engine::Sprite::FromInfo(*info);
    // Taken before the picture is moved into the slot, which leaves the pointer null.
    const bool has = picture != nullptr;
    view->Image->SetSprite(std::move(picture));
    // The slot stays invisible until FadeCharactersIn raises it, even when it has a picture.
    if (auto* group = view->Group.Get()) group->SetAlpha(0);
    if (auto* shadow = view->Shadow.Get()) shadow->gameObject()->SetActive(has);
  }
}

engine::Routine StoryPlayer::FadeImage(engine::Ref<engine::ui::Image> image, float target,
                                       double duration) {
  if (!image) co_return;
  const float start = image->color().a;
  Stepper step{duration};
  float k = 0;
  while (step.Next(k)) {
    // The image can be destroyed during any wait, so the reference is tested again after each one.
    if (!image) co_return;
    // The colour is read anew each frame and only its alpha replaced, so a tint set during the
    // fade is kept.
    engine::Color c = image->color();
    c.a = start + (target - start) * Smooth(k);
    image->SetColor(c);
    co_await engine::NextFrame{};
  }
  if (!image) co_return;
  engine::Color c = image->color();
  // Sets the exact target, and is the only step that takes effect when the duration is 0.
  c.a = target;
  image->SetColor(c);
}

engine::Routine StoryPlayer::ZoomBackground(float target, double duration) {
  engine::Ref<engine::ui::Image> bg = _ui ? _ui->BackgroundImage() : nullptr;
  if (!bg) co_return;
  const engine::Vector3 from = bg->transform()->localScale();
  const engine::Vector3 to{target, target, 1};
  Stepper step{duration};
  float k = 0;
  while (step.Next(k)) {
    if (!bg) co_return;
    bg->transform()->SetLocalScale(Lerp(from, to, Smooth(k)));
    co_await engine::NextFrame{};
  }
  if (bg) bg->transform()->SetLocalScale(to);
}

engine::Routine StoryPlayer::FadeCharactersIn() {
  if (!_ui) co_return;
  const double duration = Config() ? Config()->characterFadeDuration : 0.25;
  View* views[] = {&_ui->LeftCharacter(), &_ui->CenterCharacter(), &_ui->RightCharacter()};
  const engine::Vector3 small{0.98f, 0.98f, 1}, full{1, 1, 1};
  // Occupied slots start slightly small and grow to full size along with the fade.
  for (View* v : views)
    if (v->Image && v->Image->hasSprite() && v->Root) v->Root->transform()->SetLocalScale(small);
  auto apply = [&](float k) {
    for (View* v : views) {
      if (!v->Group || !v->Image) continue;
      const bool has = v->Image->hasSprite();
      // The opacity only ever rises: a slot already at 1 is not dimmed to 0.1 by the first steps,
      // and an empty one keeps what it has.
      v->Group->SetAlpha(std::max(v->Group->alpha(), has ? k : 0.0f));
      if (has && v->Root) v->Root->transform()->SetLocalScale(Lerp(small, full, Smooth(k)));
    }
  };
  Stepper step{duration};
  float k = 0;
  // With no duration the stepper never yields a step, so the end state is applied directly.
  if (duration <= 0) apply(1);
  while (step.Next(k)) {
    // The slot pointers lead into the screen, so they must not be used once it is gone.
    if (!_ui) co_return;
    apply(k);
    co_await engine::NextFrame{};
  }
}

engine::Routine StoryPlayer::FadeCharactersOut(double duration) {
  if (!_ui) co_return;
  // A duration of 0.2 stands for the default and is replaced by the story's own setting; any other
  // value is used as given. The small tolerance also accepts a 0.2 that has passed through a
  // float.
  if (std::abs(duration - 0.2) <= 0.2 * 1e-6)
    duration = Config() ? Config()->characterFadeOutDuration : 0.2;
  View* views[] = {&_ui->LeftCharacter(), &_ui->CenterCharacter(), &_ui->RightCharacter()};
  float initial[3];
  // Each slot fades from the opacity it has now, so one that has already left stays at 0 instead
  // of flashing up.
  for (int i = 0; i < 3; ++i) initial[i] = views[i]->Group ? views[i]->Group->alpha() : 0;
  const engine::Vector3 from{1, 1, 1}, to{1.02f, 1.02f, 1};
  auto apply = [&](float k) {
    for (int i = 0; i < 3; ++i) {
      View* v = views[i];
      if (!v->Group) continue;
      v->Group->SetAlpha(initial[i] * (1 - k));
      if (v->Image && v->Image->hasSprite() && v->Root)
        v->Root->transform()->SetLocalScale(Lerp(from, to, Smooth(k)));
    }
  };
  Stepper step{duration};
  float k = 0;
  if (duration <= 0) apply(1);
  while (step.Next(k)) {
    if (!_ui) co_return;
    apply(k);
    co_await engine::NextFrame{};
  }
}

// Takes the list by value, because the routine runs on over many frames and the caller's list may
// be gone by then.
engine::Routine StoryPlayer::HandleCharacterDurations(std::vector<StoryCharacter> characters) {
  std::vector<engine::RoutineHandle> exits;
  for (const StoryCharacter& c : characters)
    if (c.duration > 0)
      exits.push_back(Launch(FadeOutCharacterAfterDelay(c, c.duration), "StoryCharacterExit"));
  // The exits run side by side, so waiting for them in turn takes as long as the longest. Stays of
  // 2 s and 3 s with fades of 0.2 s are over after 3.2 s.
  for (engine::RoutineHandle h : exits) co_await h;  // all of them over
}

engine::Routine StoryPlayer::FadeOutCharacterAfterDelay(StoryCharacter character, double delay) {
  co_await engine::WaitForSecondsRealtime{delay};
  // The screen may have closed during the delay, so the slot is looked up only now and not before
  // the wait.
  if (!_ui) co_return;
  View* view = _ui->GetCharacterViewByPosition(character.position);
  if (!view) co_return;
  co_await FadeOutSingleCharacter(view);
}

engine::Routine StoryPlayer::FadeOutSingleCharacter(View* view) {
  if (!view || !view->Group) co_return;
  // Copies: the slot record goes with the screen, the references read null then.
  engine::Ref<engine::ui::CanvasGroup> group = view->Group;
  engine::Ref<engine::ui::RectTransform> root = view->Root;
  const double duration = Config() ? Config()->characterFadeOutDuration : 0.2;
  const float initial = group->alpha();
  const engine::Vector3 from = root ? root->transform()->localScale() : engine::Vector3{1, 1, 1};
  const engine::Vector3 to{1.02f, 1.02f, 1};
  Stepper step{duration};
  float k = 0;
  while (step.Next(k)) {
    if (!group) co_return;
    group->SetAlpha(initial * (1 - k));
    if (root) root->transform()->SetLocalScale(Lerp(from, to, Smooth(k)));
    co_await engine::NextFrame{};
  }
  // Makes the slot fully invisible even when the duration is 0 and the loop never ran.
  if (group) group->SetAlpha(0);
}

}  // namespace StoryPlayerModule
