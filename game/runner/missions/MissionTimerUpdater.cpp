/*
 * Holds a level's play button locked until a wall-clock time and shows the time left on a label.
 * UnlockAt turns the stored finish time into that moment, Setup takes over label and button, and
 * Update redraws each frame until the time is up. The component's presence on the object tagged
 * "Mission" is itself the lock, so removing it unlocks the level.
 */
#include "game/runner/missions/MissionTimerUpdater.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/util/WallClock.h"
#include "game/frame/text/TextMeshEffects.h"

namespace game::runner::missions {

namespace {
constexpr std::int64_t kDay = 24 * 3600;
}

bool MissionTimerUpdater::LevelLocked() { return Current() != nullptr; }

MissionTimerUpdater* MissionTimerUpdater::Current() {
  engine::GameObject* mission = engine::GameObject::FindWithTag("Mission");
  return mission ? mission->GetComponent<MissionTimerUpdater>() : nullptr;
}

// Clamped at 0, so a time already past never shows as negative.
std::int64_t MissionTimerUpdater::RemainingSeconds() const {
  return std::max<std::int64_t>(0, unlockTimestamp - engine::WallClock::UtcNowSeconds());
}

// At 0 the label is left alone, since the next Update does the unlocking.
void MissionTimerUpdater::ShowTimeLeft() {
  const std::int64_t remaining = RemainingSeconds();
  engine::Log::Info("[MissionUI] 关卡锁定中，剩余时间: " + std::to_string(remaining) + "s");
  if (remaining > 0) UpdateDisplay(remaining);
  if (targetTextMesh.Get()) StartRoutine(PopLabel());
}

// Swells the label along half a sine wave, up to 1.25 times its size after 0.15 s, then restores
// the scale. The label must exist at the start and is checked again after each frame, as it may
// vanish meanwhile.
engine::Routine MissionTimerUpdater::PopLabel() {
  engine::Ref<engine::TextMesh> label = targetTextMesh;
  const engine::Vector3 rest = label.Get()->transform()->localScale();
  for (double t = 0; t < 0.3 && label.Get(); t += engine::Time::deltaTime()) {
    const float k = 1 + 0.25f * static_cast<float>(std::sin(t / 0.3 * 3.14159265));
    label.Get()->transform()->SetLocalScale(rest * k);
    co_await engine::NextFrame{};
  }
  if (auto* l = label.Get()) l->transform()->SetLocalScale(rest);
}

// For 90061 the day part is 1 and the rest 3661, giving "1d 01:01:01".
std::string MissionTimerUpdater::Format(std::int64_t remaining) {
  const long long days = remaining / kDay, rest = remaining % kDay;
  char clock[32];
  std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld", rest / 3600, rest % 3600 / 60,
                rest % 60);
  return days > 0 ? std::to_string(days) + "d " + clock : std::string(clock);
}

// No value means no lock: the text is not a number, is 0 or less, or the sum overflows. A finish
// of 1000 with a wait of 60 gives 1060.
std::optional<std::int64_t> MissionTimerUpdater::UnlockAt(std::string_view storedFinish,
                                                          int unlockSeconds) {
  long long finish = 0;
  if (!engine::Strings::TryParseLong(storedFinish, finish) || finish <= 0) return std::nullopt;
  std::int64_t unlockAt = 0;
  if (__builtin_add_overflow(finish, std::int64_t{unlockSeconds}, &unlockAt)) {
    engine::Log::Error("[MissionUI] the stored finish time " + std::string(storedFinish) +
                       " is out of range; the level is not held back");
    return std::nullopt;
  }
  return unlockAt;
}

// Tag and colours are saved before DisablePlayButton changes them. Either pointer may be null, and
// that part is then skipped.
void MissionTimerUpdater::Setup(std::int64_t unlockAt, engine::TextMesh* textMesh,
                                engine::GameObject* button) {
  unlockTimestamp = unlockAt;
  targetTextMesh = textMesh;
  playButton = button;
  isRunning = true;
  if (textMesh) labelColor_ = textMesh->color;
  if (!button) return;
  playButtonCollider = button->GetComponent<engine::Collider>();
  playButtonCollider2D = button->GetComponent<engine::Collider2D>();
  originalTag = button->tag();
  if (auto* renderer = button->GetComponent<engine::Renderer>())
    originalButtonColor = renderer->material().color;
  DisablePlayButton();
}

void MissionTimerUpdater::Update() {
  if (!isRunning) return;
  const std::int64_t remaining = unlockTimestamp - engine::WallClock::UtcNowSeconds();
  if (remaining <= 0)
    Unlock();
  else
    UpdateDisplay(remaining);
}

void MissionTimerUpdater::UpdateDisplay(std::int64_t remaining) {
  engine::TextMesh* label = targetTextMesh.Get();
  if (!label) return;
  label->text = Format(remaining);
  label->color = engine::Color::red();
  labelTinted_ = true;
  if (auto* effects = label->gameObject()->GetComponent<frame::TextMeshEffects>())
    effects->RefreshTextOutline(true, true, true);
}

// Stopping first keeps Update from unlocking twice. The later OnDestroy calls EnablePlayButton
// again, which then finds both flags cleared and does nothing.
void MissionTimerUpdater::Unlock() {
  isRunning = false;
  if (engine::TextMesh* label = targetTextMesh.Get()) label->text.clear();
  EnablePlayButton();
  engine::Destroy(this);
}

void MissionTimerUpdater::DisablePlayButton() {
  engine::GameObject* button = playButton.Get();
  if (!button) return;
  // The colliders stay on: a tap on the locked button is answered (the map
  // refuses it with the locked sound and the time left), not lost.
  button->SetTag("Untagged");
  if (auto* renderer = button->GetComponent<engine::Renderer>())
    renderer->material().color = engine::Color::gray();
  buttonLocked_ = true;
}

// Each flag guards its own half, so only what this timer changed is put back, and only once.
void MissionTimerUpdater::EnablePlayButton() {
  // The label goes back to its own colour along with the button.
  if (engine::TextMesh* label = targetTextMesh.Get(); label && labelTinted_) {
    label->color = labelColor_;
    labelTinted_ = false;
  }
  engine::GameObject* button = playButton.Get();
  if (!button || !buttonLocked_) return;
  if (auto* c = playButtonCollider.Get()) c->SetEnabled(true);
  if (auto* c = playButtonCollider2D.Get()) c->SetEnabled(true);
  if (!originalTag.empty()) button->SetTag(originalTag);
  if (auto* renderer = button->GetComponent<engine::Renderer>())
    renderer->material().color = originalButtonColor;
  buttonLocked_ = false;
}

// Covers a timer removed before its time is up, so the button does not stay gray and untagged.
void MissionTimerUpdater::OnDestroy() { EnablePlayButton(); }

}  // namespace game::runner::missions
