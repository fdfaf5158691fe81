/*
 * Runs a level in which the child taps target pictures among distractors and each target flies to
 * a basket beside a running count. StartLevel reads the parameters first, since they settle the
 * layout that the grid cells and items are then built from. Each item reports its taps to
 * OnItemClicked, which counts, moves the item and starts a routine on a shared host; the routine
 * of the last target completes the level once its animation is over. Handlers and routines hold a
 * weak token that Dispose drops, so late calls leave a disposed level alone.
 */
#include "game/lessons/games/DotClickCountGameController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/lessons/core/AudioFeedback.h"
#include "game/lessons/core/CoroutineHost.h"
#include "game/lessons/core/LessonCounts.h"
#include "game/lessons/core/LevelParamUtils.h"
#include "game/lessons/core/MathGameManager.h"
#include "game/lessons/core/ResourcePathGuard.h"
#include "game/lessons/games/CountBoard.h"
#include "game/lessons/games/DotClickItem.h"
#include "game/lessons/ui/GuideText.h"
#include "game/lessons/ui/LessonFonts.h"
#include "game/lessons/ui/RuntimeUIFactory.h"
#include "game/lessons/ui/UILayout.h"
#include "game/lessons/ui/UIShaker.h"

namespace MathGame::Games {
namespace {

using Core::LevelParamUtils;
constexpr const char* kOwner = "DotClickCount";

// Pictures that fail to load are left out, so a pool never holds null and CreateItems can use its
// entries unchecked. If none loads, the pool is empty and items are told apart by colour.
std::vector<std::shared_ptr<engine::Sprite>> LoadAll(const std::string& list) {
  std::vector<std::shared_ptr<engine::Sprite>> out;
  if (list.empty()) return out;
  for (const std::string& path : engine::Strings::Split(list, ';'))
    if (auto sprite = Core::ResourcePathGuard::LoadSprite(path, kOwner)) out.push_back(sprite);
  return out;
}

// The whole trimmed text must be a number, so "1.5x" fails, and so do "inf" and "1e50", which
// overflows a float. The output may be overwritten even when the result is false.
bool ParseFloat(const std::string& s, float& out) {
  const std::string t = engine::Strings::Trim(s);
  if (t.empty()) return false;
  char* end = nullptr;
  out = std::strtof(t.c_str(), &end);
  return end == t.c_str() + t.size() && std::isfinite(out);
}

// Keeps NaN and infinity from level data out of scales and positions; std::clamp would pass NaN
// through.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

// Only ";" separates points and only "," separates coordinates, and a piece without exactly two
// numbers is skipped whole: "1,2;3;4,x;5,6" gives (1,2) and (5,6). The order is kept, because
// Placement picks positions by item index.
std::vector<engine::Vector2> DotClickCountGameController::ParsePositions(const std::string& text) {
  std::vector<engine::Vector2> out;
  if (text.empty()) return out;
  for (const std::string& piece : engine::Strings::Split(text, ';')) {
    const auto parts = engine::Strings::Split(engine::Strings::Trim(piece), ',');
    float x = 0, y = 0;
    if (parts.size() == 2 && ParseFloat(parts[0], x) && ParseFloat(parts[1], y))
      out.push_back({x, y});
  }
  return out;
}

// Ten cells, the upper row first and each row from left to right, with x from -2.4 to 2.4. Index 7
// is row 1, column 2, at about (0, 0.6).
std::vector<engine::Vector2> DotClickCountGameController::DefaultGrid() {
  std::vector<engine::Vector2> cells;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 5; ++col) cells.push_back({-2.4f + 1.2f * col, row == 0 ? 1.8f : 0.6f});
  return cells;
}

void DotClickCountGameController::Initialize(engine::Transform* parent,
                                             const Core::LevelConfig* levelConfig) {
  BaseMathGameController::Initialize(parent, levelConfig);
}

void DotClickCountGameController::StartLevel() {
  BaseMathGameController::StartLevel();
  completed = false;
  collected = 0;
  ReadParameters();
  if (!bgSpritePath.empty()) {
    engine::GameObject* bg = engine::GameObject::Create("BG", root.Get());
    auto* renderer = bg->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = Core::ResourcePathGuard::LoadSprite(bgSpritePath, kOwner);
    // Drawing order from the back is background -100, grid cells -50, basket -10, then the items,
    // whose order is left at its default.
    renderer->sortingOrder = -100;
    if (renderer->sprite) CountBoard::FitToView(bg->transform(), renderer->sprite.get());
  }
  CreateCollectAreaAndCounter();
  if (useGridLayout) CreateGridCells();
  CreateItems();
  CreateGuide();
  if (!guideAudio.empty()) Core::AudioFeedback::PlayGuide(guideAudio, 1);
}

void DotClickCountGameController::ReadParameters() {
  const Core::LevelConfig* level = Level();
  bgSpritePath = LevelParamUtils::GetString(level, "bgSprite", "");
  guideText =
      LevelParamUtils::GetString(level, "guideText", "请点击目标物体，它们会飞到右上角的篮子里");
  guideAudio = LevelParamUtils::GetString(level, "guideAudio", "");
  // A sound that is already set stays; the level's value only fills an empty one.
  if (sfxSuccess.empty()) sfxSuccess = LevelParamUtils::GetString(level, "successAudio", "");
  if (sfxFail.empty()) sfxFail = LevelParamUtils::GetString(level, "failAudio", "");
  targetCount = Core::LessonCounts::RoundClamped(
      LevelParamUtils::GetNumber(level, "targetCount", 5), 1, 10, 5, "[DotClickCount] targetCount");
  // The lower bound is the target count, because CreateItems marks that many entries in a list of
  // this length and every target needs an item. Five targets give seven items when the level names
  // no total.
  totalItems = Core::LessonCounts::RoundClamped(
      LevelParamUtils::GetNumber(level, "totalItems", static_cast<float>(targetCount + 2)),
      targetCount, 16, targetCount + 2 > 16 ? 16 : targetCount + 2, "[DotClickCount] totalItems");
  itemViewportHPercent = std::clamp(
      Finite(LevelParamUtils::GetNumber(level, "itemViewportHPercent", 0.16f), 0.16f), 0.0f, 1.0f);
  targetSpritePaths =
      engine::Strings::Split(LevelParamUtils::GetString(level, "targetSprites", ""), ';');
  distractorSpritePaths =
      engine::Strings::Split(LevelParamUtils::GetString(level, "distractorSprites", ""), ';');
  targetSprites = LoadAll(LevelParamUtils::GetString(level, "targetSprites", ""));
  distractorSprites = LoadAll(LevelParamUtils::GetString(level, "distractorSprites", ""));
  targetSpriteScale = Finite(LevelParamUtils::GetNumber(level, "targetSpriteScale", 1), 1);
  useFixedPositions = LevelParamUtils::GetBool(level, "useFixedPositions", false);
  fixedPositions = ParsePositions(LevelParamUtils::GetString(level, "spawnPositions", ""));
  gridSpritePath = LevelParamUtils::GetString(level, "gridSprite", "");
  gridSpriteScale = Finite(LevelParamUtils::GetNumber(level, "gridSpriteScale", 1), 1);
  // Must follow the spawn positions and the grid picture and scale above: ResolveGrid reads the
  // former to decide on the default grid and may replace the latter with the lesson's.
  ResolveGrid();
  collectAreaWorldPos = {Finite(LevelParamUtils::GetNumber(level, "targetAreaX", 3.6f), 3.6f),
                         Finite(LevelParamUtils::GetNumber(level, "targetAreaY", 1.8f), 1.8f)};
  collectAreaSpritePath = LevelParamUtils::GetString(level, "targetAreaSprite", "");
  collectAreaSpriteScale = Finite(LevelParamUtils::GetNumber(level, "targetAreaSpriteScale", 1), 1);
  readNumberOnEach = LevelParamUtils::GetBool(level, "readNumberOnEach", true);
  // The count is appended to the prefix, so the third target plays the clip ending in "num_3" by
  // default.
  readNumberPrefix =
      LevelParamUtils::GetString(level, "readNumberPrefix", "MathGame/Audio/Numbers/num_");
  numberImagePrefix = LevelParamUtils::GetString(level, "numberImagePrefix", "");
}

// Takes the level's own positions first, then the lesson's, then the default grid, which is
// skipped when the level asks for fixed spawn positions and has some. The manager is not even
// looked up when the level brings positions.
void DotClickCountGameController::ResolveGrid() {
  const Core::LevelConfig* level = Level();
  gridPositions = ParsePositions(LevelParamUtils::GetString(level, "gridPositions", ""));
  useGridLayout = !gridPositions.empty();
  Core::MathGameManager* manager = useGridLayout ? nullptr : FindManager();
  const Core::LessonConfig* lesson = manager ? manager->CurrentLesson() : nullptr;
  // The assignment inside the condition is intended: it stores the lesson's positions and tests
  // them at once. Whether they are used depends on the lesson's own flag, while an empty picture
  // or a scale of zero or less keeps the level's value.
  if (lesson && !(gridPositions = ParsePositions(lesson->gridPositions)).empty()) {
    useGridLayout = lesson->useGridLayout;
    if (!lesson->gridSprite.empty()) gridSpritePath = lesson->gridSprite;
    if (lesson->gridSpriteScale > 0) gridSpriteScale = lesson->gridSpriteScale;
  } else if (!useGridLayout && !(useFixedPositions && !fixedPositions.empty())) {
    // Spawn positions the level asks for win over the default grid.
    gridPositions = DefaultGrid();
    useGridLayout = true;
  }
  // The level's flag has the last word. It switches on lesson positions that the lesson itself
  // left off, and it brings in the default grid even beside fixed spawn positions, which then lose
  // because Placement asks for the grid first.
  if (!useGridLayout && LevelParamUtils::GetBool(level, "useGridLayout", false)) {
    useGridLayout = true;
    if (gridPositions.empty()) gridPositions = DefaultGrid();
  }
}

void DotClickCountGameController::CreateCollectAreaAndCounter() {
  engine::GameObject* area = engine::GameObject::Create("CollectArea", root.Get());
  // Set in world space, unlike the items and cells, which are placed relative to the root.
  area->transform()->SetPosition({collectAreaWorldPos.x, collectAreaWorldPos.y, 0});
  collectAreaAnchor = area;
  if (!collectAreaSpritePath.empty()) {
    auto* renderer = area->AddComponent<engine::SpriteRenderer>();
    if ((renderer->sprite = Core::ResourcePathGuard::LoadSprite(collectAreaSpritePath, kOwner))) {
      renderer->sortingOrder = -10;
      if (collectAreaSpriteScale != 1)
        area->transform()->SetLocalScale({collectAreaSpriteScale, collectAreaSpriteScale, 1});
    }
  }
  engine::Transform* canvas = UI::RuntimeUIFactory::EnsureCanvas()->transform();
  // The panel is found by name on the canvas, so one left by an earlier level is removed before a
  // new one is made.
  if (engine::Transform* old = canvas->Find("DotClick_HUD")) engine::Destroy(old->gameObject());
  engine::GameObject* panel = UI::RuntimeUIFactory::CreatePanel("DotClick_HUD", canvas);
  // The panel has no size and serves only as a movable point; the number's text and picture are
  // centred on it.
  UI::UILayout::Place(panel, {0.5f, 0.5f}, {0, 0}, {0, 0});
  hud = panel;

  engine::GameObject* textObj = engine::ui::CreateUIObject("NumberText", panel);
  auto* text = textObj->AddComponent<engine::ui::Text>();
  UI::LessonFonts::Apply(text);
  text->SetText("");
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor(NumberTextColor);
  text->SetResizeTextForBestFit(true);
  text->SetResizeTextMinSize(NumberTextMinSize);
  text->SetResizeTextMaxSize(NumberTextMaxSize);
  // The number must not catch taps meant for items behind it.
  text->SetRaycastTarget(false);
  UI::UILayout::Place(textObj, {0.5f, 0.5f}, NumberTextRectSize, {0, 0});
  numberText = text;

  engine::GameObject* imageObj = engine::ui::CreateUIObject("NumberImage", panel);
  auto* image = imageObj->AddComponent<engine::ui::Image>();
  image->SetRaycastTarget(false);
  // Starts hidden beside an empty text, so no number shows until the first target is collected.
  image->SetEnabled(false);
  UI::UILayout::Place(imageObj, {0.5f, 0.5f}, NumberImageRectSize, {0, 0});
  numberImage = image;
  PlaceCounter();
}

// Carries the basket's world position to the screen, adds a fixed screen offset and converts the
// result to canvas coordinates. It needs the basket and the panel to exist, so it runs at the end
// of their creation, and RefreshCounter repeats it in case the view has changed. If anything is
// missing, the panel stays where it is.
void DotClickCountGameController::PlaceCounter() {
  const engine::Camera* cam = engine::Camera::main();
  engine::ui::Canvas* canvas = UI::RuntimeUIFactory::EnsureCanvas();
  auto* area = collectAreaAnchor.Get();
  auto* panel = hud.Get();
  if (!cam || !canvas || !area || !panel) return;
  const engine::Vector3 screen = cam->WorldToScreenPoint(area->transform()->position());
  const engine::Vector2 point{screen.x + HudScreenOffset.x, screen.y + HudScreenOffset.y};
  // An overlay canvas is drawn straight in screen coordinates, so its conversion takes no camera.
  const engine::Camera* eventCamera =
      canvas->renderMode() == engine::ui::RenderMode::ScreenSpaceOverlay ? nullptr : cam;
  engine::Vector2 local;
  if (engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
          engine::ui::RectOf(canvas->gameObject()), point, eventCamera, local))
    engine::ui::RectOf(panel)->SetAnchoredPosition(local);
}

void DotClickCountGameController::CreateGridCells() {
  // With fewer than ten positions no cells are drawn, though the items still use those positions.
  if (gridPositions.size() < 10) return;
  engine::GameObject* holder = engine::GameObject::Create("GridLayout", root.Get());
  const auto sprite = gridSpritePath.empty()
                          ? Core::ResourcePathGuard::LoadSprite(kFallbackCell, kOwner)
                          : Core::ResourcePathGuard::LoadSprite(gridSpritePath, kOwner);
  for (std::size_t i = 0; i < gridPositions.size(); ++i) {
    engine::GameObject* cell =
        engine::GameObject::Create("GridCell_" + std::to_string(i), holder->transform());
    cell->transform()->SetLocalPosition({gridPositions[i].x, gridPositions[i].y, 0});
    auto* renderer = cell->AddComponent<engine::SpriteRenderer>();
    if (!sprite) continue;
    renderer->sprite = sprite;
    renderer->sortingOrder = -50;
    // The fallback cell is faint and keeps its own size. A named picture is scaled to 12 percent
    // of the view height: with a view of 10 and a picture 2 high, k = 10 * 0.12 / 2 = 0.6, times
    // the grid scale.
    if (gridSpritePath.empty()) {
      renderer->color = {1, 1, 1, 0.3f};
    } else if (CountBoard::ViewHeight() > 0 && sprite->size().y > 0.0001f) {
      const float k = CountBoard::ViewHeight() * 0.12f / sprite->size().y * gridSpriteScale;
      cell->transform()->SetLocalScale({k, k, 1});
    }
  }
}

// Tries the grid, then fixed positions, then a random spot; only the random spot looks at the
// positions already used.
engine::Vector3 DotClickCountGameController::Placement(
    int i, const std::vector<engine::Vector3>& used) const {
  if (useGridLayout && !gridPositions.empty()) {
    // Items beyond the last cell share it: with ten cells, item 12 lands on cell 9. The emptiness
    // check above matters, as size() - 1 would wrap around for an empty list.
    const auto& p = gridPositions[std::min<std::size_t>(i, gridPositions.size() - 1)];
    return {p.x, p.y, 0};
  }
  if (useFixedPositions && !fixedPositions.empty()) {
    // Fixed positions are reused in turn instead: with three of them, item 7 takes index 1.
    const auto& p = fixedPositions[i % fixedPositions.size()];
    return {p.x, p.y, 0};
  }
  auto draw = [] {
    return engine::Vector3{engine::Random::Range(-3.2f, 3.2f), engine::Random::Range(0.2f, 2.6f),
                           0};
  };
  // Gives up after 40 tries so that a crowded board cannot loop forever; the last draw below may
  // then lie closer than 0.9 to another item.
  for (int attempt = 0; attempt < 40; ++attempt) {
    const engine::Vector3 p = draw();
    if (std::all_of(used.begin(), used.end(),
                    [&](engine::Vector3 q) { return std::hypot(p.x - q.x, p.y - q.y) >= 0.9f; }))
      return p;
  }
  return draw();
}

void DotClickCountGameController::CreateItems() {
  std::vector<bool> flags(totalItems, false);
  for (int i = 0; i < targetCount; ++i) flags[i] = true;
  for (int i = 0; i < totalItems; ++i) {
    // A Fisher-Yates shuffle, which keeps the number of targets and changes only their places. It
    // relies on the integer Range leaving out its upper bound, as j is used as an index.
    const int j = engine::Random::Range(i, totalItems);
    const bool tmp = flags[i];
    flags[i] = flags[j];
    flags[j] = tmp;
  }
  std::vector<engine::Vector3> used;
  std::weak_ptr<int> alive = lifeToken_;
  for (int i = 0; i < totalItems; ++i) {
    const bool target = flags[i];
    engine::GameObject* obj =
        engine::GameObject::Create("DotItem_" + std::to_string(i), root.Get());
    auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
    const auto& pool = target ? targetSprites : distractorSprites;
    if (!pool.empty()) {
      renderer->sprite = pool[engine::Random::Range(0, static_cast<int>(pool.size()))];
      if (CountBoard::ViewHeight() > 0 && renderer->sprite->size().y > 0.0001f) {
        // Brings pictures of any size to the same share of the view height: a view of 10, a share
        // of 0.16 and a picture 2 high give 0.8. Only targets are scaled further.
        const float k = CountBoard::ViewHeight() * itemViewportHPercent /
                        renderer->sprite->size().y * (target ? targetSpriteScale : 1);
        obj->transform()->SetLocalScale({k, k, 1});
      }
    } else {
      renderer->color =
          target ? engine::Color{0.2f, 0.7f, 0.3f, 1} : engine::Color{0.9f, 0.5f, 0.3f, 1};
    }
    if (!obj->GetComponent<engine::Collider2D>()) obj->AddComponent<engine::BoxCollider2D>();
    const engine::Vector3 p = Placement(i, used);
    obj->transform()->SetLocalPosition(p);
    used.push_back(p);
    // The handler holds a plain this, so the token must be checked before anything else is
    // touched.
    obj->AddComponent<DotClickItem>()->Initialize(target, [this, alive](DotClickItem* item) {
      if (!alive.expired()) OnItemClicked(item);
    });
  }
}

void DotClickCountGameController::CreateGuide() {
  engine::Transform* canvas = UI::RuntimeUIFactory::EnsureCanvas()->transform();
  engine::GameObject* panel = UI::RuntimeUIFactory::CreatePanel("Guide", canvas);
  UI::UILayout::Place(panel, {0.5f, 1}, {1100, 80}, {0, -60});
  guide = panel;
  UI::GuideText* label = UI::RuntimeUIFactory::CreateGuideText(panel->transform(), guideText);
  UI::UILayout::Place(label->gameObject(), {0.5f, 0.5f}, {1100, 56}, {0, 0});
  CreateProgressBar(panel->transform());
}

// Ignores taps after completion and on items already collected. A wrong tap gives a sound, a shake
// and a small punch but changes no count, so it can be repeated without cost.
void DotClickCountGameController::OnItemClicked(DotClickItem* item) {
  if (completed || !item || item->Collected()) return;
  if (!item->IsTarget()) {
    if (!sfxFail.empty()) Core::AudioFeedback::PlayFail(sfxFail, 1);
    if (root)
      Core::CoroutineHost::StartRoutine(UI::UIShaker::StartShakeTransform(root.Get(), 0.2f, 0.15f));
    item->PunchScale(1.08f, 0.12f);
    return;
  }
  // Marked before the flight starts, so a second tap on the moving item is not counted again.
  item->SetCollected(true);
  // A small random offset keeps collected items from landing exactly on top of each other.
  const engine::Vector3 offset{engine::Random::Range(-0.25f, 0.25f),
                               engine::Random::Range(-0.15f, 0.15f), 0};
  const engine::Vector3 basket =
      collectAreaAnchor ? collectAreaAnchor->transform()->position()
                        : engine::Vector3{collectAreaWorldPos.x, collectAreaWorldPos.y, 0};
  item->MoveTo(basket + offset, 0.35f);
  ++collected;
  // Started after the increment, so with five targets only the fifth item's routine is told to
  // finish.
  Core::CoroutineHost::StartRoutine(AfterMove(item, collected >= targetCount));
  RefreshCounter();
  if (!sfxSuccess.empty()) Core::AudioFeedback::PlaySuccess(sfxSuccess, 1);
}

// Shows the count as a picture when the level names a prefix and the picture for this number
// loads, otherwise as digits. Each branch hides the other display, since the choice is made anew
// for every number and may differ between them.
void DotClickCountGameController::RefreshCounter() {
  auto* image = numberImage.Get();
  auto* text = numberText.Get();
  const std::string digits = std::to_string(collected);
  std::shared_ptr<engine::Sprite> picture;
  if (!numberImagePrefix.empty() && image)
    picture = Core::ResourcePathGuard::LoadSprite(numberImagePrefix + digits, kOwner);
  if (picture) {
    image->SetSprite(picture);
    image->SetEnabled(true);
    image->gameObject()->SetActive(true);
    if (text) {
      text->SetText("");
      text->gameObject()->SetActive(false);
    }
  } else if (text) {
    if (image) {
      image->SetEnabled(false);
      image->gameObject()->SetActive(false);
    }
    text->gameObject()->SetActive(true);
    text->SetText(digits);
  }
  PlaceCounter();
  if (readNumberOnEach && collected > 0)
    Core::AudioFeedback::PlayGuide(readNumberPrefix + digits, 1);
}

// Takes the item as a Ref because it may be destroyed during the wait, in which case the blink is
// skipped.
engine::Routine DotClickCountGameController::AfterMove(engine::Ref<DotClickItem> item,
                                                       bool finish) {
  std::weak_ptr<int> alive = lifeToken_;
  // Slightly longer than the 0.35 seconds of the flight, so the blink begins after the item has
  // arrived.
  co_await engine::WaitForSeconds{0.36};
  if (auto* it = item.Get()) co_await it->BlinkThenHideCoroutine(2, 0.08f);
  co_await engine::WaitForSeconds{std::max(0.0f, FinalizeDelayAfterBlink)};
  // The host outlives the level; a routine of a disposed level ends quietly.
  if (alive.expired() || !finish || collected < targetCount) co_return;
  // The bar is filled before the level is marked complete, so it already shows the full state when
  // the completion is noticed.
  UpdateProgressDisplay(1);
  completed = true;
}

void DotClickCountGameController::Dispose() {
  // Routines still running on the shared host see the level as gone.
  lifeToken_.reset();
  BaseMathGameController::Dispose();
  // Both panels hang on the canvas, not under the root, so they have to be destroyed separately.
  // The progress bar goes with the guide panel it was built in.
  if (auto* panel = guide.Get()) engine::Destroy(panel);
  if (auto* panel = hud.Get()) engine::Destroy(panel);
}

}  // namespace MathGame::Games
