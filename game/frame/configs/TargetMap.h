#pragma once
// A learning target and its parent target (`pid`, 0 for a top-level one).
//
//   auto children = config.GetObjectsByField<Configs::TargetMap>("pid", parentId);
//   for (const auto& target : children)
//     engine::Log::Info(target.main_type + ": " + target.title);
#include <string>
#include <string_view>

#include "game/frame/configs/IdMap.h"
#include "game/frame/configs/RowFields.h"

namespace Configs {

struct TargetMapData {
  int id = 0;
  int pid = 0;
  std::string main_type;
  std::string title;

  static constexpr std::string_view Name = "TargetMapData";
  static const RowFields<TargetMapData>& Fields();
};

class TargetMap {
 public:
  using Row = TargetMapData;
  static constexpr std::string_view Name = "TargetMap";

  IdMap<TargetMapData> mDataMap;

  // The row filed under the decimal text of pID; null when there is none.
  const TargetMapData* GetData(int pID) const { return mDataMap.Find(std::to_string(pID)); }
};

inline const RowFields<TargetMapData>& TargetMapData::Fields() {
  static const RowFields<TargetMapData> fields{{"id", &TargetMapData::id},
                                               {"pid", &TargetMapData::pid},
                                               {"main_type", &TargetMapData::main_type},
                                               {"title", &TargetMapData::title}};
  return fields;
}

}  // namespace Configs
