#include "game/runner/missions/MissionManager.h"

#include "game/frame/configs/ConfigManager.h"
#include "game/frame/configs/LevelTask.h"
#include "game/frame/configs/MapLevels.h"
#include "game/frame/store/StagesParser.h"

namespace game::runner::missions {

namespace {
constexpr int kLevelsPerWorld = 20;
constexpr std::size_t kMostMissions = 3;
}  // namespace

MissionManager::Popup MissionManager::OdrediMisiju(int level, int onMap) {
  Popup popup;
  popup.levelNumber = level % kLevelsPerWorld + 1;
  if (onMap != 1) return popup;
  auto& configs = game::frame::ConfigManager::Instance();
  auto levels = configs.Get<Configs::MapLevels>();
  auto tasks = configs.Get<Configs::LevelTask>();
  if (!levels || !tasks) return popup;
  int mapId = game::frame::StagesParser::currentMapId;
  for (const auto& [position, row] : configs.GetList<Configs::MapLevels>("map_id", mapId)) {
    if (row.level != popup.levelNumber) continue;
    // The task titles of that map level, in table order.
    for (const Configs::LevelTaskData& task : tasks->mDataMap.values())
      if (task.map_levels_id == row.id && !task.task_title.empty() &&
          popup.titles.size() < kMostMissions)
        popup.titles.push_back(task.task_title);
    break;
  }
  return popup;
}

}  // namespace game::runner::missions
