/*
 * Checks that the log's ring gives messages back oldest first with level and text unchanged,
 * braces and non-ASCII characters included, and that it stays bounded.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using engine::Log;
using engine::LogLevel;

TEST(Log, RingKeepsLevelAndTextExactly) {
  Log::Clear();
  Log::Info("[RouterManager] 进入 MainScene {braces}");
  Log::Warning("careful");
  Log::Error("broken");
  auto entries = Log::Recent();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].text, "[RouterManager] 进入 MainScene {braces}");
  EXPECT_EQ(entries[0].level, LogLevel::Info);
  EXPECT_EQ(entries[1].level, LogLevel::Warning);
  EXPECT_TRUE(Log::Contains("broken", LogLevel::Error));
  EXPECT_FALSE(Log::Contains("broken", LogLevel::Info));
}

TEST(Log, RingDropsOldestPastCapacity) {
  Log::Clear();
  Log::SetStderrEnabled(false);
  for (std::size_t i = 0; i < Log::Capacity + 10; ++i) Log::Info(std::to_string(i));
  auto entries = Log::Recent();
  ASSERT_EQ(entries.size(), Log::Capacity);
  // Capacity + 10 messages numbered from 0 push out "0" to "9", so "10" is now the oldest.
  EXPECT_EQ(entries.front().text, "10");
}
