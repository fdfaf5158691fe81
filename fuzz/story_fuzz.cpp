// Story files, built in or downloaded: read, then played for a few frames
// (a cycle of nodes that takes no time must end the story, not the frame).
#include "engine/assets/Resources.h"
#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzSupport.h"
#include "game/stories/data/StoryLoader.h"
#include "game/stories/player/StoryPlayer.h"

using StoryPlayerModule::StoryLoader;
using StoryPlayerModule::StoryPlayer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  engine::testing::Harness& h = fuzz::Engine(
      "Main", [] { engine::Resources::SetContentDir(fuzz::Scratch() / "content"); });
  h.SetTimeScale(0);  // stories count real time only
  const std::string text(fuzz::Text(data, size));
  auto story = StoryLoader::Parse(text, "fuzz");
  if (!story) return 0;
  for (const auto& node : story->nodes) (void)story->FindNodeById(node.nextNodeId);
  fuzz::WriteScratch("content/Stories/fuzz.json", text);
  bool finished = false;
  StoryPlayer::Play("fuzz", [&finished] { finished = true; });
  for (int frame = 0; frame < 8 && !finished; ++frame) {
    if (StoryPlayer* player = StoryPlayer::Instance()) player->SkipCurrentNode();
    h.Step();
  }
  StoryPlayer::Stop();
  h.Step();
  return 0;
}
