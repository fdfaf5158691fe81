#pragma once
// What the built-in resources load into: text assets, and the descriptors of
// sprites, textures, audio clips and fonts (their formats are described in
// engine/util/ResourceDescriptors.h, beneath the layers that use them).
//
//   std::optional<engine::SpriteInfo> s = engine::Resources::LoadSprite("ui/monkey");
//   float worldWidth = s->width / s->pixelsPerUnit;
//   for (const engine::TextAsset& t : engine::Resources::LoadAllText("xmls")) Use(t.text);
#include <string>

#include "engine/util/ResourceDescriptors.h"

namespace engine {

struct TextAsset {
  std::string name;  // file name without extension
  std::string path;  // resource path, without extension
  std::string text;  // UTF-8, byte-order mark removed
};

}  // namespace engine
