#pragma once
// An object-template resource: what it is and its template path.
//
//   auto templates = config.GetAllObjects<Configs::PrefabRes>();
//   for (const auto& t : templates)
//     engine::Log::Info(t.msg + ": " + t.path);
#include <string>
#include <string_view>

#include "game/frame/configs/IdMap.h"
#include "game/frame/configs/RowFields.h"

namespace Configs {

struct PrefabResData {
  int id = 0;
  std::string msg;
  std::string path;

  static constexpr std::string_view Name = "PrefabResData";
  static const RowFields<PrefabResData>& Fields();
};

class PrefabRes {
 public:
  using Row = PrefabResData;
  static constexpr std::string_view Name = "PrefabRes";

  IdMap<PrefabResData> mDataMap;

  // The row filed under the decimal text of pID; null when there is none.
  const PrefabResData* GetData(int pID) const { return mDataMap.Find(std::to_string(pID)); }
};

inline const RowFields<PrefabResData>& PrefabResData::Fields() {
  static const RowFields<PrefabResData> fields{
      {"id", &PrefabResData::id}, {"msg", &PrefabResData::msg}, {"path", &PrefabResData::path}};
  return fields;
}

}  // namespace Configs
