#pragma once
// Turns the bytes of a catalogue entry's file into the asset it delivers:
// a TextAsset, TextureAsset, AudioClipAsset or TemplateAsset (CatalogTypes.h).
//
//   std::string why;
//   std::shared_ptr<const void> asset = engine::AssetDecoder::Decode(entry, bytes, &why);
//   auto text = std::static_pointer_cast<const engine::TextAsset>(asset);  // a "text" entry
#include <memory>
#include <string>

#include "engine/assets/CatalogFile.h"

namespace engine {

class AssetDecoder {
 public:
  // Null, with the reason in `error`, when the bytes are not that kind of
  // asset. Templates take no bytes: they must be registered.
  static std::shared_ptr<const void> Decode(const CatalogEntry& entry, std::string bytes,
                                            std::string* error);
};

}  // namespace engine
