#pragma once
// One level of a map: its `MapAll` map, number on the map, neighbours, kind
// (1: a level with sub-level tasks), the `LevelTask` ids it holds and the
// stories told around it.
//
//   auto levels = config.GetList<Configs::MapLevels>("map_id", mapId);  // keys 0..n-1
//   if (auto table = config.Get<Configs::MapLevels>())
//     if (const auto* level = table->GetData(101); level && level->level_type == 1) Select(101);
#include <string>
#include <string_view>

#include "game/frame/configs/IdMap.h"
#include "game/frame/configs/RowFields.h"

namespace Configs {

struct MapLevelsData {
  int id = 0;
  int map_id = 0;
  int level = 0;
  int next_id = 0;
  int pre_id = 0;
  int level_type = 0;
  std::string level_title;
  std::string level_target;
  std::string task_ids;
  int story_id_before = 0;
  int unlock_time = 0;
  int story_id_after = 0;

  static constexpr std::string_view Name = "MapLevelsData";
  static const RowFields<MapLevelsData>& Fields();
};

class MapLevels {
 public:
  using Row = MapLevelsData;
  static constexpr std::string_view Name = "MapLevels";

  IdMap<MapLevelsData> mDataMap;

  // The row filed under the decimal text of pID; null when there is none.
  const MapLevelsData* GetData(int pID) const { return mDataMap.Find(std::to_string(pID)); }
};

inline const RowFields<MapLevelsData>& MapLevelsData::Fields() {
  static const RowFields<MapLevelsData> fields{{"id", &MapLevelsData::id},
                                               {"map_id", &MapLevelsData::map_id},
                                               {"level", &MapLevelsData::level},
                                               {"next_id", &MapLevelsData::next_id},
                                               {"pre_id", &MapLevelsData::pre_id},
                                               {"level_type", &MapLevelsData::level_type},
                                               {"level_title", &MapLevelsData::level_title},
                                               {"level_target", &MapLevelsData::level_target},
                                               {"task_ids", &MapLevelsData::task_ids},
                                               {"story_id_before", &MapLevelsData::story_id_before},
                                               {"unlock_time", &MapLevelsData::unlock_time},
                                               {"story_id_after", &MapLevelsData::story_id_after}};
  return fields;
}

}  // namespace Configs
