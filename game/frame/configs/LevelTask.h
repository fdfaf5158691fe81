#pragma once
// One sub-level task of a map level; for `task_type` 1 `content` names the
// lesson file, and `is_end` 1 marks the last sub-level.
//
//   auto tasks = config.GetList<Configs::LevelTask>("map_levels_id", mapLevelId);
//   for (const auto& [position, task] : tasks) AddButton(task.level, task.task_title);
//   if (task.task_type == 1) PlayLesson(task.content);
#include <string>
#include <string_view>

#include "game/frame/configs/IdMap.h"
#include "game/frame/configs/RowFields.h"

namespace Configs {

struct LevelTaskData {
  int id = 0;
  int task_type = 0;
  int map_levels_id = 0;
  int level = 0;
  int is_end = 0;
  std::string task_title;
  std::string content;

  static constexpr std::string_view Name = "LevelTaskData";
  static const RowFields<LevelTaskData>& Fields();
};

class LevelTask {
 public:
  using Row = LevelTaskData;
  static constexpr std::string_view Name = "LevelTask";

  IdMap<LevelTaskData> mDataMap;

  // The row filed under the decimal text of pID; null when there is none.
  const LevelTaskData* GetData(int pID) const { return mDataMap.Find(std::to_string(pID)); }
};

inline const RowFields<LevelTaskData>& LevelTaskData::Fields() {
  static const RowFields<LevelTaskData> fields{{"id", &LevelTaskData::id},
                                               {"task_type", &LevelTaskData::task_type},
                                               {"map_levels_id", &LevelTaskData::map_levels_id},
                                               {"level", &LevelTaskData::level},
                                               {"is_end", &LevelTaskData::is_end},
                                               {"task_title", &LevelTaskData::task_title},
                                               {"content", &LevelTaskData::content}};
  return fields;
}

}  // namespace Configs
