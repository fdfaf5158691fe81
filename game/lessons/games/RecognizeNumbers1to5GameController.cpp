/*
 * Runs a level of counting scattered pictures. StartLevel clears the last result through
 * BeginLevel and reads the level data before it builds anything, since background, pictures and
 * guide all draw on the fields filled there. The pictures go under root and the five number
 * buttons onto the lesson canvas. A tap comes back through OnNumber, which compares it with
 * answerCount and leaves the outcome to the base class's Answer.
 */
#include "game/lessons/games/RecognizeNumbers1to5GameController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/lessons/core/LessonCounts.h"
#include "game/lessons/core/LevelParamUtils.h"
#include "game/lessons/games/CompareSizeQuantityGameController.h"
#include "game/lessons/games/CountBoard.h"

namespace MathGame::Games {
namespace {

using Core::LevelParamUtils;
constexpr const char* kOwner = "Recognize1to5";

}  // namespace

void RecognizeNumbers1to5GameController::StartLevel() {
  BeginLevel();
  ReadParameters();
  CreateBackground(bgSpritePath, kOwner);
  GenerateItems(answerCount);
  CreateGuideAndProgressUI();
  PlayGuide(guideAudio);
}

void RecognizeNumbers1to5GameController::ReadParameters() {
  const Core::LevelConfig* level = Level();
  // Held to 1..5 so that one of the five buttons is always right: 7 becomes 5, 0 becomes 1, and a
  // level without a count gets 3.
  answerCount = Core::LessonCounts::RoundClamped(LevelParamUtils::GetNumber(level, "count", 3), 1,
                                                 5, 3, "[Recognize1to5] count");
  bgSpritePath = LevelParamUtils::GetString(level, "bgSprite", "");
  guideText = LevelParamUtils::GetString(level, "guideText", "请观察图片数量并选择 1-5");
  guideAudio = LevelParamUtils::GetString(level, "guideAudio", "");
  // Paths are separated by semicolons, so "a;b" gives two. An empty setting gives no paths and
  // never reaches Split.
  const std::string sprites = LevelParamUtils::GetString(level, "itemSprites", "");
  itemSpritePaths =
      sprites.empty() ? std::vector<std::string>{} : engine::Strings::Split(sprites, ';');
  itemSprites = CompareSizeQuantityGameController::LoadSpriteArray(itemSpritePaths);
  const float share = LevelParamUtils::GetNumber(level, "itemViewportHPercent", 0.18f);
  // NaN is sorted out first because std::clamp is not meant for it. A share of 1.5 becomes 1, the
  // full view height.
  itemShare = std::isnan(share) ? 0.18f : std::clamp(share, 0.0f, 1.0f);
}

void RecognizeNumbers1to5GameController::GenerateItems(int count) {
  std::vector<engine::Vector3> used;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* item = engine::GameObject::Create("Item_" + std::to_string(i), root.Get());
    auto* renderer = item->AddComponent<engine::SpriteRenderer>();
    // Each item draws its own picture, so the same one may appear more than once; without pictures
    // the items get a plain colour.
    if (!itemSprites.empty())
      renderer->sprite =
          itemSprites[engine::Random::Range(0, static_cast<int>(itemSprites.size()))];
    else
      renderer->color = {0.4f, 0.7f, 0.95f, 1};
    ResizeItemToViewport(item, renderer);
    if (!item->GetComponent<engine::Collider2D>()) item->AddComponent<engine::BoxCollider2D>();
    // The places already taken are passed in, so that a new item can keep clear of them; each
    // place must therefore be recorded before the next round.
    const engine::Vector3 p = CountBoard::ScatteredPosition(used);
    item->transform()->SetLocalPosition(p);
    used.push_back(p);
  }
}

void RecognizeNumbers1to5GameController::ResizeItemToViewport(
    engine::GameObject* obj, engine::SpriteRenderer* renderer) const {
  // Without a view or a sprite of real height there is nothing to scale by, and the item keeps its
  // size. Otherwise a share of 0.18 in a view 10 high makes it 1.8 high.
  if (CountBoard::ViewHeight() > 0 && renderer->sprite && renderer->sprite->size().y > 0.0001f)
    CountBoard::ScaleToViewHeight(obj->transform(), renderer->sprite.get(), itemShare);
}

void RecognizeNumbers1to5GameController::CreateGuideAndProgressUI() {
  std::vector<Choice> buttons;
  // The five buttons stand 140 apart around the middle: 1 at -280, 3 at 0 and 5 at 280. `k` is
  // captured by value, so each handler keeps its own number.
  for (int k = 1; k <= 5; ++k)
    buttons.push_back({std::to_string(k), (k - 1) * 140.0f - 280, [this, k] { OnNumber(k); }});
  CreateGuideAndChoice(guideText, std::move(buttons), {700, 120}, "Guide", "NumButtons");
}

void RecognizeNumbers1to5GameController::OnNumber(int number) {
  // The buttons stay on the canvas after the right answer; without this test another tap would add
  // a second progress step.
  if (completed) return;
  Answer(number == answerCount, "[Recognize1to5] 完成，交由 MathGameManager 弹出 WinLosePopUp");
}

}  // namespace MathGame::Games
