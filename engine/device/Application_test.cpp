/*
 * Checks Application's link opening with small shell scripts in place of the desktop's opener, and
 * its quit, frame rate and audio hooks with plain lambdas. The scripts are written to a temporary
 * folder and named in the "urlOpener" setting, so no browser starts. An opener runs as its own
 * process, so the tests poll for its traces up to a time limit. Application and Settings keep
 * static state, which the fixture resets so that nothing carries over to the next test.
 */
#include "engine/device/Application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/device/Settings.h"
#include "engine/testing/TempFolder.h"

using engine::Application;
namespace fs = std::filesystem;

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::Reset(); }
  void TearDown() override {
    Application::Reset();
    engine::Settings::Reset();
  }

  // A stand-in for xdg-open that appends its arguments, one per line.
  fs::path InstallOpener() {
    fs::path log = dir_ / "opened.log";
    // Each argument becomes one line in the log, so a URL that had been split into several
    // arguments would show up as several lines.
    fs::path script =
        dir_.Write("opener.sh", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" +
                                    log.string() + "'\n");
    // The script is started directly through its #! line, which needs the execute permission.
    chmod(script.c_str(), 0755);
    engine::Settings::Set("urlOpener", script.string());
    return log;
  }

  // Rereads the whole file up to 1000 times, 10 ms apart, so it gives up after about 10 s. It then
  // returns an empty string, and the caller's comparison fails instead of hanging. Counting line
  // ends keeps a half-written line from being taken as complete.
  static std::string WaitForLines(const fs::path& file, std::size_t lines) {
    // The opener runs as its own process; give it a generous while.
    for (int i = 0; i < 1000; ++i) {
      std::ifstream in(file);
      std::stringstream text;
      text << in.rdbuf();
      std::string s = text.str();
      if (static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n')) >= lines) return s;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }

  engine::testing::TempFolder dir_;
};

TEST_F(ApplicationTest, UrlsAreRecordedAndHandedOverOnlyWithAWindow) {
  fs::path log = InstallOpener();
  Application::OpenURL("https://example.com/headless");
  EXPECT_EQ(Application::openedUrls(), std::vector<std::string>{"https://example.com/headless"});

  Application::SetWindowFrontEnd(true);
  // Handed over as one argument, untouched by any shell.
  const std::string tricky =
      "https://example.com/a b?q=\"x\";touch '" + (dir_ / "pwned").string() + "'&r=$(id)`id`";
  // Sent before the link that is allowed, so that had it been handed over too, the log could hold
  // a second line.
  Application::OpenURL("file:///etc/passwd");
  Application::OpenURL(tricky);
  EXPECT_EQ(WaitForLines(log, 1), tricky + "\n");
  // A shell would have run the touch inside the URL and left this file behind.
  EXPECT_FALSE(fs::exists(dir_ / "pwned"));
  // The headless link, the refused file link and the one handed over.
  EXPECT_EQ(Application::openedUrls().size(), 3u);
  EXPECT_TRUE(engine::Log::Contains("Not handing to the desktop: file:///etc/passwd",
                                    engine::LogLevel::Warning));
}

// A link the desktop cannot open is one logged error, whether its opener
// cannot start or starts and fails (xdg-open without a browser, a host
// that does not resolve).
TEST_F(ApplicationTest, ALinkTheDesktopCannotOpenIsOneError) {
  fs::path failing = dir_.Write("failing.sh", "#!/bin/sh\nexit 4\n");
  chmod(failing.c_str(), 0755);
  struct Case {
    fs::path opener;
    const char* error;
  };
  // The first opener does not exist, so the error is logged inside OpenURL. The second starts and
  // exits with 4, which is known only once the waiting thread has seen it end.
  for (const Case& c : {Case{dir_ / "no-such-opener", "Cannot start"},
                        Case{failing, "The desktop could not open https://example.com/x"}}) {
    SCOPED_TRACE(c.opener);
    // Drops the error of the previous case, so each case counts its own.
    engine::Log::Clear();
    engine::Settings::Set("urlOpener", c.opener.string());
    Application::SetWindowFrontEnd(true);
    Application::OpenURL("https://example.com/x");
    auto errors = [] {
      std::size_t n = 0;
      for (const auto& e : engine::Log::Recent()) n += e.level == engine::LogLevel::Error;
      return n;
    };
    // Waits up to about 5 s for the failing opener; the opener that cannot start has its error
    // already and skips the loop.
    for (int i = 0; i < 500 && errors() == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      Application::ReportFailedOpens();
    }
    // One more report must add nothing, since the lines are taken out of the list when they are
    // logged.
    Application::ReportFailedOpens();
    EXPECT_EQ(errors(), 1u);
    EXPECT_TRUE(engine::Log::Contains(c.error, engine::LogLevel::Error));
  }
  // Works because the failing script is the last case: the log is cleared only at the start of a
  // case.
  EXPECT_TRUE(engine::Log::Contains("failing.sh exited with 4", engine::LogLevel::Error));
}

TEST_F(ApplicationTest, QuitFrameRateAndAudioPauseReachTheirHooks) {
  int quits = 0;
  std::vector<bool> pauses;
  // Both handlers refer to locals of this test and must not be called once it has returned; the
  // Reset in TearDown drops them.
  Application::SetQuitHandler([&] { ++quits; });
  Application::SetAudioPauseHandler([&](bool paused) { pauses.push_back(paused); });

  EXPECT_FALSE(Application::isQuitting());
  Application::Quit();
  EXPECT_TRUE(Application::isQuitting());
  EXPECT_EQ(quits, 1);

  EXPECT_EQ(Application::targetFrameRate(), -1);
  Application::SetTargetFrameRate(60);
  EXPECT_EQ(Application::targetFrameRate(), 60);

  Application::SetAudioPaused(true);
  Application::SetAudioPaused(true);  // no change, no call
  Application::SetAudioPaused(false);
  // Three calls but two entries, as the repeated true changes nothing.
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  EXPECT_FALSE(Application::isAudioPaused());
}
