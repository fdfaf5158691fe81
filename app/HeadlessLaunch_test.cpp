// The game executable itself, headless, launched against the loopback
// servers by a settings file, as `game --headless --seconds S --settings F`:
// a run after consent was given goes through the whole launch and logs it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/TempFolder.h"
#include "tests/support/LaunchServers.h"

extern char** environ;

namespace {

using ::testing::HasSubstr;

// Runs the game with `args`, its output into `logFile`; the exit status, -1 when it could not
// start.
int RunGame(const std::vector<std::string>& args, const std::string& logFile) {
  std::vector<char*> argv;
  std::string program = GAME_APP_PATH;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The consent given in an earlier run on the data folder `dataDir`.
void ConsentGiven(const std::string& dataDir) {
  engine::Settings::Set("dataDir", dataDir);
  engine::PlayerPrefs::SetInt("PrivacyPolicyAgreed", 1);
  engine::PlayerPrefs::Save();
  engine::PlayerPrefs::Close();
  engine::Settings::Reset();
}

TEST(HeadlessLaunch, TheGameLogsItsWholeLaunchAndEntersTheHubOnce) {
  engine::testing::TempFolder folder;
  game::testing::LaunchServers servers(folder.path());
  const std::string dataDir = (folder / "data").string();
  ConsentGiven(dataDir);

  nlohmann::json settings = servers.SettingsOverlay();
  settings["deviceId"] = "RAW-ID-headless";
  const std::string settingsFile = (folder / "settings.json").string();
  std::ofstream(settingsFile) << settings.dump(2);

  const std::string logFile = (folder / "game.log").string();
  ASSERT_EQ(
      RunGame({"--headless", "--seconds", "3", "--settings", settingsFile, "--data-dir", dataDir},
              logFile),
      0);
  const std::string log = ReadFile(logFile);
  for (const char* line :
       {"[PrepareManagersBootstrap] 隐私政策检查通过，继续后续流程",
        "[AnalyticsTrigger] app_start 事件触发，uid=0", "[UpdateManager] 更新流程成功完成",
        "[PrepareManagersBootstrap] 设备注册成功 -> userId=",
        "[PrepareManagersBootstrap] 设备登录成功 -> userId=",
        "[AnalyticsTrigger] login_success 事件触发，uid=",
        "[PrepareManagersBootstrap] 正在进入主场景: index=1",
        "[PrepareManagersBootstrap] [ProgressDebug] 完成 -> GetKey=OK, Fetch=OK",
        "[Game] quit after 180 frames"})
    EXPECT_THAT(log, HasSubstr(line));
  EXPECT_EQ(servers.Gateway(api::up_msg::kRegisterDevice).size(), 1u);
  EXPECT_EQ(servers.Gateway(api::up_msg::kLoginDevice).size(), 1u);
  EXPECT_EQ(servers.Events("app_start").size(), 1u);
  EXPECT_EQ(servers.Events("login_success").size(), 1u);
  EXPECT_EQ(servers.Events("enter_main_scene").size(), 1u);
  EXPECT_THAT(log, ::testing::Not(HasSubstr("RAW-ID-headless")));
}

// `--scene NAME` opens a scene no map reaches, once the launch is through;
// a name the game does not have is refused with the list of those it has.
TEST(HeadlessLaunch, SceneOpensTheNamedSceneAfterTheLaunch) {
  engine::testing::TempFolder folder;
  game::testing::LaunchServers servers(folder.path());
  const std::string dataDir = (folder / "data").string();
  ConsentGiven(dataDir);
  const std::string settingsFile = (folder / "settings.json").string();
  std::ofstream(settingsFile) << servers.SettingsOverlay().dump(2);
  const std::string logFile = (folder / "game.log").string();
  const std::vector<std::string> common{"--headless", "--settings", settingsFile, "--data-dir",
                                        dataDir};

  auto with = [&](std::vector<std::string> more) {
    more.insert(more.begin(), common.begin(), common.end());
    return more;
  };
  ASSERT_EQ(RunGame(with({"--seconds", "4", "--scene", "_Level 1 Banana"}), logFile), 0);
  std::string log = ReadFile(logFile);
  EXPECT_THAT(log, HasSubstr("[PrepareManagersBootstrap] 正在进入主场景: index=1"));
  EXPECT_THAT(log, HasSubstr("[Game] --scene: opening _Level 1 Banana"));
  EXPECT_THAT(log, ::testing::Not(HasSubstr("couldn't be loaded")));

  EXPECT_EQ(RunGame(with({"--frames", "1", "--scene", "Nowhere"}), logFile), 2);
  log = ReadFile(logFile);
  EXPECT_THAT(log, HasSubstr("no scene 'Nowhere'"));
  EXPECT_THAT(log, HasSubstr("  _Level 1 Banana\n"));
}

}  // namespace
