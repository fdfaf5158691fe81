/*
 * Tests the small helpers the engine offers to game code: rounding and smoothing, locale-free
 * number and text handling, seeded random numbers, and events. They need no running engine. The
 * cases sit mostly at the edges, such as exact halves, cut surrogate pairs, empty ranges and
 * listeners that change the list while it is being called.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"

using namespace engine;

// An exact half goes to the even neighbour, so 0.5 gives 0 and 2.5 gives 2, where rounding away
// from zero would give 1 and 3.
TEST(Mathf, RoundsHalvesToEven) {
  struct Case {
    double in;
    int out;
  };
  for (auto c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{-0.5, 0}, Case{-1.5, -2},
                 Case{2.4999, 2}, Case{2.5001, 3}, Case{7, 7}})
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
  float pos = 0, vel = 0;
  float last = 0;
  // Runs 300 steps of 1/60 s, 5 s in all against a smoothing time of 0.3 s. The speed is kept in
  // vel between calls, so it must be the same variable throughout.
  for (int i = 0; i < 300; ++i) {
    pos = Mathf::SmoothDamp(pos, 10, vel, 0.3f, 1.0f / 60);
    EXPECT_LE(pos, 10.0f);
    EXPECT_GE(pos, last);
    last = pos;
  }
  EXPECT_NEAR(pos, 10.0f, 1e-3);
  float capped = 0, v2 = 0;
  capped = Mathf::SmoothDamp(capped, 100, v2, 1.0f, 0.1f, 5.0f);
  EXPECT_LE(capped, 0.5f + 1e-4f);  // max speed 5 over 0.1 s
}

TEST(Strings, NumbersAreLocaleFreeAndRoundTrip) {
  EXPECT_EQ(Strings::FormatNumber(112.5f), "112.5");
  // The shortest text that reads back as the same float, not the longer digits of 0.1f widened to
  // double.
  EXPECT_EQ(Strings::FormatNumber(0.1f), "0.1");
  EXPECT_EQ(Strings::FormatNumber(3.0f), "3");
  EXPECT_EQ(Strings::FormatNumber(-0.25), "-0.25");
  int i = 0;
  EXPECT_TRUE(Strings::TryParseInt(" +42 ", i));
  EXPECT_EQ(i, 42);
  // The whole text must be a number that fits an int; the last case is above 2147483647.
  for (const char* bad : {"", "4 2", "42x", "0x10", "--1", "99999999999"})
    EXPECT_FALSE(Strings::TryParseInt(bad, i)) << bad;
  float f = 0;
  EXPECT_TRUE(Strings::TryParseFloat("112.5", f));
  EXPECT_EQ(f, 112.5f);
  EXPECT_FALSE(Strings::TryParseFloat("112,5", f));
  EXPECT_EQ(Strings::ParseIntOr("nope", -1), -1);
}

TEST(Strings, InvariantCaseTouchesAsciiOnly) {
  EXPECT_EQ(Strings::ToUpperInvariant("mainScene-ß-ä"), "MAINSCENE-ß-ä");
  EXPECT_EQ(Strings::ToLowerInvariant("ABC Ä"), "abc Ä");
  EXPECT_TRUE(Strings::EqualsIgnoreCase("Jwt-Token", "jwt-token"));
  // Letters outside ASCII are compared byte for byte, so the two cases of the same letter differ.
  EXPECT_FALSE(Strings::EqualsIgnoreCase("Ä", "ä"));
  EXPECT_TRUE(Strings::StartsWithIgnoreCase("HTTPS://x", "https://"));
  EXPECT_FALSE(Strings::StartsWithIgnoreCase("http", "https://"));
  EXPECT_TRUE(Strings::ContainsIgnoreCase("_Mapa 1 Banana", "mapa"));
  EXPECT_FALSE(Strings::ContainsIgnoreCase("LevelScene", "Boss"));
  EXPECT_EQ(Strings::TrimEnd("https://a.example//", '/'), "https://a.example");
  EXPECT_EQ(Strings::TrimEnd("///", '/'), "");
}

TEST(Strings, Utf16CountsAndCutsCleanly) {
  EXPECT_EQ(Strings::Utf16Length("abc"), 3);
  EXPECT_EQ(Strings::Utf16Length("你好世界"), 4);
  EXPECT_EQ(Strings::Utf16Length("a😀"), 3);  // outside the BMP: two units
  EXPECT_EQ(Strings::Utf16Substring("你好世界", 1, 2), "好世");
  EXPECT_EQ(Strings::Utf16Substring("你好世界", 3), "界");
  // A start past the end gives an empty string rather than an error.
  EXPECT_EQ(Strings::Utf16Substring("你好", 5, 2), "");
  EXPECT_EQ(Strings::Utf16Substring("a😀b", 0, 2), "a");  // half a pair is left out
  EXPECT_EQ(Strings::Utf16Substring("a😀b", 1, 2), "😀");
  // A byte that is not valid UTF-8 becomes U+FFFD, whose UTF-8 form is EF BF BD.
  EXPECT_EQ(Strings::FromUtf16(Strings::ToUtf16("\xff ok")), "\xEF\xBF\xBD ok");
}

TEST(Random, SeedReplaysAndRangesHoldTheirEnds) {
  Random::InitState(7);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 3));
  Random::InitState(7);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 3), first[i]);
  // The int range leaves out its upper end, while the float range below may reach it.
  for (int v : first) EXPECT_TRUE(v >= 0 && v < 3);
  EXPECT_EQ(Random::Range(5, 5), 5);
  for (int i = 0; i < 1000; ++i) {
    float f = Random::Range(1.0f, 2.0f);
    EXPECT_TRUE(f >= 1.0f && f <= 2.0f);
  }
}

TEST(Event, ListenersMayRemoveThemselvesWhileRaised) {
  Event<int> e;
  std::vector<int> seen;
  Event<int>::Id self = 0;
  // The listener captures self by reference because its id is known only once Add has returned.
  self = e.Add([&](int v) {
    seen.push_back(v);
    e.Remove(self);
  });
  e.Add([&](int v) {
    seen.push_back(v * 10);
    e.Add([&](int w) { seen.push_back(w * 100); });
  });
  e.Invoke(1);
  EXPECT_EQ(seen, (std::vector<int>{1, 10}));  // added during the call: runs next time
  seen.clear();
  // The first listener is gone by now. The second gives 20, and the one it added during the first
  // call gives 200; the one it adds now waits again.
  e.Invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{20, 200}));
}
