/*
 * Lays out a number of items to count, on grid cells or scattered, and offers shuffled number
 * buttons of which one matches. StartLevel runs the steps in dependency order: ReadParameters
 * fills the level's settings, ResolveGrid may then override the grid ones from the lesson, and
 * only after that are grid, items and buttons built. Items and grid live under root, while the
 * guide and choice panels hang from the canvas and are tracked separately for Dispose. A tap ends
 * in OnChoice, which compares it with answerCount.
 */
#include "game/lessons/games/CountWithin10GameController.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "game/lessons/core/AudioFeedback.h"
#include "game/lessons/core/LessonCounts.h"
#include "game/lessons/core/LevelParamUtils.h"
#include "game/lessons/core/MathGameManager.h"
#include "game/lessons/core/ResourcePathGuard.h"
#include "game/lessons/games/CountBoard.h"
#include "game/lessons/ui/GuideText.h"
#include "game/lessons/ui/RuntimeUIFactory.h"
#include "game/lessons/ui/UILayout.h"
#include "game/lessons/ui/UIShaker.h"

namespace MathGame::Games {
namespace {

using Core::LevelParamUtils;
constexpr const char* kOwner = "CountWithin10";
// Stands in when the configured cell sprite does not load.
constexpr const char* kFallbackCell = "MathGame/Common/GridCell";

}  // namespace

void CountWithin10GameController::Initialize(engine::Transform* parent,
                                             const Core::LevelConfig* levelConfig) {
  BaseMathGameController::Initialize(parent, levelConfig);
}

// Points are separated by semicolons or line breaks, and x from y by comma, space or tab: "1,2;3
// 4" gives (1, 2) and (3, 4). A piece without two leading numbers is dropped, and further numbers
// in it are ignored.
std::vector<engine::Vector2> CountWithin10GameController::ParsePositions(const std::string& text) {
  std::vector<engine::Vector2> points;
  for (const std::string& piece : Core::SplitAny(text, ";\n\r")) {
    std::vector<std::string> parts = Core::SplitAny(piece, ", \t");
    float x = 0, y = 0;
    if (parts.size() >= 2 && engine::Strings::TryParseFloat(parts[0], x) &&
        engine::Strings::TryParseFloat(parts[1], y))
      points.push_back({x, y});
  }
  return points;
}

// Consecutive numbers around the count, cut off at 0 and 10. Count 5 with span 5 gives 3..7; count
// 0 gives 0..4, because the window slides up; count 9 gives only 7..10, because the top is cut
// without sliding down. For a count in 0..10 and a positive span the count itself is in the
// window.
std::vector<int> CountWithin10GameController::OptionWindow(int count, int span) {
  const int start = std::max(count - span / 2, 0);
  const int end = std::min(start + span - 1, 10);
  std::vector<int> numbers;
  for (int n = start; n <= end; ++n) numbers.push_back(n);
  return numbers;
}

void CountWithin10GameController::StartLevel() {
  BaseMathGameController::StartLevel();
  completed = false;
  ReadParameters();
  ResolveGrid();
  LoadItemSprites();
  if (!bgSpritePath.empty()) CreateBackground();
  if (useGridLayout) CreateGridVisuals();
  CreateItems();
  engine::ui::Canvas* canvas = UI::RuntimeUIFactory::EnsureCanvas();
  CreateGuidePanel(canvas->transform());
  CreateChoices(canvas->transform());
  if (!guideAudio.empty()) Core::AudioFeedback::PlayGuide(guideAudio, 1);
}

void CountWithin10GameController::ReadParameters() {
  const Core::LevelConfig* level = Level();
  answerCount = Core::LessonCounts::RoundClamped(LevelParamUtils::GetNumber(level, "count", 5), 0,
                                                 10, 5, "[CountWithin10] count");
  bgSpritePath = LevelParamUtils::GetString(level, "bgSprite", "");
  guideText = LevelParamUtils::GetString(level, "guideText", DefaultGuideText);
  guideAudio = LevelParamUtils::GetString(level, "guideAudio", "");
  // A sound that is already set wins over the level's, so a second StartLevel also keeps the
  // sounds found by the first.
  if (sfxSuccess.empty()) sfxSuccess = LevelParamUtils::GetString(level, "successAudio", "");
  if (sfxFail.empty()) sfxFail = LevelParamUtils::GetString(level, "failAudio", "");
  gridSpritePath = LevelParamUtils::GetString(level, "gridSprite", "");
  gridSpriteScale = LevelParamUtils::GetNumber(level, "gridSpriteScale", 1);
  useGridLayout = LevelParamUtils::GetBool(level, "useGridLayout", false);
  const float percent = LevelParamUtils::GetNumber(level, "itemViewportHPercent", 0.16f);
  // NaN is caught before std::clamp, which would let it through into the item scale.
  itemViewportHPercent = std::isnan(percent) ? 0.16f : std::clamp(percent, 0.0f, 1.0f);
  // The lower bound of 3 also matters to CreateChoices, which divides by optionSpan - 1.
  optionSpan = Core::LessonCounts::RoundClamped(LevelParamUtils::GetNumber(level, "optionSpan", 5),
                                                3, 6, 5, "[CountWithin10] optionSpan");
}

// Picks cell positions by priority: the level's own list, then the lesson's, then a built-in grid
// of two rows of five. A list that parses to at least one point switches the grid layout on, even
// if the level's flag is off.
void CountWithin10GameController::ResolveGrid() {
  gridPositions = ParsePositions(LevelParamUtils::GetString(Level(), "gridPositions", ""));
  if (!gridPositions.empty()) {
    useGridLayout = true;
  } else if (auto* manager = FindManager(); manager && manager->CurrentLesson()) {
    const Core::LessonConfig& lesson = *manager->CurrentLesson();
    if (auto points = ParsePositions(lesson.gridPositions); !points.empty()) {
      gridPositions = std::move(points);
      useGridLayout = true;
      // The level's sprite path has priority over the lesson's, but a positive lesson scale
      // replaces the level's scale. Both apply only together with the lesson's positions.
      if (gridSpritePath.empty()) gridSpritePath = lesson.gridSprite;
      if (lesson.gridSpriteScale > 0) gridSpriteScale = lesson.gridSpriteScale;
    }
    // The lesson can turn the grid on but not off.
    if (!useGridLayout && lesson.useGridLayout) useGridLayout = true;
  }
  // Ten cells match the highest count, so each item gets its own. Cell 0 lies at (-2.4, 1.8), cell
  // 4 at (2.4, 1.8) and cell 7 at (0, 0.6).
  if (useGridLayout && gridPositions.empty())
    for (int i = 0; i < 10; ++i)
      gridPositions.push_back({-2.4f + 1.2f * static_cast<float>(i % 5), i < 5 ? 1.8f : 0.6f});
}

void CountWithin10GameController::LoadItemSprites() {
  // Cleared first so that a restart does not add to the previous level's sprites. If nothing
  // loads, the list stays empty and CreateItems uses a plain tint.
  itemSpritePaths.clear();
  itemSprites.clear();
  const std::string list = LevelParamUtils::GetString(Level(), "itemSprites", "");
  if (list.empty()) return;
  itemSpritePaths = engine::Strings::Split(list, ';');
  for (const std::string& path : itemSpritePaths)
    if (auto sprite = Core::ResourcePathGuard::LoadSprite(path, kOwner))
      itemSprites.push_back(sprite);
}

void CountWithin10GameController::CreateBackground() {
  engine::GameObject* bg = engine::GameObject::Create("BG", root.Get());
  auto* renderer = bg->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = Core::ResourcePathGuard::LoadSprite(bgSpritePath, kOwner);
  // Keeps the background behind the grid cells, which are drawn at -40.
  renderer->sortingOrder = -100;
  CountBoard::FitToView(bg->transform(), renderer->sprite.get());
}

void CountWithin10GameController::CreateGridVisuals() {
  // A grid from an earlier start would otherwise stay underneath the new one.
  if (auto* old = gridVisualRoot.Get()) engine::Destroy(old);
  engine::GameObject* holder = engine::GameObject::Create("CountWithin10_Grid", root.Get());
  gridVisualRoot = holder;
  std::shared_ptr<engine::Sprite> cell =
      Core::ResourcePathGuard::LoadSprite(gridSpritePath, kOwner);
  if (!cell) cell = Core::ResourcePathGuard::LoadSprite(kFallbackCell, kOwner);
  for (std::size_t i = 0; i < gridPositions.size(); ++i) {
    engine::GameObject* obj =
        engine::GameObject::Create("GridCell_" + std::to_string(i), holder->transform());
    obj->transform()->SetLocalPosition({gridPositions[i].x, gridPositions[i].y, 0});
    // If neither sprite loads, the cell objects still exist at their places but have nothing to
    // draw.
    if (!cell) continue;
    auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = cell;
    renderer->sortingOrder = -40;
    if (gridSpritePath.empty()) renderer->color = {1, 1, 1, 0.3f};
    // At scale 1 in a view 10 high a cell is 1.2 tall, equal to the column step of the built-in
    // grid. The floor of 0.01 keeps a zero or negative scale from collapsing or flipping the cell.
    CountBoard::ScaleToViewHeight(obj->transform(), cell.get(),
                                  0.12f * std::max(gridSpriteScale, 0.01f));
  }
}

engine::Vector3 CountWithin10GameController::NextItemPosition(
    int index, const std::vector<engine::Vector3>& used) const {
  if (useGridLayout && !gridPositions.empty()) {
    // Items beyond the last cell share it: with three cells, items 2, 3 and 4 all land on cell 2.
    // The min keeps the index within the list.
    const auto& cell = gridPositions[std::min<std::size_t>(index, gridPositions.size() - 1)];
    return {cell.x, cell.y, 0};
  }
  return CountBoard::ScatteredPosition(used);
}

void CountWithin10GameController::CreateItems() {
  std::vector<engine::Vector3> used;
  for (int i = 0; i < answerCount; ++i) {
    engine::GameObject* item = engine::GameObject::Create("Item_" + std::to_string(i), root.Get());
    auto* renderer = item->AddComponent<engine::SpriteRenderer>();
    if (!itemSprites.empty()) {
      renderer->sprite =
          itemSprites[engine::Random::Range(0, static_cast<int>(itemSprites.size()))];
      // Scaling by picture height gives items of different sprites the same height on screen.
      CountBoard::ScaleToViewHeight(item->transform(), renderer->sprite.get(),
                                    itemViewportHPercent);
    } else {
      renderer->color = {0.9f, 0.4f, 0.4f, 1};
    }
    if (!item->GetComponent<engine::Collider2D>()) {
      auto* box = item->AddComponent<engine::BoxCollider2D>();
      if (renderer->sprite) box->SetSize(renderer->sprite->size());  // fitted to the picture
    }
    const engine::Vector3 position = NextItemPosition(i, used);
    item->transform()->SetLocalPosition(position);
    // Recorded so that later scattered draws can keep their distance from this item.
    used.push_back(position);
  }
}

void CountWithin10GameController::CreateGuidePanel(engine::Transform* canvas) {
  engine::GameObject* panel = UI::RuntimeUIFactory::CreatePanel("Guide", canvas);
  UI::UILayout::Place(panel, {0.5f, 1}, {1100, 80}, {0, -60});
  // The panel is not a child of root, so this handle is how Dispose finds it again.
  guidePanel_ = panel;
  UI::GuideText* guide = UI::RuntimeUIFactory::CreateGuideText(panel->transform(), guideText);
  UI::UILayout::Place(guide->gameObject(), {0.5f, 0.5f}, {1100, 56}, {0, 0});
  CreateProgressBar(panel->transform());
}

void CountWithin10GameController::CreateChoices(engine::Transform* canvas) {
  // A panel left by an earlier start is removed, so old buttons with another level's numbers do
  // not remain on the canvas.
  if (engine::Transform* old = canvas->Find("Choices")) engine::Destroy(old->gameObject());
  engine::GameObject* panel = UI::RuntimeUIFactory::CreatePanel("Choices", canvas);
  UI::UILayout::Place(panel, {0.5f, 0}, {700, 120}, {0, 80});
  choicesPanel_ = panel;
  offered_ = OptionWindow(answerCount, optionSpan);
  // A Fisher-Yates shuffle from the back: slot k - 1 swaps with a random slot in 0..k - 1, itself
  // included, which gives each order the same chance. It stops at 2 because a single remaining
  // entry has nothing to swap with.
  for (int k = static_cast<int>(offered_.size()); k >= 2; --k)
    std::swap(offered_[engine::Random::Range(0, k)], offered_[k - 1]);
  const ButtonStyleConfig style = GetButtonStyleConfig("choiceButton");
  // The click listeners capture a plain this pointer, so they check this token before using it;
  // once the token is gone a late click does nothing. A weak pointer is used so that the buttons
  // do not keep the token alive themselves.
  std::weak_ptr<int> alive = lifeToken_;
  for (std::size_t k = 0; k < offered_.size(); ++k) {
    const int number = offered_[k];
    engine::ui::Button* button =
        UI::RuntimeUIFactory::CreateButton(std::to_string(number), panel->transform());
    // The step depends on the span, not on how many numbers are offered. Span 5 steps by 140 from
    // -280 to 280; a window cut to four numbers keeps that spacing and leaves the right end empty.
    const float x = static_cast<float>(k) * 560.0f / static_cast<float>(optionSpan - 1) - 280.0f;
    engine::ui::RectOf(button->gameObject())->SetAnchoredPosition({x, 0});
    ApplyButtonStyle(button, &style);
    button->onClick.AddListener([this, alive, number] {
      if (!alive.expired()) OnChoice(number);
    });
  }
}

// The right number fills the progress display and sets completed, without opening a result window
// here. A wrong one changes no state, so the child can try again.
void CountWithin10GameController::OnChoice(int number) {
  if (number == answerCount) {
    if (!sfxSuccess.empty()) Core::AudioFeedback::PlaySuccess(sfxSuccess, 1);
    UpdateProgressDisplay(1);
    completed = true;
    engine::Log::Info("[CountWithin10] 完成，交由 MathGameManager 弹出 WinLosePopUp");
    return;
  }
  if (!sfxFail.empty()) Core::AudioFeedback::PlayFail(sfxFail, 1);
  auto* manager = FindManager();
  // The shake runs over time as a routine on the manager, so it needs both the manager and a root
  // to move. Without either, only the sound is played.
  if (root && manager)
    manager->StartRoutine(UI::UIShaker::StartShakeTransform(root.Get(), 0.2f, 0.15f));
}

// Both panels belong to the canvas, so they are destroyed through their handles here in addition
// to the base clean-up. A handle that yields null is skipped, which covers a Dispose before
// StartLevel.
void CountWithin10GameController::Dispose() {
  BaseMathGameController::Dispose();
  if (auto* panel = guidePanel_.Get()) engine::Destroy(panel);
  if (auto* panel = choicesPanel_.Get()) engine::Destroy(panel);
}

}  // namespace MathGame::Games
