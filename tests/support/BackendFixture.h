#pragma once
// A test with the game's gateway client talking to the loopback back end: a
// fresh data folder, a device with a known platform identifier, a harness,
// and a way to restart the app on the same store.
//
//   class MyTest : public game::testing::BackendFixture {};
//   TEST_F(MyTest, LogsIn) { ASSERT_TRUE(RunToEnd(pm().EnsureToken())); Restart(); }
//   ExpectNoSecretsLogged();  // at the end of a test
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/net/ManagerUtils.h"
#include "game/net/ProtobuffManager.h"
#include "tests/support/LoopbackGateway.h"
#include "tests/support/RunUntilNetwork.h"

namespace game::testing {

// What one gateway or quiz operation handed to its callbacks.
template <class Reply>
struct Outcome {
  std::optional<Reply> reply;
  std::optional<std::string> error;
  std::function<void(const Reply&)> onSuccess() {
    return [this](const Reply& r) { reply = r; };
  }
  std::function<void(const std::string&)> onError() {
    return [this](const std::string& e) { error = e; };
  }
};

class BackendFixture : public ::testing::Test {
 protected:
  static constexpr const char* kRawDeviceId = "RAW-ANDROID-ID-77f1c2";

  BackendFixture() {
    gateway.EnableBackend();
    engine::Settings::Set("caBundle", gateway.CaBundlePath());
    engine::Settings::Set("apiRoot", gateway.Url(""));
    engine::Settings::Set("dataDir", data.path().string());
    engine::Settings::Set("deviceId", kRawDeviceId);
    Start();
  }
  ~BackendFixture() override {
    h.reset();  // clients go before the server they keep connections to
    engine::PlayerPrefs::Close();
    engine::Settings::Reset();
  }

  // The app ends and starts again on the same store and back end.
  void Restart() {
    h.reset();
    engine::PlayerPrefs::Close();
    Start();
  }

  net::ProtobuffManager& pm() { return net::ProtobuffManager::Instance(); }

  // Runs `routine` on the client until it ends, stepping frames and the network.
  bool RunToEnd(engine::Routine routine) {
    auto done = std::make_shared<bool>(false);
    pm().StartRoutine(Then(std::move(routine), done));
    return engine::testing::RunUntilNetwork(*h, [done] { return *done; });
  }

  // Registers and logs in as the start-up does.
  void LogIn() {
    std::string deviceId = net::ManagerUtils::GenerateUniqueDeviceId();
    ASSERT_TRUE(RunToEnd(pm().RegisterDevice(deviceId)));
    ASSERT_TRUE(RunToEnd(pm().LoginDevice(pm().currentUserId, pm().currentUuid, deviceId)));
    ASSERT_FALSE(pm().currentToken.empty());
  }

  static bool LogMentions(std::string_view fragment) { return engine::Log::Contains(fragment); }

  // No token the client sent is in the log, and the platform's identifier
  // is neither in the log nor in any request.
  void ExpectNoSecretsLogged() const {
    EXPECT_FALSE(LogMentions(kRawDeviceId));
    for (const auto& request : gateway.Requests()) {
      EXPECT_EQ(request.body.find(kRawDeviceId), std::string::npos);
      if (auto token = request.Header("jwt-token")) {
        EXPECT_FALSE(LogMentions(*token)) << "the log shows a token";
      }
    }
  }

  LoopbackGateway gateway;
  engine::testing::TempFolder data;
  std::unique_ptr<engine::testing::Harness> h;

 private:
  void Start() {
    h = std::make_unique<engine::testing::Harness>();
    h->Launch();
  }
  static engine::Routine Then(engine::Routine routine, std::shared_ptr<bool> done) {
    co_await std::move(routine);
    *done = true;
  }
};

}  // namespace game::testing
