#pragma once
// Built-in resources, addressed by path from the content folder without an
// extension. Paths with "..", a leading '/' or a backslash are refused.
//
//   std::optional<std::string> xml = engine::Resources::LoadText("xmls/inGameText/Language");
//   std::optional<nlohmann::json> table = engine::Resources::LoadJson("tables/shop");
//   std::vector<std::string> all = engine::Resources::ListText("lessons");  // sorted
//
// The content folder and the path rules are engine/util/ContentFolder.h's;
// contentDir, SetContentDir, FileFor and IsAllowedPath pass through to it.
// A text resource is a .json, .xml, .txt, .csv or .bytes file, looked up in
// that order. Descriptor formats are in engine/util/ResourceDescriptors.h.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ResourceTypes.h"

namespace engine {

class Resources {
 public:
  static std::optional<std::string> LoadText(std::string_view path);
  static std::optional<TextAsset> LoadTextAsset(std::string_view path);
  static std::optional<nlohmann::json> LoadJson(std::string_view path);
  // Resource paths of the text resources under `folder` and its subfolders,
  // sorted bytewise; "" is the whole content folder.
  static std::vector<std::string> ListText(std::string_view folder);
  static std::vector<TextAsset> LoadAllText(std::string_view folder);

  static std::optional<SpriteInfo> LoadSprite(std::string_view path);
  static std::optional<TextureInfo> LoadTexture(std::string_view path);
  static std::optional<AudioClipInfo> LoadAudioClip(std::string_view path);
  static std::optional<FontInfo> LoadFont(std::string_view path);

  // The file a resource path names (with `extension` added), when the path
  // is allowed; it may not exist.
  static std::optional<std::filesystem::path> FileFor(std::string_view path,
                                                      std::string_view extension);
  static bool IsAllowedPath(std::string_view path);

  static std::filesystem::path contentDir();
  // An empty folder goes back to searching as described above.
  static void SetContentDir(std::filesystem::path folder);
};

}  // namespace engine
