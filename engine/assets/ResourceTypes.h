#pragma once
// What the built-in resources load into: text assets and the descriptors of
// sprites, textures, audio clips and fonts.
//
//   std::optional<engine::SpriteInfo> s = engine::Resources::LoadSprite("ui/monkey");
//   float worldWidth = s->width / s->pixelsPerUnit;
//   for (const engine::TextAsset& t : engine::Resources::LoadAllText("xmls")) Use(t.text);
//
// A descriptor is a small JSON object in a file named after its resource path
// plus a suffix naming its kind, so one path may have a text, a sprite and a
// clip side by side. "type" may be left out; when present it must match.
//
//   ui/monkey.sprite.json    {"type":"sprite","width":256,"height":128,
//                             "pixelsPerUnit":100,"border":[0,0,0,0],
//                             "pivot":[0.5,0.5],"image":"monkey.png"}
//   ui/atlas.texture.json    {"type":"texture","width":1024,"height":1024,"image":"atlas.png"}
//   sfx/pop.audio.json       {"type":"audio","length":1.5,"channels":1,
//                             "frequency":44100,"file":"pop.ogg"}
//   fonts/title.font.json    {"type":"font","name":"Baloo","size":32}
//
// width and height (sprite, texture), length (audio) and name (font) are
// required; the rest have the defaults below. border is left, bottom, right,
// top in pixels; image and file are relative to the descriptor's folder.
#include <array>
#include <string>

namespace engine {

struct TextAsset {
  std::string name;  // file name without extension
  std::string path;  // resource path, without extension
  std::string text;  // UTF-8, byte-order mark removed
};

struct SpriteInfo {
  std::string path;
  int width = 0;
  int height = 0;
  float pixelsPerUnit = 100;
  std::array<float, 4> border{};  // left, bottom, right, top
  std::array<float, 2> pivot{0.5f, 0.5f};
  std::string image;
};

struct TextureInfo {
  std::string path;
  int width = 0;
  int height = 0;
  std::string image;
};

struct AudioClipInfo {
  std::string path;
  double length = 0;  // seconds
  int channels = 1;
  int frequency = 44100;
  std::string file;
};

struct FontInfo {
  std::string path;
  std::string name;
  int size = 0;  // 0: the text component's size
};

}  // namespace engine
