/*
 * Spawns a row of plates at random scales, remembers the index of the winning one, and offers one
 * button per plate. StartLevel has a fixed order: settings come first, then the plates, then the
 * buttons, since CreateChoiceButtons finds the finished plates by name under root to copy their
 * look. The winner is settled while the plates are generated, so OnPick only compares two
 * zero-based indices.
 */
#include "game/lessons/games/CompareSizeQuantityGameController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/lessons/core/LessonCounts.h"
#include "game/lessons/core/LevelParamUtils.h"
#include "game/lessons/core/ResourcePathGuard.h"
#include "game/lessons/games/CountBoard.h"

namespace MathGame::Games {
namespace {

using Core::LevelParamUtils;
constexpr const char* kOwner = "CompareSizeQuantity";

// std::clamp would pass NaN through, so it is replaced by the fallback; anything else is limited
// to 0..1.
float Share(float v, float fallback) {
  return std::isnan(v) ? fallback : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

std::vector<std::shared_ptr<engine::Sprite>> CompareSizeQuantityGameController::LoadSpriteArray(
    const std::vector<std::string>& paths) {
  std::vector<std::shared_ptr<engine::Sprite>> out;
  for (const std::string& path : paths)
    if (auto sprite = Core::ResourcePathGuard::LoadSprite(path, kOwner)) out.push_back(sprite);
  return out;
}

void CompareSizeQuantityGameController::StartLevel() {
  BeginLevel();
  ReadParameters();
  CreateBackground(bgSpritePath, kOwner);
  rightIndex = GeneratePlatesAndReturnCorrectIndex();
  CreateGuideAndProgressUI();
  CreateChoiceButtons(rightIndex);
  PlayGuide(guideAudio);
}

void CompareSizeQuantityGameController::ReadParameters() {
  const Core::LevelConfig* level = Level();
  bgSpritePath = LevelParamUtils::GetString(level, "bgSprite", "");
  guideText = LevelParamUtils::GetString(level, "guideText", "请选择最大的一个");
  guideAudio = LevelParamUtils::GetString(level, "guideAudio", "");
  target = LevelParamUtils::GetString(level, "target", "max");
  plates = Core::LessonCounts::RoundClamped(LevelParamUtils::GetNumber(level, "plates", 3), 2, 5, 3,
                                            "[CompareSizeQuantity] plates");
  const std::string sprites = LevelParamUtils::GetString(level, "itemSprites", "");
  // An empty setting gives no paths at all, so the loader is not asked for a nameless sprite and
  // the plates fall back to plain tints.
  itemSpritePaths =
      sprites.empty() ? std::vector<std::string>{} : engine::Strings::Split(sprites, ';');
  itemSprites = LoadSpriteArray(itemSpritePaths);
  baseShare = Share(LevelParamUtils::GetNumber(level, "baseViewportHPercent", 0.35f), 0.35f);
  minScale = Share(LevelParamUtils::GetNumber(level, "minScale", 0.6f), 0.6f);
  // Share caps the result at 1, so the default of 1.2 becomes 1, the same value that NaN falls
  // back to.
  maxScale = Share(LevelParamUtils::GetNumber(level, "maxScale", 1.2f), 1);
}

int CompareSizeQuantityGameController::GeneratePlatesAndReturnCorrectIndex() {
  const float b = CountBoard::ViewHeight() * baseShare;
  const float f = 0.35f * ViewWidth();
  const bool smallest = target == "min";
  // Starting from the opposite extreme lets the first plate replace it. lowest() is needed for the
  // maximum, because min() of a float is the smallest positive normal value.
  float best = smallest ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
  int right = -1;
  for (int i = 0; i < plates; ++i) {
    const float r = engine::Random::Range(minScale, maxScale);
    engine::GameObject* plate =
        engine::GameObject::Create("Plate_" + std::to_string(i + 1), root.Get());
    auto* renderer = plate->AddComponent<engine::SpriteRenderer>();
    if (!itemSprites.empty()) {
      // The integer Range has to exclude its upper bound here, or the index could run past the
      // last sprite.
      renderer->sprite =
          itemSprites[engine::Random::Range(0, static_cast<int>(itemSprites.size()))];
    } else {
      renderer->color = {0.7f - 0.1f * i, 0.8f, 0.5f + 0.1f * i, 1};
    }
    // Dividing by the picture's height makes the plate b * r tall. With a view 10 high, a share of
    // 0.35 and r = 0.8 that is 2.8, so a picture 2 high gets scale 1.4.
    const float s =
        renderer->sprite ? b * r / std::max(renderer->sprite->size().y, 0.0001f) : b * r;
    plate->transform()->SetLocalScale({s, s, 1});
    plate->transform()->SetLocalPosition({f / std::max(plates - 1, 1) * i - f, 0.6f, 0});
    const float value = s * s;
    // Both comparisons are strict, so on a tie the earlier plate stays the answer.
    if (smallest ? value < best : value > best) {
      best = value;
      right = i;
    }
  }
  return right;
}

void CompareSizeQuantityGameController::CreateGuideAndProgressUI() {
  CreateGuidePanel(guideText, "Guide");
}

void CompareSizeQuantityGameController::CreateChoiceButtons(int /*correctIndex*/) {
  // This must be the same test as in GeneratePlatesAndReturnCorrectIndex, or the labels would ask
  // for the opposite of the stored answer. Anything but "min" means the biggest.
  const bool smallest = target == "min";
  std::vector<Choice> choices;
  for (int i = 0; i < plates; ++i) {
    Choice choice{"选第" + std::to_string(i + 1) + (smallest ? "个最小" : "个最大"),
                  560.0f / std::max(plates - 1, 1) * i - 280, [this, i] { OnPick(i); }};
    // The button shows the plate it names.
    if (auto* plate = root ? root->Find("Plate_" + std::to_string(i + 1)) : nullptr)
      if (auto* r = plate->GetComponent<engine::SpriteRenderer>()) {
        // A plate without a sprite still gets a picture on its button: the fallback sprite in the
        // plate's own tint.
        choice.picture = r->sprite ? r->sprite : FallbackSprite();
        choice.pictureColor = r->color;
      }
    choices.push_back(std::move(choice));
  }
  CreateChoicePanel(std::move(choices), {700, 120}, "PickMaxMin");
}

void CompareSizeQuantityGameController::OnPick(int index) {
  if (completed) return;
  Answer(index == rightIndex, "[CompareSizeQuantity] 完成，交由 MathGameManager 弹出 WinLosePopUp");
}

}  // namespace MathGame::Games
