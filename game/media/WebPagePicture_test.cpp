// The web-page screen in a real window with WebKitGTK: a page of a loopback
// https server, trusted through the "caBundle" setting, loads and shows over
// the game's screen. Needs a display (CTest runs it under Xvfb: the test
// WebPageInAWindow); skipped without one. With MEDIA_SCREENSHOT_DIR set the
// game's frame with the page laid over it is saved as web-page.png.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Query.h"
#include "engine/core/Screen.h"
#include "engine/device/Settings.h"
#include "engine/frontend/PlatformMedia.h"
#include "engine/frontend/PngWriter.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "engine/web/HeadlessWebView.h"
#include "engine/web/WebView.h"
#include "engine/web/WebViewBackend.h"
#include "game/media/MediaScenes.h"
#include "game/media/WebViewController.h"
#include "tests/support/LoopbackServer.h"

namespace game::media {
namespace {

constexpr const char* kPage =
    R"(<!doctype html><html><head><meta charset="utf-8"><title>Monkey facts</title>
<style>body{margin:0;background:#fff4c2;font-family:sans-serif;color:#5a3b12}
h1{background:#ffb43c;margin:0;padding:24px;font-size:44px}
p{font-size:30px;margin:24px}.sun{width:140px;height:140px;border-radius:50%;background:#ff8c1a;margin:24px}</style>
</head><body><h1>Monkeys love bananas</h1><div class="sun"></div>
<p>A monkey can eat up to fifty bananas a week.</p><p><a href="https://elsewhere.example.com/">Another site</a></p>
</body></html>)";

template <class Done>
bool RunUntil(engine::testing::Harness& h, engine::SdlFrontEnd& fe, Done done, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    h.Step();
    engine::WebViewBackend::PumpPlatform();
    fe.Present();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  return false;
}

TEST(WebPagePicture, ALoopbackHttpsPageShowsOverTheGame) {
  engine::PlatformMedia::Use();
#ifndef GAME_HAVE_WEBKIT
  GTEST_SKIP() << "built without WebKitGTK";
#else
  if (!std::getenv("DISPLAY"))
    GTEST_SKIP() << "no display (CTest's WebPageInAWindow runs this under Xvfb)";
  engine::testing::TempFolder data;
  engine::testing::LoopbackServer server;
  server.Script("/h5/monkeys",
                {.status = 200, .body = kPage, .contentType = "text/html; charset=utf-8"});
  engine::Settings::Set("dataDir", data.path().string());
  engine::Settings::Set("allowedWebHosts", "127.0.0.1");
  engine::Settings::Set("caBundle", server.CaBundlePath());
  engine::testing::Harness h;
  engine::SdlFrontEnd frontEnd(
      {.window = true, .vsync = false, .softwareRenderer = true, .audio = false});
  h.RegisterScene("Start", 0, [](engine::Scene&) {});
  Register();
  h.Launch();
  engine::Screen::SetResolution(1280, 720);
  ASSERT_TRUE(frontEnd.Open());
  engine::PlayerPrefs::SetString("WebViewUrl", server.Url("/h5/monkeys?child=7"));
  h.LoadScene("WebView");
  h.Step();
  auto* screen = engine::Query::FirstComponent<WebViewController>();
  ASSERT_NE(screen, nullptr);
  engine::WebViewBackend* webkit = screen->WebView()->backend();
  ASSERT_EQ(dynamic_cast<engine::HeadlessWebView*>(webkit), nullptr)
      << "GTK did not start on this display";
  ASSERT_TRUE(RunUntil(
      h, frontEnd, [&] { return h.LogContains("(状态码: 200)"); }, 30))
      << "the page did not load";
  EXPECT_TRUE(h.LogContains("页面加载完成 - https://127.0.0.1:" + std::to_string(server.port()) +
                            "/h5/monkeys"));
  EXPECT_FALSE(h.LogContains("child=7"));
  EXPECT_TRUE(h.LogContains("[WebKitBackend] certificate of 127.0.0.1 trusted through caBundle"));

  // The page's own cream background, low in the view, once it has painted
  // (a loaded machine may take a while).
  std::optional<engine::TextureData> page;
  auto cream = [&] {
    if (!page) return false;
    const std::size_t at = (static_cast<std::size_t>(page->height - 10) * page->width + 10) * 4;
    return page->rgba.size() > at + 2 && page->rgba[at] == 0xff && page->rgba[at + 1] == 0xf4 &&
           page->rgba[at + 2] == 0xc2;
  };
  for (int attempt = 0; attempt < 10 && !cream(); ++attempt) {
    RunUntil(
        h, frontEnd, [] { return false; }, 1);  // let it paint
    bool answered = false;
    ASSERT_TRUE(engine::PlatformMedia::Snapshot(*webkit, [&](std::optional<engine::TextureData> p) {
      page = std::move(p);
      answered = true;
    }));
    ASSERT_TRUE(RunUntil(
        h, frontEnd, [&] { return answered; }, 10));
    ASSERT_TRUE(page.has_value());
  }
  EXPECT_TRUE(cream()) << "the page's background did not show";

  // A link to another host goes nowhere.
  screen->EvaluateJavaScript("document.querySelector('a').click(); 'clicked'");
  EXPECT_TRUE(RunUntil(
      h, frontEnd,
      [&] {
        return h.LogContains(
            "refused web address (host not allowed): https://elsewhere.example.com/");
      },
      20));
  EXPECT_EQ(screen->GetCurrentUrl().rfind(server.Url("/h5/monkeys"), 0), 0u);

  // Cookies are the browser engine's own: what the game sets a page sends,
  // and what a page sets the game reads.
  auto evaluate = [&](const std::string& code) {
    std::optional<std::string> result;
    screen->EvaluateJavaScript(code, [&](std::string r) { result = std::move(r); });
    RunUntil(
        h, frontEnd, [&] { return result.has_value(); }, 10);
    return result.value_or("(no answer)");
  };
  engine::WebView::SetCookie(server.Url("/h5/"), "kid=7; Path=/");
  EXPECT_NE(evaluate("document.cookie").find("kid=7"), std::string::npos);
  evaluate("document.cookie = 'fruit=banana; path=/'; 'set'");
  EXPECT_EQ(engine::WebView::GetCookie(server.Url("/h5/monkeys"), "fruit"), "banana");
  engine::WebView::ClearCookies();
  EXPECT_EQ(engine::WebView::GetCookie(server.Url("/h5/monkeys"), "fruit"), "");

  // A server whose authority is not in the bundle stays refused.
  engine::testing::LoopbackServer stranger;
  stranger.Script("/h5/other", {.status = 200, .body = kPage, .contentType = "text/html"});
  int pageError = 0;
  std::string pageErrors;
  screen->OnPageError.Add([&](int code, const std::string& m) {
    pageError = code;
    pageErrors += std::to_string(code) + " " + m + "; ";
  });
  const std::string refused = "[WebKitBackend] certificate refused for https://127.0.0.1:" +
                              std::to_string(stranger.port()) + "/h5/other";
  // On a loaded machine WebKit may cancel the connection before the
  // handshake ends (no error shown, nothing loaded): then it is asked again.
  bool seen = false;
  for (int attempt = 0; attempt < 3 && !seen; ++attempt) {
    screen->LoadUrl(stranger.Url("/h5/other"));
    seen = RunUntil(
        h, frontEnd, [&] { return pageError != 0 && h.LogContains(refused); }, 15);
  }
  EXPECT_TRUE(seen) << "page errors: " << pageErrors;
  EXPECT_EQ(stranger.RequestCount(), 0u);

  // The game's own offline note stands over the refused page, outside the
  // history: its address stays the refused one and Reload asks again.
  std::optional<engine::TextureData> note;
  auto blue = [&] {
    if (!note || note->width == 0) return false;
    const std::size_t at =
        (static_cast<std::size_t>(note->height - 10) * note->width + 10) * 4;
    return note->rgba.size() > at + 2 && note->rgba[at] == 0x4f && note->rgba[at + 1] == 0xc1 &&
           note->rgba[at + 2] == 0xf7;
  };
  for (int attempt = 0; attempt < 10 && !blue(); ++attempt) {
    RunUntil(
        h, frontEnd, [] { return false; }, 1);
    bool answered = false;
    ASSERT_TRUE(engine::PlatformMedia::Snapshot(*webkit, [&](std::optional<engine::TextureData> p) {
      note = std::move(p);
      answered = true;
    }));
    ASSERT_TRUE(RunUntil(
        h, frontEnd, [&] { return answered; }, 10));
  }
  EXPECT_TRUE(blue()) << "the offline note did not show";
  EXPECT_EQ(screen->GetCurrentUrl(), stranger.Url("/h5/other"));
  pageError = 0;
  screen->Reload();
  EXPECT_TRUE(RunUntil(
      h, frontEnd, [&] { return pageError != 0; }, 15))
      << "Reload did not try the refused address again";

  if (const char* dir = std::getenv("MEDIA_SCREENSHOT_DIR")) {
    // The page lies over the game's frame where the view stands.
    engine::TextureData shot = frontEnd.ReadPixels();
    const engine::Rect f = screen->WebView()->frame();
    for (int y = 0; y < int(f.height); ++y)
      for (int x = 0; x < int(f.width); ++x) {
        int sx = std::min(page->width - 1, int(x * page->width / f.width));
        int sy = std::min(page->height - 1, int(y * page->height / f.height));
        int dx = int(f.x) + x, dy = int(f.y) + y;
        if (dx < 0 || dy < 0 || dx >= shot.width || dy >= shot.height) continue;
        std::copy_n(&page->rgba[(std::size_t(sy) * page->width + sx) * 4], 4,
                    &shot.rgba[(std::size_t(dy) * shot.width + dx) * 4]);
      }
    ASSERT_TRUE(engine::PngWriter::Write(std::string(dir) + "/web-page.png", shot.width,
                                         shot.height, shot.rgba));
  }
  engine::PlayerPrefs::Close();
  engine::Settings::Reset();
#endif
}

}  // namespace
}  // namespace game::media
