#include "engine/frontend/MediaModule.h"

#include <gtest/gtest.h>

#include "engine/frontend/MediaBackends.h"
#include "engine/frontend/PlatformMedia.h"
#include "engine/testing/Harness.h"
#include "engine/video/HeadlessVideo.h"
#include "engine/web/HeadlessWebView.h"

using namespace engine;

namespace {

int ErrorsMentioning(const std::string& fragment) {
  int n = 0;
  for (const LogEntry& e : Log::Recent())
    if (e.level == LogLevel::Error && e.text.find(fragment) != std::string::npos) ++n;
  return n;
}

TEST(MediaModule, AMissingModuleIsLoggedOnceWithWhereItWasLookedFor) {
  engine::testing::Harness h;
  EXPECT_EQ(MediaModule::Open<int>("libgame_nothing.so", "game_nothing_module"), nullptr);
  EXPECT_EQ(MediaModule::Open<int>("libgame_nothing.so", "game_nothing_module"), nullptr);
  EXPECT_EQ(ErrorsMentioning("[MediaModule] libgame_nothing.so cannot be loaded (looked in "), 1);
  ASSERT_FALSE(MediaModule::Folders().empty());
  EXPECT_TRUE(h.LogContains(MediaModule::Folders().front().string()));
}

// This test program exports no engine symbols, so the video module, when the
// build made it, cannot be linked into it: like a missing one, the player
// keeps its model and the error names the module. Web views need a window.
TEST(MediaModule, AModuleThatCannotLoadLeavesTheHeadlessModels) {
  engine::testing::Harness h;
  PlatformMedia::Use();
  MediaBackends::Install(nullptr, false);
  auto video = VideoBackend::Create();
  EXPECT_NE(dynamic_cast<HeadlessVideo*>(video.get()), nullptr);
  EXPECT_EQ(ErrorsMentioning("[MediaModule] libgame_mpv.so cannot be loaded"), 1);
  auto page = WebViewBackend::Create({});
  EXPECT_NE(dynamic_cast<HeadlessWebView*>(page.get()), nullptr);
  EXPECT_FALSE(h.LogContains("libgame_webkit.so"));
  MediaBackends::Uninstall();
  MediaBackends::Use({});
}

}  // namespace
