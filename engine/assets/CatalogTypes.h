#pragma once
// What the asset catalogue delivers: one struct per asset type, the location
// of an entry, and how the sets found for several keys combine.
//
//   auto pic = catalog.LoadAssetAsync<engine::TextureAsset>("Assets/StageResources/p1.png");
//   for (const engine::KeyedAsset<engine::TextAsset>& t : *list.Result()) Use(t.key, t.asset);
//   for (const engine::ResourceLocation& loc : *where.Result()) total += loc.size;
//
// A text asset is the ResourceTypes.h TextAsset; its `path` holds the key.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/ResourceTypes.h"
#include "engine/render/TextureData.h"

namespace engine {

// Catalog is only ever seen by the location transform: the remote catalogue
// file and its hash file.
enum class AssetType { Text, Texture, AudioClip, Template, Catalog };

// The catalogue file's name of a type ("text", "texture", "audioClip",
// "template"); ParseAssetType gives false for any other text.
std::string_view AssetTypeName(AssetType type);
bool ParseAssetType(std::string_view name, AssetType& type);

struct TextureAsset {
  std::string name;  // file name without extension
  std::string key;
  TextureData texture;  // decoded from the PNG or JPEG file
};

// There is no decoder yet: the clip carries its encoded file and the length
// and format that the catalogue entry states.
struct AudioClipAsset {
  std::string name;
  std::string key;
  AudioClipInfo clip;   // clip.path is the key; clip.file stays empty
  std::string encoded;  // the sound file's bytes, as stored
};

// A reference to a template registered with engine::Templates; instantiate it
// with Templates::Instantiate(asset.path, parent).
struct TemplateAsset {
  std::string name;
  std::string key;
  std::string path;
};

template <class T>
struct KeyedAsset {
  std::string key;
  std::shared_ptr<const T> asset;
};

struct ResourceLocation {
  std::string key;
  // Remote: the bundle's address as the catalogue states it (before the
  // location transform). Local: the file under the catalogue's folder.
  // Templates: the registered template path.
  std::string internalId;
  AssetType type = AssetType::Text;
  bool remote = false;
  std::int64_t size = 0;  // bytes of the bundle; remote only
  std::string sha256;     // lower-case hex; remote only
};

// How the entries found for several keys or labels combine: those of the
// first key or label that finds any, all of them (in order of first
// appearance), or only those that every key or label finds.
enum class MergeMode { UseFirst, Union, Intersection };

template <class T>
struct AssetTypeOf;
template <>
struct AssetTypeOf<TextAsset> {
  static constexpr AssetType value = AssetType::Text;
};
template <>
struct AssetTypeOf<TextureAsset> {
  static constexpr AssetType value = AssetType::Texture;
};
template <>
struct AssetTypeOf<AudioClipAsset> {
  static constexpr AssetType value = AssetType::AudioClip;
};
template <>
struct AssetTypeOf<TemplateAsset> {
  static constexpr AssetType value = AssetType::Template;
};

}  // namespace engine
