#pragma once
// The descriptors of sprites, textures, audio clips and fonts in the content
// folder, read below every layer that draws, plays or lists them.
//
//   std::optional<engine::SpriteInfo> s = engine::ResourceDescriptors::LoadSprite("ui/monkey");
//   float worldWidth = s->width / s->pixelsPerUnit;
//   auto clip = engine::ResourceDescriptors::LoadAudioClip("sfx/pop");  // empty, logged, if broken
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
#include <optional>
#include <string>
#include <string_view>

namespace engine {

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

class ResourceDescriptors {
 public:
  // Each is empty, with the error logged, when the descriptor is missing,
  // broken, of another type or has a field out of range.
  static std::optional<SpriteInfo> LoadSprite(std::string_view path);
  static std::optional<TextureInfo> LoadTexture(std::string_view path);
  static std::optional<AudioClipInfo> LoadAudioClip(std::string_view path);
  static std::optional<FontInfo> LoadFont(std::string_view path);
};

}  // namespace engine
