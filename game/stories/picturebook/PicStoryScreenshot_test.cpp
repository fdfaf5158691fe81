// The picture-book scene drawn offscreen by the window front end, read to its
// end by tapping. With PICBOOK_SCREENSHOT set to a file name the first page
// is also saved there (docs/picture-book.png).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Screen.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "game/frame/routing/RouterManager.h"
#include "game/stories/picturebook/PicStory.h"
#include "game/stories/picturebook/PicStoryScene.h"

namespace PicBook {
namespace {

TEST(PicStoryPicture, TheBookIsDrawnAndReadToItsEnd) {
  engine::testing::Harness h;
  engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true});
  h.RegisterScene(kPicStoryScene, 0, [](engine::Scene&) { BuildPicStoryScene(1); });
  h.RegisterScene("_Mapa 1 Banana", 1, [](engine::Scene&) {});
  engine::Screen::SetResolution(1280, 720);
  h.Launch();
  if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  std::vector<std::string> routes;
  Game::Routing::RouterManager::Instance().BeforeNavigate.Add(
      [&routes](const std::string& s) { routes.push_back(s); });
  auto* reader = engine::GameObject::Find("Canvas")->GetComponent<PicStory>();
  ASSERT_TRUE(h.RunUntil([&] { return reader->pages.size() == 3u; }, 5));
  h.Step(2);
  frontEnd.Present();
  if (const char* out = std::getenv("PICBOOK_SCREENSHOT")) ASSERT_TRUE(frontEnd.SaveScreenshot(out));
  engine::testing::InputDriver input(h);
  for (int page = 0; page < 3 && routes.empty(); ++page) {
    int n = int(reader->currentWordUnits().size());
    for (int i = 0; i < n; ++i) ASSERT_TRUE(input.ClickButton("Canvas/Words/Word_" + std::to_string(i)));
    h.RunFor(8);  // the narration, then the turn
  }
  EXPECT_EQ(routes, std::vector<std::string>{"_Mapa 1 Banana"});
}

}  // namespace
}  // namespace PicBook
