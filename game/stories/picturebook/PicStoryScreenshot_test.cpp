// The shipped picture books drawn offscreen by the window front end and read
// to their end by tapping. With PICBOOK_SCREENSHOT set to a file name, the
// last page of book 2, all of its units tapped, is saved there
// (docs/picture-book.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "engine/core/Screen.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "game/frame/routing/RouterManager.h"
#include "game/stories/picturebook/PicStory.h"
#include "game/stories/picturebook/PicStoryScene.h"

namespace PicBook {
namespace {

// What one book must show: progress holds the bar's value on each page in turn, (page + 1) /
// pages, so four pages give 0.25, 0.5, 0.75 and 1.
struct ShippedBook {
  int id;
  std::size_t pages;
  std::vector<float> progress;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failure prints the parameter as raw bytes.
void PrintTo(const ShippedBook& book, std::ostream* out) { *out << "book " << book.id; }

class PicStoryPicture : public ::testing::TestWithParam<ShippedBook> {};

TEST_P(PicStoryPicture, TheBookIsDrawnAndReadToItsEnd) {
  const ShippedBook book = GetParam();
  engine::testing::Harness h;
  engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true});
  h.RegisterScene(PicStorySceneName(book.id), 0, [&](engine::Scene&) { BuildPicStoryScene(book.id); });
  // An empty map scene gives the last page somewhere to go.
  h.RegisterScene("_Mapa 1 Banana", 1, [](engine::Scene&) {});
  engine::Screen::SetResolution(1280, 720);
  h.Launch();
  if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  std::vector<std::string> routes;
  Game::Routing::RouterManager::Instance().BeforeNavigate.Add(
      [&routes](const std::string& s) { routes.push_back(s); });
  auto* reader = engine::GameObject::Find("Canvas")->GetComponent<PicStory>();
  // The pages come from the config tables some frames after launch, so nothing about them can be
  // checked earlier.
  ASSERT_TRUE(h.RunUntil([&] { return reader->pages.size() == book.pages; }, 5));
  h.Step(2);
  auto* bar = engine::GameObject::Find("Canvas/StoryProgress")->GetComponent<engine::ui::Slider>();
  engine::testing::InputDriver input(h);
  std::vector<float> progress;
  // A recorded route also ends the loop, because leaving the book unloads the scene that owns the
  // reader and the bar.
  for (std::size_t page = 0; page < book.pages && routes.empty(); ++page) {
    ASSERT_EQ(reader->currentPage(), int(page));
    ASSERT_TRUE(reader->pages[page].illustration) << "book " << book.id << " page " << page;
    ASSERT_TRUE(reader->pages[page].pageAudioFull) << "book " << book.id << " page " << page;
    progress.push_back(bar->value());
    int n = int(reader->currentWordUnits().size());
    // Marks are tapped as well as characters. The narration holds the page in place meanwhile, so
    // the count taken beforehand stays right.
    for (int i = 0; i < n; ++i) ASSERT_TRUE(input.ClickButton("Canvas/Words/Word_" + std::to_string(i)));
    h.RunFor(0.5);  // the pops have ended; the narration plays
    const char* out = std::getenv("PICBOOK_SCREENSHOT");
    if (out && book.id == 2 && page + 1 == book.pages) {
      frontEnd.Present();
      ASSERT_TRUE(frontEnd.SaveScreenshot(out));
    }
    // With the 0.5 s already spent, the wait reaches 0.45 s beyond the turn, and the next round
    // finds the new page up.
    h.RunFor(reader->pages[page].pageAudioFull->length);  // then the turn, 0.05 s after
  }
  // The floats are compared exactly, which is why the thirds are written as 1.0f / 3 and not as
  // rounded decimals.
  EXPECT_EQ(progress, book.progress);
  EXPECT_EQ(routes, std::vector<std::string>{"_Mapa 1 Banana"});
}

INSTANTIATE_TEST_SUITE_P(ShippedBooks, PicStoryPicture,
                         ::testing::Values(ShippedBook{1, 3, {1.0f / 3, 2.0f / 3, 1}},
                                           ShippedBook{2, 4, {0.25f, 0.5f, 0.75f, 1}},
                                           ShippedBook{3, 3, {1.0f / 3, 2.0f / 3, 1}}),
                         [](const auto& info) { return "Book" + std::to_string(info.param.id); });

}  // namespace
}  // namespace PicBook
