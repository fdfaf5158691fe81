#pragma once
// One world or map card of the hub: the kind of world, its number, its title and
// the scene or address it opens (`scene_type` 2: an external address).
//
//   auto islands = config.GetList<Configs::MapAll>("world_type", 1);  // keys 0..n-1
//   if (auto table = config.Get<Configs::MapAll>())
//     if (const Configs::MapAllData* world = table->GetData(1)) Open(world->map_scene);
#include <optional>
#include <string>
#include <string_view>

#include "game/frame/configs/IdMap.h"
#include "game/frame/configs/RowFields.h"

namespace Configs {

struct MapAllData {
  int id = 0;
  int world_type = 0;
  int world_index = 0;
  std::string world_title;
  int level_count = 0;
  int scene_type = 0;
  std::string map_scene;
  std::string level_pic_path;
  std::optional<std::string> url;  // missing is not the empty address

  static constexpr std::string_view Name = "MapAllData";
  static const RowFields<MapAllData>& Fields();
};

class MapAll {
 public:
  using Row = MapAllData;
  static constexpr std::string_view Name = "MapAll";

  IdMap<MapAllData> mDataMap;

  // The row filed under the decimal text of pID; null when there is none.
  const MapAllData* GetData(int pID) const { return mDataMap.Find(std::to_string(pID)); }
};

// The kind of what a row opens (2: an external address, 3: the in-app web
// page, else a scene). A missing row counts as 1, and so does a type the
// table reader left at 0 because it was missing or not a whole number.
inline int GetSceneType(const MapAllData* row) {
  return row && row->scene_type > 0 ? row->scene_type : 1;
}

inline const RowFields<MapAllData>& MapAllData::Fields() {
  static const RowFields<MapAllData> fields{{"id", &MapAllData::id},
                                            {"world_type", &MapAllData::world_type},
                                            {"world_index", &MapAllData::world_index},
                                            {"world_title", &MapAllData::world_title},
                                            {"level_count", &MapAllData::level_count},
                                            {"scene_type", &MapAllData::scene_type},
                                            {"map_scene", &MapAllData::map_scene},
                                            {"level_pic_path", &MapAllData::level_pic_path},
                                            {"url", &MapAllData::url}};
  return fields;
}

}  // namespace Configs
