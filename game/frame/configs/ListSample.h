#pragma once
// The sample list table: rows in an array, keyed by `ListID` rather than `id`.
//
//   if (auto table = config.Get<Configs::ListSample>())
//     for (const Configs::ListSampleData& row : table->mDataList)
//       engine::Log::Info(std::to_string(row.ListID) + " " + row.name);
#include <string>
#include <string_view>
#include <vector>

#include "game/frame/configs/RowFields.h"

namespace Configs {

struct ListSampleData {
  int ListID = 0;
  std::string name;
  int intdata = 0;
  std::vector<int> intarray;
  float floatdata = 0;
  std::vector<float> floatarray;
  std::string stringdata;
  std::vector<std::string> stringlist;
  bool booldata = false;

  static constexpr std::string_view Name = "ListSampleData";
  static const RowFields<ListSampleData>& Fields();
};

class ListSample {
 public:
  using Row = ListSampleData;
  static constexpr std::string_view Name = "ListSample";

  std::vector<ListSampleData> mDataList;
};

inline const RowFields<ListSampleData>& ListSampleData::Fields() {
  static const RowFields<ListSampleData> fields{
      {"ListID", &ListSampleData::ListID},         {"name", &ListSampleData::name},
      {"intdata", &ListSampleData::intdata},       {"intarray", &ListSampleData::intarray},
      {"floatdata", &ListSampleData::floatdata},   {"floatarray", &ListSampleData::floatarray},
      {"stringdata", &ListSampleData::stringdata}, {"stringlist", &ListSampleData::stringlist},
      {"booldata", &ListSampleData::booldata}};
  return fields;
}

}  // namespace Configs
