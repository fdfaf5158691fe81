#pragma once
// The sample map table: one field of every type a row can hold.
//
//   auto sample = config.GetFirstByField<Configs::MapSample>("booldata", true);
//   if (sample) engine::Log::Info(sample->name);
//   auto none = config.GetObjectsByField<Configs::MapSample>("stringdata", nullptr);
#include <string>
#include <string_view>
#include <vector>

#include "game/frame/configs/IdMap.h"
#include "game/frame/configs/RowFields.h"

namespace Configs {

struct MapSampleData {
  int id = 0;
  std::string name;
  int intdata = 0;
  std::vector<int> intarray;
  float floatdata = 0;
  std::vector<float> floatarray;
  std::string stringdata;
  std::vector<std::string> stringlist;
  bool booldata = false;

  static constexpr std::string_view Name = "MapSampleData";
  static const RowFields<MapSampleData>& Fields();
};

class MapSample {
 public:
  using Row = MapSampleData;
  static constexpr std::string_view Name = "MapSample";

  IdMap<MapSampleData> mDataMap;

  // The row filed under the decimal text of pID; null when there is none.
  const MapSampleData* GetData(int pID) const { return mDataMap.Find(std::to_string(pID)); }
};

inline const RowFields<MapSampleData>& MapSampleData::Fields() {
  static const RowFields<MapSampleData> fields{{"id", &MapSampleData::id},
                                               {"name", &MapSampleData::name},
                                               {"intdata", &MapSampleData::intdata},
                                               {"intarray", &MapSampleData::intarray},
                                               {"floatdata", &MapSampleData::floatdata},
                                               {"floatarray", &MapSampleData::floatarray},
                                               {"stringdata", &MapSampleData::stringdata},
                                               {"stringlist", &MapSampleData::stringlist},
                                               {"booldata", &MapSampleData::booldata}};
  return fields;
}

}  // namespace Configs
