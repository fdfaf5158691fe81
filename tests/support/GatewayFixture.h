#pragma once
// A test with the game's gateway client and a scripted loopback gateway: a
// fresh data folder, a fixed wall clock (12:34:56), and sends whose outcome
// lands in an Exchanged record.
//
//   class MyTest : public game::testing::GatewayFixture {};
//   TEST_F(MyTest, Sends) { auto out = Send(Up([](auto& m) { m.mutable_logout(); }));
//   ASSERT_TRUE(Finish(out)); }
#include <gtest/gtest.h>

#include <chrono>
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
#include "engine/util/WallClock.h"
#include "game/net/ProtobuffManager.h"
#include "tests/support/LoopbackGateway.h"
#include "tests/support/RunUntilNetwork.h"

namespace game::testing {

// What one send handed to its callbacks.
struct Exchanged {
  int successes = 0;
  int errors = 0;
  std::optional<api::down_msg> down;
  std::string error;
  bool done() const { return successes + errors > 0; }
};

class GatewayFixture : public ::testing::Test {
 protected:
  static constexpr const char* kToken = "tok-SECRET-4f9a";

  static std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }
  static bool LogMentions(std::string_view fragment) { return engine::Log::Contains(fragment); }

  GatewayFixture() {
    engine::Settings::Set("caBundle", gateway.CaBundlePath());
    engine::Settings::Set("apiRoot", gateway.Url(""));
    engine::Settings::Set("appVersion", "2.3.4");
    engine::Settings::Set("dataDir", data.path().string());  // the client reads the stored identity
    engine::WallClock::SetUtcOffset(std::chrono::seconds(0));
    engine::WallClock::SetSource([] { return engine::WallClock::FromUnixSeconds(45296); });
    h = std::make_unique<engine::testing::Harness>();
    h->Launch();
    engine::Log::Clear();
  }
  ~GatewayFixture() override {
    h.reset();  // clients go before the server they keep connections to
    engine::PlayerPrefs::Close();
    engine::WallClock::Reset();
    engine::Settings::Reset();
  }

  // Starts a send on the client and returns where its outcome lands.
  std::shared_ptr<Exchanged> Send(std::optional<api::up_msg> up, std::string token = {},
                                  std::function<void(const api::down_msg&)> onSuccess = {},
                                  std::optional<std::string> url = {}) {
    auto out = std::make_shared<Exchanged>();
    auto& pm = net::ProtobuffManager::Instance();
    pm.StartRoutine(pm.SendUpMsg(
        url.value_or(pm.baseUrl), std::move(up), std::move(token),
        [out, onSuccess](const api::down_msg& down) {
          ++out->successes;
          out->down = down;
          if (onSuccess) onSuccess(down);
        },
        [out](const std::string& error) {
          ++out->errors;
          out->error = error;
        }));
    return out;
  }

  bool Finish(const std::shared_ptr<Exchanged>& out) {
    return engine::testing::RunUntilNetwork(*h, [out] { return out->done(); });
  }

  static api::up_msg Up(std::function<void(api::up_msg&)> build) {
    api::up_msg up;
    build(up);
    return up;
  }

  LoopbackGateway gateway;
  engine::testing::TempFolder data;
  std::unique_ptr<engine::testing::Harness> h;
};

}  // namespace game::testing
