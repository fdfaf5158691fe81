// Resource descriptors (sprite, texture, audio clip, font): the same bytes
// read as each kind.
#include "engine/util/ContentFolder.h"
#include "engine/util/ResourceDescriptors.h"
#include "fuzz/FuzzSupport.h"

// Writes the same bytes under four names that differ in their kind, then loads each kind by the
// shared name "x".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  static const bool once = (engine::ContentFolder::Set(fuzz::Scratch() / "content"), true);
  (void)once;
  const std::string_view text = fuzz::Text(data, size);
  // Gives content/x.sprite.json, content/x.texture.json and so on; all four are replaced before
  // the first load.
  for (const char* kind : {"sprite", "texture", "audio", "font"})
    fuzz::WriteScratch(std::string("content/x.") + kind + ".json", text);
  (void)engine::ResourceDescriptors::LoadSprite("x");
  (void)engine::ResourceDescriptors::LoadTexture("x");
  (void)engine::ResourceDescriptors::LoadAudioClip("x");
  (void)engine::ResourceDescriptors::LoadFont("x");
  return 0;
}
