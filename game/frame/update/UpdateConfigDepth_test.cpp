// A deeply nested update configuration is refused before it is read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/Log.h"
#include "game/frame/update/UpdateManager.h"

namespace game::frame {

TEST(UpdateConfigDepth, DeeplyNestedConfigurationIsNotJson) {
  // The first two texts are never closed and would fail any parser. The third is balanced,
  // well-formed JSON, so only its depth can refuse it.
  const std::string cases[] = {
      std::string(75000, '['),
      R"({"android": )" + std::string(75000, '{') + "}",
      R"({"android": {"minAppVersion": )" + std::string(60000, '[') + std::string(60000, ']') +
          "}}",
  };
  for (const std::string& text : cases) {
    // Clearing the log makes each text produce its own error; an earlier one can't satisfy the
    // check.
    engine::Log::Clear();
    nlohmann::json out;
    EXPECT_FALSE(UpdateManager::TryParseJson(text, out));
    EXPECT_TRUE(engine::Log::Contains("update configuration: JSON nested deeper than 64",
                                      engine::LogLevel::Error));
  }
  nlohmann::json out;
  // Two levels of nesting stay well under 64 and are read.
  EXPECT_TRUE(UpdateManager::TryParseJson(R"({"android": {"minAppVersion": "1.0"}})", out));
}

}  // namespace game::frame
