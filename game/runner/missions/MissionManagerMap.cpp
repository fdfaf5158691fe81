// The island map's mission popup: the level's number, one icon and one text
// per active mission, and the countdown of a level that opens only some time
// after its previous level was first completed.
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/util/WallClock.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/configs/LevelTask.h"
#include "game/frame/configs/MapLevels.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/text/Phrases.h"
#include "game/runner/missions/MissionKinds.h"
#include "game/runner/missions/MissionManager.h"
#include "game/runner/missions/MissionTimerUpdater.h"

namespace game::runner::missions {

using engine::Log;
using TextList = std::optional<std::vector<std::string>>;

namespace {

constexpr int kLevelsPerIsland = 20;
constexpr std::size_t kSlots = 3;

// Gives null when the path or its text component is missing; Show accepts that null, while
// ArmCountdown tests for it.
engine::TextMesh* LabelAt(engine::GameObject* popup, const std::string& path) {
  engine::Transform* t = popup->transform()->Find(path);
  return t ? t->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
}

// Does nothing without a label, so a popup that lacks a text object still gets its other texts.
// The outline is refreshed after the assignment because it has to follow the new text.
void Show(engine::TextMesh* label, const std::string& text) {
  if (!label) return;
  label->text = text;
  if (auto* effects = label->gameObject()->GetComponent<frame::TextMeshEffects>())
    effects->RefreshTextOutline(true, true, true);
}

// Level numbers restart at 1 on each map, so the search is limited to the current map's rows; the
// first match wins. The row is returned as a copy, and empty means either that the table is not
// loaded or that no row matches.
std::optional<Configs::MapLevelsData> MapLevelRow(int levelOnIsland) {
  auto& configs = frame::ConfigManager::Instance();
  if (!configs.Get<Configs::MapLevels>()) return std::nullopt;
  for (const auto& [position, row] :
       configs.GetList<Configs::MapLevels>("map_id", frame::StagesParser::currentMapId))
    if (row.level == levelOnIsland) return row;
  return std::nullopt;
}

// The button: a direct child of the popup, else one level down, else any.
engine::GameObject* PlayButton(engine::GameObject* popup) {
  engine::Transform* t = popup->transform();
  if (engine::Transform* b = t->Find("Button_MissionPlay")) return b->gameObject();
  if (engine::Transform* b = t->Find("Popup za Mission/Button_MissionPlay")) return b->gameObject();
  for (auto* child : popup->GetComponentsInChildren<engine::Transform>(true))
    if (child->name() == "Button_MissionPlay") return child->gameObject();
  return nullptr;
}

// Leaves the popup with at most one countdown: the old one goes first, even when this level needs
// none, so reopening the popup for another level cannot keep the earlier level's timer. Each early
// return after that means "no countdown". With an unlock moment of 1000 and a clock at 940, 60
// seconds remain and the timer is set up; at 1000 or later nothing is added.
void ArmCountdown(engine::GameObject* popup, const std::optional<Configs::MapLevelsData>& row) {
  if (auto* old = popup->GetComponent<MissionTimerUpdater>()) engine::DestroyImmediate(old);
  if (!row || row->pre_id <= 0 || row->unlock_time <= 0) return;
  // The previous level's finish time is stored as text under that level's id, with "0" standing in
  // for an absent entry. An empty result from UnlockAt ends the attempt.
  const std::optional<std::int64_t> unlockAt = MissionTimerUpdater::UnlockAt(
      engine::PlayerPrefs::GetString("MapLevel_FinishTime_" + std::to_string(row->pre_id), "0"),
      row->unlock_time);
  if (!unlockAt) return;
  const std::int64_t remaining = *unlockAt - engine::WallClock::UtcNowSeconds();
  if (remaining <= 0) return;
  // The countdown borrows the label of the second slot, which FillSlot also writes later in the
  // same call when a second mission is active.
  engine::TextMesh* label = LabelAt(popup, "Text/Mission 2");
  engine::GameObject* button = PlayButton(popup);
  if (!label || !button) return;
  popup->AddComponent<MissionTimerUpdater>()->Setup(*unlockAt, label, button);
  Log::Info("[MissionUI] 关卡锁定中，剩余时间: " + std::to_string(remaining) + "s");
}

// The task ids split at commas, semicolons and white space, empty parts dropped.
std::vector<std::string> TaskIds(const std::string& ids) {
  std::vector<std::string> out;
  std::string part;
  // The appended comma closes the last part, which would otherwise be lost. "12, 15;;7" gives
  // "12", "15" and "7".
  for (char c : ids + ",") {
    if (c == ',' || c == ';' || c == '\n' || c == '\r' || c == '\t' || c == ' ') {
      if (!part.empty()) out.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  return out;
}

// The limit of three counts titles found, not ids: an unknown id or an untitled task is skipped
// and later titles move up. With ids "a,b,c" and no task b, the titles of a and c take slots 1 and
// 2. No title at all gives an empty optional, not an empty list, because the caller tests for that
// to fall back to the description.
TextList TaskTitles(const std::optional<Configs::MapLevelsData>& row) {
  auto tasks = frame::ConfigManager::Instance().Get<Configs::LevelTask>();
  if (!row || !tasks || row->task_ids.empty()) return std::nullopt;
  std::vector<std::string> titles;
  for (const std::string& id : TaskIds(row->task_ids)) {
    if (titles.size() >= kSlots) break;
    const Configs::LevelTaskData* task = tasks->mDataMap.Find(id);
    if (task && !task->task_title.empty()) titles.push_back(frame::Phrases::Say(task->task_title));
  }
  if (titles.empty()) return std::nullopt;
  std::string joined;
  for (const std::string& t : titles) joined += (joined.empty() ? "" : " | ") + t;
  Log::Info("[MissionUI] 使用 LevelTask 配置任务标题，共" + std::to_string(titles.size()) +
            "条: " + joined);
  return titles;
}

// The mission table's description lines in the chosen language, empty lines kept.
TextList DescriptionLines(int level) {
  const MissionTemplate* mission = MissionManager::Row(level);
  if (!mission) return std::nullopt;
  // Line n belongs to slot n, so dropping an empty line would shift the texts after it.
  return engine::Strings::Split(mission->IspisiDescriptionNaIspravnomJeziku(), '\n');
}

// Returns the field itself so that FillSlot can replace it. Anything but 1 or 2 selects the third
// field, so callers must keep s within 1 to 3.
engine::Ref<engine::Renderer>& SlotIcon(int s) {
  return s == 1   ? MissionManager::aktivnaIkonicaMisija1
         : s == 2 ? MissionManager::aktivnaIkonicaMisija2
                  : MissionManager::aktivnaIkonicaMisija3;
}

// The list is shared by the slots of one popup: a refill made here replaces it for the slots that
// follow, while texts already shown stay as they are.
void FillSlot(engine::GameObject* popup, const MissionKind& k, int s, TextList& list, int level) {
  const std::string slot = std::to_string(s);
  engine::Ref<engine::Renderer>& shown = SlotIcon(s);
  // The slot's previous icon is switched off and forgotten before the new one is sought, so a
  // missing icon leaves the slot blank instead of showing another level's mission.
  if (engine::Renderer* old = shown.Get()) old->SetEnabled(false);
  shown = nullptr;
  if (engine::Transform* icon =
          popup->transform()->Find("Mission Icons/Mission " + slot + "/" + k.mapIcon))
    if (auto* renderer = icon->gameObject()->GetComponent<engine::Renderer>()) {
      shown = renderer;
      renderer->SetEnabled(true);
    }
  // Rule 'A' refills when the list is too short for this slot, other rules only when there is no
  // list. With one title and slot 2, an 'A' kind swaps in the description lines and shows the
  // second, whereas another kind shows an empty text.
  const bool refill =
      k.textRule == 'A' ? !list || list->size() < static_cast<std::size_t>(s) : !list.has_value();
  if (refill)
    if (TextList lines = DescriptionLines(level)) list = std::move(lines);
  std::string text = list && list->size() >= static_cast<std::size_t>(s) ? (*list)[s - 1] : "";
  Show(LabelAt(popup, "Text/Mission " + slot), text);
  if (k.number <= 4) Log::Info("[MissionUI] Mission" + slot + " 文本: '" + text + "'");
}

}  // namespace

// Reads the active flags, so they must already be set for this level. The first slot's text
// prefers the map row's level title, then a task title, then the description; the other slots
// start from the task titles or the description.
void MissionManager::OdrediIkoniceNaMapi(int level) {
  engine::GameObject* popup = engine::GameObject::FindWithTag("Mission");
  if (!popup) {
    Log::Error("[MissionUI] no mission popup (tag \"Mission\") to fill");
    return;
  }
  // The index counts from 0 across all islands, the label from 1 within one: 0 gives 1, 19 gives
  // 20 through the zero case, and 20 gives 1 again.
  int n = (level + 1) % kLevelsPerIsland;
  if (n == 0) n = kLevelsPerIsland;
  Show(LabelAt(popup, "Text/Level No"), frame::LanguageManager::Level + " " + std::to_string(n));

  TextList list;
  try {
    Log::Info(
        "[MissionUI] Map context -> mapId=" + std::to_string(frame::StagesParser::currentMapId) +
        ", levelIndexOnMap=" + std::to_string(n));
    std::optional<Configs::MapLevelsData> row = MapLevelRow(n);
    ArmCountdown(popup, row);
    list = TaskTitles(row);
    if (!list) {
      Log::Info("[MissionUI] 未获取到 LevelTask 配置任务标题，将回退到 Missions.xml 描述");
      list = DescriptionLines(level);
    }
    if (row && !row->level_title.empty()) {
      Log::Info("[MissionUI] 强制覆盖 Mission 1 文本为 MapLevels.level_title: " + row->level_title);
      // The title needs a first entry to overwrite, so a missing or empty list becomes one blank
      // entry. From then on the list counts as present, which matters to the refill rule in
      // FillSlot.
      if (!list || list->empty()) list = std::vector<std::string>(1);
      (*list)[0] = frame::Phrases::Say(row->level_title);
    }
  } catch (const std::exception& e) {
    // A failure while reading the configuration discards whatever titles were gathered, and the
    // popup is still filled from the description. A countdown armed before the failure stays.
    Log::Error(std::string("[MissionUI] 读取关卡配置失败: ") + e.what());
    list = DescriptionLines(level);
  }

  int s = 1;
  for (const MissionKind& k : MissionKinds()) {
    if (!*k.active) continue;
    Log::Info(std::string("[MissionUI] Active: ") + k.logName + " -> slot " + std::to_string(s));
    // Missions past the third are logged but get no icon or text, as SlotIcon would hand them the
    // third slot's field.
    if (s <= static_cast<int>(kSlots)) FillSlot(popup, k, s, list, level);
    ++s;
  }
}

}  // namespace game::runner::missions
