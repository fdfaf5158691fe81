/*
 * Builds a balance whose tilt shows which side is heavier and judges the tap on it. ReadParameters
 * runs first and settles two weights that can be compared, both at least 0.1 and with NaN
 * replaced. The object sizes, the tilt and OnPick all work from these two numbers. The scale is
 * first built level, then ApplyTilt shifts the finished plates once, and only after that do the
 * buttons appear.
 */
#include "game/lessons/games/CompareHeavierLighterGameController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/lessons/core/LevelParamUtils.h"
#include "game/lessons/core/ResourcePathGuard.h"

namespace MathGame::Games {
namespace {

using Core::LevelParamUtils;
constexpr const char* kOwner = "CompareHeavierLighter";
constexpr float kTiny = 0.0001f;

// std::max(NaN, 0.1f) would return NaN, because the comparison inside it is false, so NaN is
// caught first.
float AtLeastATenth(float w) { return std::isnan(w) ? 0.1f : std::max(w, 0.1f); }

}  // namespace

void CompareHeavierLighterGameController::StartLevel() {
  BeginLevel();
  ReadParameters();
  CreateBackground(bgSpritePath, kOwner);
  CreateScaleAndWeights();
  CreateGuideAndButtons();
  PlayGuide(guideAudio);
}

void CompareHeavierLighterGameController::ReadParameters() {
  const Core::LevelConfig* level = Level();
  bgSpritePath = LevelParamUtils::GetString(level, "bgSprite", "");
  leftSpritePath = LevelParamUtils::GetString(level, "leftSprite", "");
  rightSpritePath = LevelParamUtils::GetString(level, "rightSprite", "");
  // Either sprite may come back null; CreatePlateWithObject puts a tinted fallback in its place.
  leftSprite = Core::ResourcePathGuard::LoadSprite(leftSpritePath, kOwner);
  rightSprite = Core::ResourcePathGuard::LoadSprite(rightSpritePath, kOwner);
  guideText = LevelParamUtils::GetString(level, "guideText", "看一看，哪边更重？");
  guideAudio = LevelParamUtils::GetString(level, "guideAudio", "");
  leftWeight = AtLeastATenth(LevelParamUtils::GetNumber(level, "leftWeight", 1));
  rightWeight = AtLeastATenth(LevelParamUtils::GetNumber(level, "rightWeight", 1.4f));
  beamSpritePath = LevelParamUtils::GetString(level, "beamSprite", "");
  fulcrumSpritePath = LevelParamUtils::GetString(level, "fulcrumSprite", "");
  plateSpritePath = LevelParamUtils::GetString(level, "plateSprite", "");
  tiltFactor = LevelParamUtils::GetNumber(level, "tiltFactor", 0.12f);
  // Clamping would let a NaN through to the height of both plates.
  if (std::isnan(tiltFactor)) tiltFactor = 0.12f;
  // Compared after the weights are raised, so 0 and -2 are a tie as well: both have become 0.1.
  if (leftWeight == rightWeight)
    engine::Log::Warning(std::string("[CompareHeavierLighter] ") +
                         (level ? level->levelId : std::string()) +
                         ": 两边重量相同，任一答案都算对");
}

// With a positive factor the result is positive when the right side is heavier. The defaults give
// (1.4 - 1) * 0.12 = 0.048; weights far apart, such as 0.1 and 9, would give 1.068 and are held at
// 0.35.
float CompareHeavierLighterGameController::Tilt() const {
  return std::clamp((rightWeight - leftWeight) * tiltFactor, -0.35f, 0.35f);
}

// Grows up to weight 1 and then stays at 0.7, so objects of weight 1 and 1.4 have the same size
// and only the tilt tells them apart.
float CompareHeavierLighterGameController::ObjectSize(float weight) {
  return 0.45f + 0.25f * std::min(weight, 1.0f);
}

engine::GameObject* CompareHeavierLighterGameController::CreatePart(const std::string& name,
                                                                    const std::string& path,
                                                                    engine::Color tint,
                                                                    engine::Vector3 scale,
                                                                    engine::Vector3 position) {
  engine::GameObject* obj = engine::GameObject::Create(name, root.Get());
  auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = path.empty() ? nullptr : Core::ResourcePathGuard::LoadSprite(path, kOwner);
  if (!renderer->sprite) renderer->sprite = GetFallbackSprite();
  renderer->color = tint;
  // The scale is used as given and not divided by the picture's height, so a part's size on the
  // board also depends on its picture.
  obj->transform()->SetLocalScale(scale);
  obj->transform()->SetLocalPosition(position);
  return obj;
}

void CompareHeavierLighterGameController::CreateScaleAndWeights() {
  const float w = ViewWidth();
  CreatePart("Beam", beamSpritePath, {0.2f, 0.2f, 0.2f, 1}, {0.5f * w, 0.1f, 1}, {0, 0.5f, 0});
  CreatePart("Fulcrum", fulcrumSpritePath, {0.35f, 0.35f, 0.35f, 1}, {0.12f, 0.3f, 1},
             {0, 0.35f, 0});
  CreatePlateWithObject({-0.2f * w, kPlateY, 0}, true, leftWeight, leftSprite);
  CreatePlateWithObject({0.2f * w, kPlateY, 0}, false, rightWeight, rightSprite);
  // Needs both plates in place and must run once: it adds to their current heights, so a second
  // call would double the tilt. The objects are children of the plates and move along.
  ApplyTilt();
}

void CompareHeavierLighterGameController::CreatePlateWithObject(
    engine::Vector3 position, bool isLeft, float weight,
    const std::shared_ptr<engine::Sprite>& sprite) {
  engine::GameObject* plate = CreatePart(isLeft ? "Plate_Left" : "Plate_Right", plateSpritePath,
                                         {0.8f, 0.8f, 0.8f, 1}, {0.8f, 0.8f, 1}, position);
  engine::GameObject* obj =
      engine::GameObject::Create(isLeft ? "Obj_Left" : "Obj_Right", plate->transform());
  auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = sprite;
  if (!renderer->sprite) {
    renderer->sprite = GetFallbackSprite();
    // Only the fallback is tinted here; a loaded picture keeps the renderer's own colour.
    renderer->color =
        isLeft ? engine::Color{0.9f, 0.5f, 0.5f, 1} : engine::Color{0.5f, 0.7f, 0.9f, 1};
  }
  // Divides out the picture's height: a picture 2 units high with weight 1 gets 0.7 / 2 = 0.35.
  // The plate's scale of 0.8 then makes it 0.56 units high on the board.
  const float k = ObjectSize(weight) / std::max(renderer->sprite->size().y, kTiny);
  obj->transform()->SetLocalScale({k, k, k});
  obj->transform()->SetLocalPosition({0, 0.2f, 0});
}

void CompareHeavierLighterGameController::ApplyTilt() {
  // The heavier side goes down: with a heavier right side d > 0 lowers the
  // right plate and raises the left one.
  const float d = Tilt();
  if (engine::Transform* left = root ? root->Find("Plate_Left") : nullptr) {
    engine::Vector3 p = left->localPosition();
    left->SetLocalPosition({p.x, p.y + d, p.z});
  }
  if (engine::Transform* right = root ? root->Find("Plate_Right") : nullptr) {
    engine::Vector3 p = right->localPosition();
    right->SetLocalPosition({p.x, p.y - d, p.z});
  }
}

void CompareHeavierLighterGameController::CreateGuideAndButtons() {
  CreateGuideAndChoice(
      guideText,
      {{LeftLabel, -140, [this] { OnPick(true); }}, {RightLabel, 140, [this] { OnPick(false); }}},
      {520, 120});
}

void CompareHeavierLighterGameController::OnPick(bool pickLeft) {
  const float picked = pickLeft ? leftWeight : rightWeight;
  const float other = pickLeft ? rightWeight : leftWeight;
  if (completed) return;
  Answer(picked > other || leftWeight == rightWeight,
         "[CompareHeavierLighter] 完成，交由 MathGameManager 弹出 WinLosePopUp");
}

}  // namespace MathGame::Games
