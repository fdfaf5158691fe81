/*
 * Turns one level's parameters into a running race and judges the tap on it. StartLevel reads the
 * parameters first, then builds the runners, and only then the buttons, since each button copies
 * its runner's picture. Tick moves both runners with speeds scaled by one common factor, while
 * OnPick compares the speeds as the level gives them, so an answer counts before the race is
 * decided. choicesEnabled is the lock they share: StartCountdown closes it, the countdown routine
 * opens it, and a right answer closes it again.
 */
#include "game/lessons/games/CompareFasterSlowerGameController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/frame/routing/LoadingDoor.h"
#include "game/lessons/core/CoroutineHost.h"
#include "game/lessons/core/LevelParamUtils.h"
#include "game/lessons/core/MathGameManager.h"
#include "game/lessons/core/ResourcePathGuard.h"
#include "game/lessons/ui/RuntimeUIFactory.h"
#include "game/lessons/ui/UILayout.h"

namespace MathGame::Games {
namespace {

using Core::LevelParamUtils;
constexpr const char* kOwner = "CompareFasterSlower";
constexpr float kTiny = 0.0001f;

// The button shows the animal it names, in the runner's own colour.
PickOneGameController::Choice RunnerChoice(const char* label, float x, engine::GameObject* runner,
                                           std::function<void()> onTap) {
  PickOneGameController::Choice choice{label, x, std::move(onTap)};
  if (auto* r = runner ? runner->GetComponent<engine::SpriteRenderer>() : nullptr) {
    choice.picture = r->sprite;
    choice.pictureColor = r->color;
  }
  return choice;
}

void UniformScale(engine::GameObject* obj, float s) { obj->transform()->SetLocalScale({s, s, s}); }

}  // namespace

void CompareFasterSlowerGameController::StartLevel() {
  BeginLevel();
  ReadParameters();
  CreateBackground(bgSpritePath, kOwner);
  if (auto* bg = root ? root->Find("BG") : nullptr) {  // fitted to the height, not covering
    // FitSpriteToCameraHeight leaves the scale alone when there is no camera or the sprite has
    // almost no height, so the scale is first put back to one.
    bg->SetLocalScale(engine::Vector3::one());
    engine::Camera* cam = engine::Camera::main();
    auto* renderer = bg->GetComponent<engine::SpriteRenderer>();
    if (!renderer->sprite) renderer->sprite = FallbackSprite();  // like every part of the race
    FitSpriteToCameraHeight(renderer, cam, 1);
    // Under the camera rather than at the origin: the lesson camera sits
    // half a unit up, and the picture must not leave a band of sky empty.
    const engine::Vector3 c = cam ? cam->transform()->position() : engine::Vector3::zero();
    bg->SetPosition({c.x, c.y, 0});
  }
  CreateScene();
  CreateGuideAndChoice();
  PlayGuide(guideAudio);
  if (countdownEnabled) StartCountdown(countdownSeconds);
}

void CompareFasterSlowerGameController::ReadParameters() {
  const Core::LevelConfig* level = Level();
  guideText = LevelParamUtils::GetString(level, "guideText", "谁更快？");
  guideAudio = LevelParamUtils::GetString(level, "guideAudio", "");
  bgSpritePath = LevelParamUtils::GetString(level, "bgSprite", "");
  trackSpritePath = LevelParamUtils::GetString(level, "trackSprite", "");
  runnerSprites = LevelParamUtils::GetStringArray(level, "runnerSprites");
  // Empty names go before the pictures are dealt out by index: {"", "a", "b"} gives the left
  // runner a and the right one b.
  runnerSprites.erase(std::remove(runnerSprites.begin(), runnerSprites.end(), ""),
                      runnerSprites.end());
  leftSpeed = LevelParamUtils::GetNumber(level, "leftSpeed", 2);
  rightSpeed = LevelParamUtils::GetNumber(level, "rightSpeed", 3);
  countdownEnabled = LevelParamUtils::GetBool(level, "countdownEnabled", false);
  countdownSeconds = LevelParamUtils::GetNumber(level, "countdownSeconds", 3);
  finishLineSpritePath = LevelParamUtils::GetString(level, "finishLineSprite", "");
  finishX = LevelParamUtils::GetNumber(level, "finishX", 3.5f);
  if (!(leftSpeed != rightSpeed))  // equal (or unreadable): either answer counts
    engine::Log::Warning(std::string("[CompareFasterSlower] ") +
                         (level ? level->levelId : std::string()) +
                         ": 两边速度相同，任一答案都算对");
}

// Scales by height alone and keeps the sprite's proportions: with an orthographic size of 5 the
// view is 10 units high, so a sprite 4 units high at ratio 1 gets the scale 2.5. Ratios outside 0
// to 1 are clamped. A sprite with almost no height is left as it is, since its height is the
// divisor.
void CompareFasterSlowerGameController::FitSpriteToCameraHeight(engine::SpriteRenderer* renderer,
                                                                engine::Camera* camera,
                                                                float viewportHeightRatio) {
  if (!renderer || !camera || !renderer->sprite || renderer->sprite->size().y < kTiny) return;
  const float s = std::clamp(viewportHeightRatio, 0.0f, 1.0f) * 2 * camera->orthographicSize() /
                  renderer->sprite->size().y;
  UniformScale(renderer->gameObject(), s);
}

engine::GameObject* CompareFasterSlowerGameController::CreateSprite(const std::string& name,
                                                                    const std::string& path) {
  engine::GameObject* obj = engine::GameObject::Create(name, root.Get());
  auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = Core::ResourcePathGuard::LoadSprite(path, kOwner);
  // CreateScene and CreateRunner read sprite->size() without a null check, so a picture that fails
  // to load is replaced here.
  if (!renderer->sprite) renderer->sprite = FallbackSprite();
  return obj;
}

void CompareFasterSlowerGameController::CreateScene() {
  if (!trackSpritePath.empty()) {
    engine::GameObject* track = CreateSprite("Track", trackSpritePath);
    auto* r = track->GetComponent<engine::SpriteRenderer>();
    r->color = {0.9f, 0.9f, 0.9f, 1};
    r->sortingOrder = -50;
    track->transform()->SetLocalPosition({0, -1.2f, 0});
    // Makes the track one unit high whatever the picture's size; a picture of almost no height
    // keeps its scale, as it can't serve as a divisor.
    if (r->sprite->size().y > kTiny) UniformScale(track, 1 / r->sprite->size().y);
  }
  leftRunner = CreateRunner("Runner_Left", {kStartX, -0.8f, 0}, true);
  rightRunner = CreateRunner("Runner_Right", {kStartX, -1.6f, 0}, false);
  if (!finishLineSpritePath.empty()) {
    engine::GameObject* line = CreateSprite("FinishLine", finishLineSpritePath);
    auto* r = line->GetComponent<engine::SpriteRenderer>();
    r->sortingOrder = -40;
    line->transform()->SetLocalPosition({finishX, -1.2f, 0});
    UniformScale(line, 1.4f / std::max(r->sprite->size().y, kTiny));
  }
}

engine::GameObject* CompareFasterSlowerGameController::CreateRunner(const std::string& name,
                                                                    engine::Vector3 startPosition,
                                                                    bool isLeft) {
  std::string path;
  // The left runner takes the first picture and the right one the second. With a single picture
  // both use index 0, with none the path stays empty, and pictures after the second are not used.
  if (!runnerSprites.empty())
    path = runnerSprites[isLeft ? 0 : std::min<std::size_t>(runnerSprites.size() - 1, 1)];
  engine::GameObject* runner = CreateSprite(name, path);
  auto* r = runner->GetComponent<engine::SpriteRenderer>();
  r->color = isLeft ? engine::Color{0.9f, 0.4f, 0.4f, 1} : engine::Color{0.4f, 0.6f, 0.9f, 1};
  runner->transform()->SetLocalPosition(startPosition);
  const engine::Camera* cam = engine::Camera::main();
  // A runner takes 12% of the view's height: 0.12 * 2 * 5 = 1.2 units at an orthographic size of
  // 5, the same height that is used when there is no camera.
  const float numerator = cam ? 0.12f * 2 * cam->orthographicSize() : 1.2f;
  UniformScale(runner, numerator / std::max(r->sprite->size().y, kTiny));
  return runner;
}

// true stands for the left runner, which races on the upper lane, so the labels speak of lanes
// while OnPick and the speeds speak of left and right.
void CompareFasterSlowerGameController::CreateGuideAndChoice() {
  PickOneGameController::CreateGuideAndChoice(
      guideText,
      {RunnerChoice(LeftLabel, -170, leftRunner.Get(), [this] { OnPick(true); }),
       RunnerChoice(RightLabel, 170, rightRunner.Get(), [this] { OnPick(false); })},
      {640, 120});
}

void CompareFasterSlowerGameController::StartCountdown(float seconds) {
  choicesEnabled = false;
  engine::Transform* canvas = UI::RuntimeUIFactory::EnsureCanvas()->transform();
  engine::GameObject* panel = UI::RuntimeUIFactory::CreatePanel("Countdown", canvas);
  UI::UILayout::Place(panel, {0.5f, 0.5f}, {200, 120}, {0, 0});
  countdownPanel_ = panel;
  // Zero and negative lengths become a tenth of a second, so the countdown still starts with a
  // visible number: ceil(0.1) is 1.
  const float length = std::max(seconds, 0.1f);
  engine::ui::Button* button = UI::RuntimeUIFactory::CreateButton(
      std::to_string(static_cast<int>(std::ceil(length))), panel->transform());
  button->SetInteractable(false);
  UI::UILayout::Place(button->gameObject(), {0.5f, 0.5f}, {160, 80}, {0, 0});
  engine::Routine routine = CoCountdown(panel, Guarded([this] {
                                          if (!completed) choicesEnabled = true;
                                        }),
                                        length);
  // Without a lesson manager the game's own host keeps the countdown going,
  // so the buttons are never locked for good.
  if (auto* manager = FindManager())
    manager->StartRoutine(std::move(routine));
  else
    Core::CoroutineHost::StartRoutine(std::move(routine));
}

// Rewrites the number once per frame, rounded up: 2.5 seconds start as 3 and turn to 2 once no
// more than 2 are left. When the time runs out the label shows 0 for a frame, and the next pass
// removes the panel and unlocks the choices.
engine::Routine CompareFasterSlowerGameController::CoCountdown(
    engine::Ref<engine::GameObject> panel, std::function<void()> unlock, float timeLeft) {
  while (true) {
    if (!panel) co_return;  // the level or the scene is gone
    if (timeLeft <= 0) {
      engine::Destroy(panel.Get());
      unlock();
      co_return;
    }
    timeLeft -= static_cast<float>(engine::Time::deltaTime());
    if (auto* label = panel->GetComponentInChildren<engine::ui::Text>())
      label->SetText(std::to_string(static_cast<int>(std::max(0.0f, std::ceil(timeLeft)))));
    co_await engine::NextFrame{};
  }
}

void CompareFasterSlowerGameController::Dispose() {
  PickOneGameController::Dispose();
  // The panel hangs under the canvas and not under root, so it is destroyed separately;
  // CoCountdown then finds its reference empty and ends without unlocking.
  if (auto* panel = countdownPanel_.Get()) engine::Destroy(panel);
}

void CompareFasterSlowerGameController::Tick() {
  if (completed || !leftRunner || !rightRunner) return;
  // The race starts once the child can see it.
  if (auto* door = game::frame::LoadingDoor::Instance(); door && door->isOpening()) return;
  const float dt = static_cast<float>(engine::Time::deltaTime());
  const engine::Camera* cam = engine::Camera::main();
  // Half the view's width less half a unit, so that a runner stops short of the edge. An
  // orthographic size of 5 and an aspect of 0.75 give 5 * 0.75 - 0.5 = 3.25, which then replaces a
  // finishX of 3.5 as the stopping point.
  const float limit = cam ? cam->orthographicSize() * cam->aspect() - 0.5f : 0;
  // Each stops at the finish line, in view; the faster one takes at least
  // kMinRaceSeconds to get there, so a child can watch who wins.
  const float line = cam ? std::min(finishX, limit) : finishX;
  // kTiny keeps the divisor in the next step above zero when both speeds are 0.
  const float fastest = std::max({std::abs(leftSpeed), std::abs(rightSpeed), kTiny});
  // One factor for both runners keeps the ratio of their speeds. With the defaults and the line at
  // 3.5 it is 7.5 / (4 * 3) = 0.625: the right runner covers 1.875 units a second and arrives
  // after 4 seconds, the left one 1.25 and arrives after 6. The cap of 1 means that slow runners
  // are not sped up.
  const float pace = std::min(1.0f, std::max(line - kStartX, kTiny) / (kMinRaceSeconds * fastest));
  for (auto [runner, speed] :
       {std::pair{leftRunner.Get(), leftSpeed}, {rightRunner.Get(), rightSpeed}}) {
    engine::Vector3 p = runner->transform()->localPosition();
    p.x = std::clamp(p.x + speed * pace * dt, kStartX, line);
    runner->transform()->SetLocalPosition(p);
  }
}

void CompareFasterSlowerGameController::OnPick(bool pickLeft) {
  if (!choicesEnabled || completed) return;
  const float picked = pickLeft ? leftSpeed : rightSpeed;
  const float other = pickLeft ? rightSpeed : leftSpeed;
  const bool right = picked > other || !(leftSpeed != rightSpeed);
  // Only a right answer locks; after a wrong one the child may tap again.
  if (right) choicesEnabled = false;
  Answer(right, "[CompareFasterSlower] 完成，交由 MathGameManager 弹出 WinLosePopUp");
}

}  // namespace MathGame::Games
