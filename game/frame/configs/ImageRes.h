#pragma once
// An image resource: what it shows and its catalogue path.
//
//   auto images = config.GetAllObjects<Configs::ImageRes>();
//   for (const auto& image : images)
//     keys.push_back(game::frame::PreloadManager::NormalizeAddressableKey(image.path));
#include <string>
#include <string_view>

#include "game/frame/configs/IdMap.h"
#include "game/frame/configs/RowFields.h"

namespace Configs {

struct ImageResData {
  int id = 0;
  std::string msg;
  std::string path;

  static constexpr std::string_view Name = "ImageResData";
  static const RowFields<ImageResData>& Fields();
};

class ImageRes {
 public:
  using Row = ImageResData;
  static constexpr std::string_view Name = "ImageRes";

  IdMap<ImageResData> mDataMap;

  // The row filed under the decimal text of pID; null when there is none.
  const ImageResData* GetData(int pID) const { return mDataMap.Find(std::to_string(pID)); }
};

inline const RowFields<ImageResData>& ImageResData::Fields() {
  static const RowFields<ImageResData> fields{
      {"id", &ImageResData::id}, {"msg", &ImageResData::msg}, {"path", &ImageResData::path}};
  return fields;
}

}  // namespace Configs
