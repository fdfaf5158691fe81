/*
 * Chooses a conversion by the entry's type and returns the asset behind an untyped shared pointer,
 * which the caller must cast back to the type matching that entry. Names, keys and all audio
 * properties come from the entry; only pictures are really decoded from their bytes. Every failure
 * passes through one helper that fills the optional error and yields null.
 */
#include "engine/assets/AssetDecoder.h"

#include <span>

#include "engine/core/Templates.h"
#include "engine/util/Files.h"

namespace engine {

std::shared_ptr<const void> AssetDecoder::Decode(const CatalogEntry& entry, std::string bytes,
                                                 std::string* error) {
  auto fail = [&](std::string why) -> std::shared_ptr<const void> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  switch (entry.type) {
    case AssetType::Text: {
      // Strips in place, before the bytes are moved into the asset.
      StripUtf8Bom(bytes);
      return std::make_shared<const TextAsset>(TextAsset{entry.name, entry.key, std::move(bytes)});
    }
    case AssetType::Texture: {
      std::string why;
      auto pixels = TextureData::Decode(
          std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), &why);
      if (!pixels) return fail("not a picture: " + why);
      return std::make_shared<const TextureAsset>(
          TextureAsset{entry.name, entry.key, std::move(*pixels)});
    }
    case AssetType::AudioClip: {
      AudioClipInfo clip;
      clip.path = entry.key;
      clip.length = entry.length;
      clip.channels = entry.channels;
      clip.frequency = entry.frequency;
      return std::make_shared<const AudioClipAsset>(
          AudioClipAsset{entry.name, entry.key, std::move(clip), std::move(bytes)});
    }
    case AssetType::Template: {
      if (!Templates::Exists(entry.templatePath))
        return fail("no template registered as \"" + entry.templatePath + "\"");
      return std::make_shared<const TemplateAsset>(
          TemplateAsset{entry.name, entry.key, entry.templatePath});
    }
    // Falls to the failure below, as would a value outside the enum.
    case AssetType::Catalog:
      break;
  }
  return fail("not an asset type");
}

}  // namespace engine
