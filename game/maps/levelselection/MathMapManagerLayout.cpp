// The level selection's layout from the tables, the lock look of a button,
// the pages and arrows, and the routines that slide, pulse and beat.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Query.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/configs/MapAll.h"
#include "game/frame/configs/MapLevels.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/Phrases.h"
#include "game/frame/text/TranslatedLabel.h"
#include "game/maps/levelselection/MathMapManager.h"
#include "game/sidegames/HeartBeatAnimationEffect.h"

namespace game::maps {

using engine::GameObject;
using engine::Log;
using engine::PlayerPrefs;
using frame::PlayerPrefsKeys;
using frame::StagesParser;
using sidegames::HeartBeatAnimationEffect;

namespace {

constexpr const char* kNoConfig = "暂无子关卡配置";

// Smoothstep easing: the slope is zero at both ends, so a movement starts and stops gently. A t of
// 0.25 gives 0.0625 * 2.5 = 0.15625. The clamp keeps a late frame from overshooting, since any t
// above 1 still gives 1.
float Smooth(float t) {
  t = engine::Mathf::Clamp01(t);
  return t * t * (3 - 2 * t);
}

void SetAllTexts(GameObject* button, const std::string& text) {
  for (auto* mesh : button->GetComponentsInChildren<engine::TextMesh>(true)) mesh->text = text;
  for (auto* label : button->GetComponentsInChildren<engine::ui::Text>(true)) label->SetText(text);
}

// Reads the colour back first so that the red, green and blue of the target survive; works for any
// type with GetColor and SetColor.
template <class T>
void SetAlpha(T* target, float alpha) {
  engine::Color c = target->GetColor();
  c.a = alpha;
  target->SetColor(c);
}

// Tests the starting object itself, then each child's whole subtree before the next sibling. It
// doesn't look at the active state, so buttons that an earlier layout switched off are found too.
GameObject* FindDepthFirst(engine::Transform* t, const std::string& name) {
  if (t->gameObject()->name() == name) return t->gameObject();
  for (int i = 0; i < t->childCount(); ++i)
    if (GameObject* found = FindDepthFirst(t->GetChild(i), name)) return found;
  return nullptr;
}

// The component is added on the first switch-on only; switching off a button that has none leaves
// it without one.
void SetHeartbeat(GameObject* button, bool on) {
  auto* beat = button->GetComponent<HeartBeatAnimationEffect>();
  if (!beat && on) beat = button->AddComponent<HeartBeatAnimationEffect>();
  if (beat) beat->SetEnabled(on);
}

void SetTitle(const std::string& text) {
  GameObject* title = GameObject::Find("TitleTxt");
  if (!title) return;
  frame::TranslatedLabel::Put(title, text);
}

}  // namespace

// Looks through the scene by name first and walks the subtree of masterButtonHolder_ when that
// finds nothing. Layout sets that reference before its first call here; without it the result is
// null.
GameObject* MathMapManager::FindLevelButton(int number) const {
  const std::string name = "Level-" + std::to_string(number);
  if (GameObject* found = GameObject::Find(name)) return found;
  GameObject* holder = masterButtonHolder_.Get();
  return holder ? FindDepthFirst(holder->transform(), name) : nullptr;
}

// Turns the stage being played into a MapLevels row id, or 0 when the table isn't loaded or no row
// fits. currStageIndex counts from zero and row.level from one, so map 1 with stage index 2 looks
// for level 3.
int MathMapManager::TryResolveMapLevelsIdFallback() const {
  auto& configs = frame::ConfigManager::Instance();
  if (!configs.Get<Configs::MapLevels>()) return 0;
  int mapId = StagesParser::currentMapId;
  // A runner level's lesson comes by no map: the island it played names one.
  if (mapId <= 0)
    if (auto table = configs.Get<Configs::MapAll>())
      for (const Configs::MapAllData& row : table->mDataMap.values())
        if (row.world_type == 1 && row.world_index == StagesParser::currSetIndex + 1) {
          // The first fitting row wins. World indices count from one, so set index 0 looks for
          // world_index 1, and rows of another world_type that share the index are passed over.
          mapId = row.id;
          break;
        }
  for (const auto& [position, row] : configs.GetList<Configs::MapLevels>("map_id", mapId))
    if (row.level == StagesParser::currStageIndex + 1) return row.id;
  return 0;
}

void MathMapManager::InitializeLevelSelectionFromConfig() {
  // An exception ends the layout where it was raised: steps already done stay as they are and the
  // error goes to the log instead of up to the caller.
  try {
    Layout();
  } catch (const std::exception& e) {
    Log::Error(std::string("[LevelSelection] 初始化配置失败: ") + e.what());
  }
}

void MathMapManager::Layout() {
  auto& configs = frame::ConfigManager::Instance();
  int id = PlayerPrefs::GetInt(PlayerPrefsKeys::MATH_GAME_SELECTED_MAP_LEVELS_ID, 0);
  // 0 means that no map level was chosen. The resolved id serves the task lookup, the unlock key
  // and the title below, but isn't written back to the preferences.
  if (id == 0) id = TryResolveMapLevelsIdFallback();

  std::vector<Configs::LevelTaskData> tasks;
  if (configs.Get<Configs::LevelTask>())
    tasks = configs.GetObjectsByField<Configs::LevelTask>("map_levels_id", id);
  // Tasks with the same level keep their table order, so the later one ends up in
  // levelNumberToTask.
  std::stable_sort(tasks.begin(), tasks.end(),
                   [](const auto& a, const auto& b) { return a.level < b.level; });
  const int count = static_cast<int>(tasks.size());
  // Cleared ahead of the return for an empty list, so no task of an earlier layout stays behind.
  levelNumberToTask.clear();
  // A stored 0 or negative number is lifted to 1, which keeps the first sub-level open.
  const int highest =
      std::max(1, PlayerPrefs::GetInt(PlayerPrefsKeys::GetMathSelUnlockKey(id), 1));

  if (auto levels = configs.Get<Configs::MapLevels>()) {
    // A loaded table without a row for this id leaves the title as it was; a row with an empty
    // title gets the default.
    if (const Configs::MapLevelsData* row = levels->GetData(id))
      SetTitle(row->level_title.empty() ? "Level Selection" : row->level_title);
  } else {
    SetTitle("Level Selection");
  }

  // Has to come before the first FindLevelButton below, which falls back on this reference.
  masterButtonHolder_ = GameObject::Find("MasterButtonHolder");
  if (count == 0) {
    // Numbers without a button are skipped, so the bound may exceed the buttons in the scene. Only
    // the label changes here: locks, pages and arrows stay as they were, and neither routine is
    // started.
    for (int n = 1; n <= 30; ++n)
      if (GameObject* button = FindLevelButton(n))
        if (engine::Transform* label = button->transform()->Find("Label-name"))
          if (auto* mesh = label->gameObject()->GetComponent<engine::TextMesh>())
            mesh->text = frame::Phrases::Say(kNoConfig);
    return;
  }
  for (const auto& task : tasks) {
    GameObject* button = FindLevelButton(task.level);
    if (!button) continue;
    // Compares a level number with the number of tasks, so it relies on levels running from 1 to
    // count. With levels 1, 2 and 5 the count is 3 and button 5 goes off.
    button->SetActive(task.level <= count);
    SetLevelButtonInteractable(button, task.level <= highest);
    levelNumberToTask[task.level] = task;
    SetAllTexts(button, std::to_string(task.level));
    // The line above wrote the number over every text, locked buttons included. This second pass
    // puts "Locked" back: with highest 3, button 4 goes from "Locked" to "4" to "Locked".
    SetLevelButtonInteractable(button, task.level <= highest);
  }
  LayoutPages(count);
  StartRoutine(ForceApplyUnlockVisualNextFrame(highest, count));
  StartRoutine(EnforceHeartbeatForDuration(highest, 0.6));
  for (int n = count + 1; n <= kMaxButtons; ++n)
    if (GameObject* button = FindLevelButton(n))
      if (button->activeSelf()) button->SetActive(false);
}

void MathMapManager::LayoutPages(int taskCount) {
  // Rounds up: 8 tasks give 15 / 8 = 1 page, 9 give 16 / 8 = 2 and 24 give 31 / 8 = 3. No tasks
  // still count as one page.
  const int pages = std::max(1, (std::max(taskCount, 1) + kPerPage - 1) / kPerPage);
  maxHolderIndexForVisible = pages;
  for (int k = 1; k <= 3; ++k)
    if (GameObject* holder = GameObject::Find("ButtonHolder-0" + std::to_string(k)))
      if (holder->activeSelf() != (k <= pages)) holder->SetActive(k <= pages);
  // A page chosen before the tables were known may lie past the end. Page 2 with three tasks
  // becomes page 1, and the holder's x follows from the clamped value: 0 for page 1, -40 for page
  // 3.
  currentHolderIndex = std::clamp(currentHolderIndex, 1, pages);
  masterHolderX = static_cast<float>(currentHolderIndex - 1) * -kPageWidth;
  // masterHolder is the object that slides; masterButtonHolder_ is the root for button searches.
  // They are set separately.
  if (GameObject* holder = masterHolder.Get()) {
    engine::Vector3 p = holder->transform()->position();
    holder->transform()->SetPosition({masterHolderX, p.y, p.z});
  }
  RefreshArrows();
}

// Depends on both the current page and the page count, so it has to run after either changes. With
// a single page both arrows are hidden.
void MathMapManager::RefreshArrows() {
  if (GameObject* prev = arrowPrev.Get()) prev->SetActive(currentHolderIndex > 1);
  if (GameObject* next = arrowNext.Get()) next->SetActive(currentHolderIndex < maxHolderIndexForVisible);
}

// Locking overwrites the texts with "Locked", but unlocking doesn't bring the number back; callers
// write it themselves.
void MathMapManager::SetLevelButtonInteractable(GameObject* button, bool unlocked) {
  if (!button) return;
  const char* tag = unlocked ? "levelSelectionItem" : "Untagged";
  button->SetTag(tag);
  for (auto* collider : button->GetComponentsInChildren<engine::Collider2D>(true)) {
    collider->gameObject()->SetTag(tag);
    collider->SetEnabled(unlocked);
  }
  const float alpha = unlocked ? 1.0f : 0.5f;
  for (auto* sprite : button->GetComponentsInChildren<engine::SpriteRenderer>(true)) SetAlpha(sprite, alpha);
  for (auto* mesh : button->GetComponentsInChildren<engine::MeshRenderer>(true)) SetAlpha(mesh, alpha);
  for (auto* graphic : button->GetComponentsInChildren<engine::ui::Graphic>(true)) SetAlpha(graphic, alpha);
  for (auto* ui : button->GetComponentsInChildren<engine::ui::Button>(true)) ui->SetInteractable(unlocked);
  if (!unlocked) SetAllTexts(button, frame::Phrases::Say("Locked"));
  // Runs after the alpha loops, which also reach the padlock as a child and leave it at half alpha
  // on a locked button. Setting it to 1 here keeps it fully visible.
  if (engine::Transform* padlock = button->transform()->Find("Padlock")) {
    padlock->gameObject()->SetActive(!unlocked);
    if (auto* sprite = padlock->gameObject()->GetComponent<engine::SpriteRenderer>()) SetAlpha(sprite, 1);
  }
}

// ---- routines ----

engine::Routine MathMapManager::startHolderTransition(int direction, float speed, float amount) {
  // Taken and cleared at once, so the flag holds for this one slide and the next counts as an
  // arrow slide.
  const bool opening = openingSlide_;
  openingSlide_ = false;
  GameObject* holder = masterHolder.Get();
  const float from = holder ? holder->transform()->position().x : masterHolderX;
  float t = 0;
  while (true) {
    // Fetched again after each wait, because the holder may be gone by the next frame.
    holder = masterHolder.Get();
    if (!holder) co_return;
    // The opening slide heads for the page the layout settles on, which may be clamped.
    const float to = opening ? static_cast<float>(currentHolderIndex - 1) * -kPageWidth
                             : masterHolderX - amount * static_cast<float>(direction);
    // An arrow slide measures from masterHolderX, which this routine leaves alone until the end,
    // so start and target hold still: from 0 with direction 1 and amount 20 the target is -20. The
    // opening slide starts where the holder stood, and its target follows currentHolderIndex even
    // if a layout changes it midway.
    const float start = opening ? from : masterHolderX;
    engine::Vector3 p = holder->transform()->position();
    // Checked before t advances, so the holder is put on the exact target one frame after t
    // reaches 1. Taps open again only once masterHolderX holds the new position. The slide takes
    // about 1 / speed seconds.
    if (t >= 1) {
      masterHolderX = to;
      holder->transform()->SetPosition({to, p.y, p.z});
      canTap = true;
      co_return;
    }
    t += static_cast<float>(engine::Time::deltaTime()) * speed;
    holder->transform()->SetPosition({engine::Mathf::LerpUnclamped(start, to, Smooth(t)), p.y, p.z});
    co_await engine::NextFrame{};
  }
}

// Grows the target by a tenth in x and y and shrinks it back, each half lasting 1 /
// buttonAnimationSpeed seconds, about 0.11 at a speed of 9. The target is checked again after each
// wait, since it may be destroyed meanwhile.
engine::Routine MathMapManager::animateButton(engine::Ref<GameObject> target) {
  if (!target) co_return;
  const engine::Vector3 start = target->transform()->localScale();
  const engine::Vector3 big{start.x * 1.1f, start.y * 1.1f, start.z};
  const double half = 1.0 / buttonAnimationSpeed;
  for (int phase = 0; phase < 2; ++phase) {
    const engine::Vector3 from = phase == 0 ? start : big, to = phase == 0 ? big : start;
    for (double elapsed = 0;;) {
      if (!target) co_return;
      elapsed += engine::Time::deltaTime();
      const float k = Smooth(static_cast<float>(elapsed / half));
      const float z = target->transform()->localScale().z;
      target->transform()->SetLocalScale(
          {engine::Mathf::Lerp(from.x, to.x, k), engine::Mathf::Lerp(from.y, to.y, k), z});
      // Leaves after the scale was written, and Smooth caps at 1, so each half ends exactly on its
      // goal and the button gets its starting size back.
      if (elapsed >= half) break;
      co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
  }
}

// Repeats the lock look one frame later, over whatever else wrote to the buttons in the frame of
// the layout. The number is written again for open buttons because SetLevelButtonInteractable sets
// a text only when locking. If highest is above count, this loop starts no heartbeat.
engine::Routine MathMapManager::ForceApplyUnlockVisualNextFrame(int highest, int count) {
  co_await engine::NextFrame{};
  for (int n = 1; n <= count; ++n) {
    GameObject* button = FindLevelButton(n);
    if (!button) continue;
    SetLevelButtonInteractable(button, n <= highest);
    if (n <= highest) SetAllTexts(button, std::to_string(n));
    SetHeartbeat(button, n == highest);
  }
  RefreshArrows();
}

// Each frame switches every heartbeat in the scene off and then the one of this level on; the
// other order would silence it too. Unscaled time keeps the duration the same when game time is
// slowed or paused.
engine::Routine MathMapManager::EnforceHeartbeatForDuration(int level, double seconds) {
  for (double elapsed = 0; elapsed < seconds; elapsed += engine::Time::unscaledDeltaTime()) {
    for (auto* beat :
         engine::Query::Components<HeartBeatAnimationEffect>(engine::Query::Inactive::Include))
      beat->SetEnabled(false);
    if (GameObject* button = FindLevelButton(level)) SetHeartbeat(button, true);
    co_await engine::NextFrame{};
  }
}

}  // namespace game::maps
