/*
 * Runs a sorting game in which items are dragged into one of two bins. StartLevel reads the
 * level's parameters, builds background, bins and guide, and then deals a round of randomly chosen
 * items at scattered places. Bins and items report back through callbacks: an accepted item raises
 * the count and is destroyed, a refused one brings a sound and a shake. When the count reaches the
 * item count, the completed flag is set and later drops are ignored. Created objects are kept as
 * handles, which Dispose uses to remove whatever is left.
 */
#include "game/lessons/games/ClassifyGameController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MouseEvents.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "game/lessons/core/AudioFeedback.h"
#include "game/lessons/core/DragItem2D.h"
#include "game/lessons/core/DropZone2D.h"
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
constexpr const char* kOwner = "Classify";
// Sprites no taller than this are not scaled, which avoids dividing by a height near zero.
constexpr float kTiny = 0.0001f;

// Null for an empty, refused or unknown path, so an absent parameter simply selects the next
// fallback.
engine::GameObject* LoadTemplate(const std::string& path) {
  if (!Core::ResourcePathGuard::Allow(path, kOwner) || !engine::Templates::Exists(path))
    return nullptr;
  return engine::Templates::Load(path);
}

// Pictures that cannot be loaded are left out, so the list may be shorter than the paths or empty;
// CreateItemVisual then turns to the template.
std::vector<std::shared_ptr<engine::Sprite>> LoadSprites(const std::vector<std::string>& paths) {
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  for (const std::string& path : paths)
    if (auto sprite = Core::ResourcePathGuard::LoadSprite(path, kOwner)) sprites.push_back(sprite);
  return sprites;
}

}  // namespace

void ClassifyGameController::Initialize(engine::Transform* parent,
                                        const Core::LevelConfig* levelConfig) {
  BaseMathGameController::Initialize(parent, levelConfig);
}

// Never less than 1: a level asking for 0 or -3 gets one item, and a value that is not a number
// gives 6. StartNewRound and OnDropped both call this, so the level's value must not change during
// a round, or the win would come at the wrong count.
int ClassifyGameController::ItemCount() const {
  const float raw = LevelParamUtils::GetNumber(Level(), "itemCount", 6);
  return std::isnan(raw) ? 6 : std::max(1, Core::LessonCounts::RoundHalfEven(raw));
}

void ClassifyGameController::StartLevel() {
  BaseMathGameController::StartLevel();
  completed = false;
  // Has to come before the background, bins, guide and items, which are built from the fields it
  // fills.
  ReadParameters();
  if (!bgSpritePath.empty()) CreateBackground();
  engine::GameObject* left = CreateBin(binA, binAPos, prefabBinLeft, spriteBinA);
  engine::GameObject* right = CreateBin(binB, binBPos, prefabBinRight, spriteBinB);
  engine::GameObject* bins = engine::GameObject::Create("Bins", root.Get());
  bins->transform()->SetLocalPosition(engine::Vector3::zero());
  // The bins were placed under the root; keeping their world position while they move under the
  // container leaves them where they were.
  left->transform()->SetParent(bins->transform(), true);
  right->transform()->SetParent(bins->transform(), true);
  binsContainer = bins;
  spawned.emplace_back(bins);
  CreateGuide();
  StartNewRound();
}

void ClassifyGameController::ReadParameters() {
  const Core::LevelConfig* level = Level();
  binA = LevelParamUtils::GetString(level, "binA", "A");
  binB = LevelParamUtils::GetString(level, "binB", "B");
  theme = LevelParamUtils::GetString(level, "theme", "fruits_vs_toys");
  prefabItemA = LoadTemplate(LevelParamUtils::GetString(level, "prefabItemA", ""));
  prefabItemB = LoadTemplate(LevelParamUtils::GetString(level, "prefabItemB", ""));
  prefabBin = LoadTemplate(LevelParamUtils::GetString(level, "prefabBin", ""));
  engine::GameObject* binLeft = LoadTemplate(LevelParamUtils::GetString(level, "prefabBinA", ""));
  engine::GameObject* binRight = LoadTemplate(LevelParamUtils::GetString(level, "prefabBinB", ""));
  // A template for one side takes precedence over the shared one, so a level can give only
  // prefabBin, or override just the left or right bin.
  prefabBinLeft = binLeft ? binLeft : prefabBin;
  prefabBinRight = binRight ? binRight : prefabBin;
  spritesItemA = LoadSprites(LevelParamUtils::GetStringArray(level, "spritesItemA"));
  spritesItemB = LoadSprites(LevelParamUtils::GetStringArray(level, "spritesItemB"));
  spriteBinA = Core::ResourcePathGuard::LoadSprite(
      LevelParamUtils::GetString(level, "spriteBinA", ""), kOwner);
  spriteBinB = Core::ResourcePathGuard::LoadSprite(
      LevelParamUtils::GetString(level, "spriteBinB", ""), kOwner);
  guideText = LevelParamUtils::GetString(level, "guideText", DefaultGuideText);
  // With bins named "fruit" and "toy", an empty guide line becomes "请将 fruit 放入左桶，toy 放入右桶".
  if (guideText.empty()) guideText = "请将 " + binA + " 放入左桶，" + binB + " 放入右桶";
  guideAudio = LevelParamUtils::GetString(level, "guideAudio", "");
  // A sound that is already set is kept; the level's own is only used to fill a gap.
  if (sfxSuccess.empty()) sfxSuccess = LevelParamUtils::GetString(level, "successAudio", "");
  if (sfxFail.empty()) sfxFail = LevelParamUtils::GetString(level, "failAudio", "");
  bgSpritePath = LevelParamUtils::GetString(level, "bgSprite", "");
  binAPos = LevelParamUtils::GetVector3(level, "binAPos", {-2.8f, -1.4f, 0});
  binBPos = LevelParamUtils::GetVector3(level, "binBPos", {2.8f, -1.4f, 0});
  const float raw = LevelParamUtils::GetNumber(level, "itemCount", 6);
  // Only warns; the clamping itself is done in ItemCount. A value that is not a number gets no
  // warning, as it falls back to 6.
  if (!std::isnan(raw) && Core::LessonCounts::RoundHalfEven(raw) < 1)
    engine::Log::Warning("[Classify] " + (level ? level->levelId : std::string()) +
                         ": itemCount < 1，按 1 个处理");
}

void ClassifyGameController::CreateBackground() {
  engine::GameObject* bg = engine::GameObject::Create("BG", root.Get());
  bg->transform()->SetLocalPosition(engine::Vector3::zero());
  engine::Log::Info("[Classify] 加载背景图 " + bgSpritePath);
  auto* renderer = bg->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = Core::ResourcePathGuard::LoadSprite(bgSpritePath, kOwner);
  // Far behind the bins, whose own renderers use -10.
  renderer->sortingOrder = -100;
  CountBoard::FitToView(bg->transform(), renderer->sprite.get());
  spawned.emplace_back(bg);
}

// Looks are chosen in order: the template if there is one, else the sprite, else a plain tinted
// renderer. The key serves both as part of the object's name and as the category that the drop
// zone accepts.
engine::GameObject* ClassifyGameController::CreateBin(
    const std::string& key, engine::Vector3 position, engine::GameObject* prefab,
    const std::shared_ptr<engine::Sprite>& sprite) {
  engine::GameObject* bin = engine::GameObject::Create("Bin_" + key, root.Get());
  // Out of the pointer's way: a refused item left over a bin can be picked up again.
  bin->SetLayer(engine::MouseEvents::kIgnoreRaycastLayer);
  bin->transform()->SetLocalPosition(position);
  auto* box = bin->AddComponent<engine::BoxCollider2D>();
  // A trigger notices overlapping items without pushing them away.
  box->SetIsTrigger(true);
  if (prefab) {
    engine::Instantiate(prefab, bin->transform())
        ->transform()
        ->SetLocalPosition(engine::Vector3::zero());
  } else {
    auto* renderer = bin->AddComponent<engine::SpriteRenderer>();
    renderer->sortingOrder = -10;
    renderer->sprite = sprite;
    if (!sprite) renderer->color = {0.85f, 0.8f, 0.6f, 1};
  }
  // The box follows the sprite only when the sprite is what is drawn; a template or a plain bin
  // gets a 1 by 1 drop area.
  box->SetSize(sprite && !prefab ? sprite->size() : engine::Vector2{1, 1});
  auto* zone = bin->AddComponent<Core::DropZone2D>();
  zone->acceptKey = key;
  // The zone holds a raw pointer to this controller and may outlive it. The weak token expires
  // with the controller's life token, and the callback then does nothing. The items' callbacks use
  // the same guard.
  std::weak_ptr<int> alive = lifeToken_;
  zone->onDropped = [this, alive](Core::DragItem2D* item) {
    if (!alive.expired()) OnDropped(item);
  };
  spawned.emplace_back(bin);
  return bin;
}

void ClassifyGameController::CreateGuide() {
  engine::Transform* canvas = UI::RuntimeUIFactory::EnsureCanvas()->transform();
  engine::GameObject* panel = UI::RuntimeUIFactory::CreatePanel("Guide", canvas);
  UI::UILayout::Place(panel, {0.5f, 1}, {1100, 80}, {0, -60});
  // The panel hangs under the canvas and not under the game's root, so it needs a handle of its
  // own for Dispose.
  guidePanel_ = panel;
  UI::GuideText* label = UI::RuntimeUIFactory::CreateGuideText(panel->transform(), guideText);
  // The label keeps its stretched anchors: it reaches past the panel on
  // every side, so a long guide line still fits.
  engine::ui::RectTransform* rect = engine::ui::RectOf(label->gameObject());
  // On stretched anchors this size is added to the parent's: 1100 + 1100 wide and 80 + 56 high, so
  // the label measures 2200 by 136.
  rect->SetSizeDelta({1100, 56});
  rect->SetAnchoredPosition({0, 0});
  if (!guideAudio.empty()) Core::AudioFeedback::PlayGuide(guideAudio, 1);
  CreateProgressBar(panel->transform());
}

void ClassifyGameController::ClearRoundItems() {
  for (auto& item : roundItems)
    if (auto* obj = item.Get()) engine::Destroy(obj);
  roundItems.clear();
}

// Works in two passes, because the scatter needs the largest item's size and so every visual must
// exist before the first one is placed. The two lists run in parallel: keys[i] is the category of
// made[i].
void ClassifyGameController::StartNewRound() {
  ClearRoundItems();
  correctCount = 0;
  const int n = ItemCount();
  std::vector<engine::GameObject*> made;
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) {
    // Each item is drawn independently, so a round may be uneven or even hold a single category.
    // Winning depends on the total only, so such a round can still be finished.
    keys.push_back(engine::Random::value() > 0.5f ? binA : binB);
    engine::GameObject* obj = CreateItemVisual(keys.back());
    obj->SetName(keys.back() + "_Item_" + std::to_string(i));
    obj->transform()->SetParent(root.Get(), false);
    made.push_back(obj);
  }
  // Placed before their colliders are made, so those start where the items are.
  const std::vector<engine::Vector3> places = ScatterItems(n, LargestItemSide(made));
  for (std::size_t i = 0; i < made.size(); ++i) {
    engine::GameObject* obj = made[i];
    obj->transform()->SetLocalPosition(places[i]);
    // A collider is added only where the item object itself has none. Its size is the sprite's
    // unscaled one, since the object's scale applies to the collider as well; without a sprite the
    // default size stays.
    if (!obj->GetComponent<engine::Collider2D>()) {
      auto* box = obj->AddComponent<engine::BoxCollider2D>();
      if (auto* r = obj->GetComponent<engine::SpriteRenderer>(); r && r->sprite)
        box->SetSize(r->sprite->size());
    }
    auto* drag = obj->AddComponent<Core::DragItem2D>();
    drag->categoryKey = keys[i];
    std::weak_ptr<int> alive = lifeToken_;
    drag->onRejected = [this, alive](Core::DragItem2D* item) {
      if (!alive.expired()) HandleReject(item);
    };
    roundItems.emplace_back(obj);
    spawned.emplace_back(obj);
  }
}

// Measures the drawn bounds, scale included, and looks into children because a template's
// renderers sit below the item object. Renderers without a sprite are skipped, so a round of plain
// coloured items gives 0 and ScatterItems falls back to its minimum.
float ClassifyGameController::LargestItemSide(const std::vector<engine::GameObject*>& items) {
  float side = 0;
  for (engine::GameObject* item : items)
    for (auto* renderer : item->GetComponentsInChildren<engine::SpriteRenderer>())
      if (renderer->sprite)
        side = std::max({side, renderer->bounds().size.x, renderer->bounds().size.y});
  return side;
}

std::vector<engine::Vector3> ClassifyGameController::ScatterItems(int n, float side) {
  // Item centres lie in x -3..3, y 0.1..2.5. The area they cover, items and
  // all, is cut into slots at least one item (and never less than 0.9) across;
  // each item takes a slot of its own at random and a random place within it,
  // so no two overlap while they fit.
  side = std::max(side, 0.9f);
  constexpr engine::Vector2 kLow{-3.0f, 0.1f}, kSpan{6.0f, 2.4f};
  const float tolerance = 1e-4f;  // a span of exactly two items makes two slots
  // For a side of 1.2 this gives 3.6 / 1.2 = 3 rows and, below, 7.2 / 1.2 = 6 columns, so 18
  // slots. At the minimum of 0.9 it gives 3 rows and 7 columns, so 21 slots.
  const int rows = std::max(1, static_cast<int>((kSpan.y + side) / side + tolerance));
  int cols = std::max(1, static_cast<int>((kSpan.x + side) / side + tolerance));
  // Too many to keep apart: spread them as evenly as the area allows.
  if (cols * rows < n) cols = (n + rows - 1) / rows;
  const engine::Vector2 slot{(kSpan.x + side) / static_cast<float>(cols),
                             (kSpan.y + side) / static_cast<float>(rows)};
  std::vector<int> free(static_cast<std::size_t>(cols * rows));
  for (std::size_t i = 0; i < free.size(); ++i) free[i] = static_cast<int>(i);
  std::vector<engine::Vector3> places;
  for (int i = 0; i < n; ++i) {
    // A partial shuffle: entries before i are already taken, so the pick comes from i onwards and
    // is swapped into place i. No slot can be drawn twice.
    const int pick = engine::Random::Range(i, static_cast<int>(free.size()));
    std::swap(free[static_cast<std::size_t>(i)], free[static_cast<std::size_t>(pick)]);
    // Slots are numbered row by row: with 7 columns, slot 16 is column 2, row 2.
    const int col = free[static_cast<std::size_t>(i)] % cols;
    const int row = free[static_cast<std::size_t>(i)] / cols;
    auto within = [side](float low, float size, int index) {
      // The covered area begins half an item before the lowest centre. With side 0.9 and 7 columns
      // a slot is about 0.986 wide, so the first centre is near -2.957 and may move about 0.043
      // either way.
      const float centre = low - side / 2 + size * (static_cast<float>(index) + 0.5f);
      const float play = std::max(0.0f, (size - side) / 2);
      return centre + engine::Random::Range(-play, play);
    };
    // Matters once slots are narrower than an item: with 10 columns of 0.69 and side 0.9, the
    // first centre would be -3.105 and is pulled back to -3.
    places.push_back({std::clamp(within(kLow.x, slot.x, col), kLow.x, kLow.x + kSpan.x),
                      std::clamp(within(kLow.y, slot.y, row), kLow.y, kLow.y + kSpan.y), 0});
  }
  return places;
}

// Scales a sprite to a fifth of the view's height. An orthographic size of 5 means a view 10 high
// and an item 2 high, so a sprite of height 4 gets scale 0.5. Other cameras use a fixed height of
// 2. Without a camera or a usable sprite the scale is left alone.
void ClassifyGameController::ResizeItemToViewport(engine::Transform* t,
                                                  const engine::Sprite* sprite) {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam || !sprite || sprite->size().y <= kTiny) return;
  const float height = cam->orthographic() ? 0.2f * 2 * cam->orthographicSize() : 2.0f;
  const float k = height / sprite->size().y;
  t->SetLocalScale({k, k, 1});
}

// Pictures win over the template, and the template over a plain coloured renderer. The template
// goes under a wrapper object, so name, scale and drag behaviour are set on the wrapper whatever
// the item looks like.
engine::GameObject* ClassifyGameController::CreateItemVisual(const std::string& key) {
  const bool isA = key == binA;
  const auto& sprites = isA ? spritesItemA : spritesItemB;
  engine::GameObject* prefab = isA ? prefabItemA : prefabItemB;
  engine::GameObject* obj = engine::GameObject::Create("Item", root.Get());
  if (!sprites.empty()) {
    auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
    // The upper bound is exclusive, so the index stays within the list, which is known not to be
    // empty here.
    renderer->sprite = sprites[engine::Random::Range(0, static_cast<int>(sprites.size()))];
    ResizeItemToViewport(obj->transform(), renderer->sprite.get());
  } else if (prefab) {
    engine::Instantiate(prefab, obj->transform())
        ->transform()
        ->SetLocalPosition(engine::Vector3::zero());
  } else {
    auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
    renderer->color =
        isA ? engine::Color{0.9f, 0.4f, 0.4f, 1} : engine::Color{0.4f, 0.6f, 0.95f, 1};
  }
  // Catches items that nothing has scaled so far, such as a template's wrapper or a plain coloured
  // item.
  if (engine::Vector3::Distance(obj->transform()->localScale(), engine::Vector3::one()) <= 0.00001f)
    obj->transform()->SetLocalScale({0.6f, 0.6f, 0.6f});
  return obj;
}

std::vector<engine::GameObject*> ClassifyGameController::RoundItems() const {
  std::vector<engine::GameObject*> items;
  for (const auto& item : roundItems)
    if (auto* obj = item.Get()) items.push_back(obj);
  return items;
}

// Counts every item it is handed without looking at its category, so it relies on the zone to
// report matching items only.
void ClassifyGameController::OnDropped(Core::DragItem2D* item) {
  if (!item || completed) return;
  ++correctCount;
  item->draggable = false;
  if (!sfxSuccess.empty()) Core::AudioFeedback::PlaySuccess(sfxSuccess, 1);
  engine::GameObject* obj = item->gameObject();
  // Taken off the list before it is destroyed, so RoundItems no longer returns it; handles that
  // are already empty go at the same time.
  std::erase_if(roundItems, [obj](const auto& r) { return !r || r.Get() == obj; });
  engine::Destroy(obj);
  // With 6 items the first five drops return here and the sixth finishes the level.
  if (correctCount < ItemCount()) return;
  UpdateProgressDisplay(1);
  completed = true;
  engine::Log::Info("[Classify] 完成，交由 MathGameManager 弹出 WinLosePopUp");
}

void ClassifyGameController::HandleReject(Core::DragItem2D* item) {
  if (!item || completed) return;
  if (!sfxFail.empty()) Core::AudioFeedback::PlayFail(sfxFail, 1);
  auto* manager = FindManager();
  // The shake runs over several frames, so the manager has to drive it as a routine. With no
  // manager or root, the sound is the only response.
  if (root && manager)
    manager->StartRoutine(UI::UIShaker::StartShakeTransform(root.Get(), 0.2f, 0.15f));
}

// Swings the camera sideways around its starting x. At 80 radians a second one swing takes about
// 0.08 seconds, so a duration of 0.2 gives roughly two and a half. Unscaled time keeps it moving
// while the game's time is paused, and the camera is held by handle because it may disappear
// between frames.
engine::Routine ClassifyGameController::ShakeCamera(engine::Ref<engine::Camera> cam, float duration,
                                                    float amplitude) {
  if (!cam) co_return;
  const engine::Vector3 origin = cam->transform()->localPosition();
  for (float t = 0; t < duration; t += static_cast<float>(engine::Time::unscaledDeltaTime())) {
    if (!cam) co_return;  // the scene went away mid-shake
    cam->transform()->SetLocalPosition(
        {origin.x + amplitude * std::sin(80 * t), origin.y, origin.z});
    co_await engine::NextFrame{};
  }
  // The last frame can stop anywhere in a swing, so the starting position is put back exactly.
  if (cam) cam->transform()->SetLocalPosition(origin);
}

void ClassifyGameController::Dispose() {
  BaseMathGameController::Dispose();
  for (auto& obj : spawned)
    if (auto* o = obj.Get()) engine::Destroy(o);
  spawned.clear();
  roundItems.clear();
  if (auto* panel = guidePanel_.Get()) engine::Destroy(panel);
}

}  // namespace MathGame::Games
