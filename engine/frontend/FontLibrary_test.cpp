/*
 * Checks font choice, fallback and closing in FontLibrary against the font files installed on the
 * machine. Each test starts SDL_ttf through a Ttf guard and skips when that fails. The guard is
 * declared before the library, so the library is destroyed first and its faces close before
 * TTF_Quit. Names passed to Map stay mapped for later tests in the same process.
 */
#include "engine/frontend/FontLibrary.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Strings.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"

using namespace engine;

namespace {

struct Ttf {
  bool ok = TTF_Init() == 0;
  ~Ttf() {
    if (ok) TTF_Quit();
  }
};

}  // namespace

TEST(FontLibrary, DrawsChineseWithTheFallbackFaceAndLatinWithTheGameFont) {
  Ttf ttf;
  if (!ttf.ok) GTEST_SKIP() << "SDL_ttf cannot start: " << TTF_GetError();
  FontLibrary fonts;
  TTF_Font* latin = fonts.Face("Arial", 20);
  TTF_Font* chinese = fonts.Fallback(20);
  ASSERT_NE(latin, nullptr);
  ASSERT_NE(chinese, nullptr);
  // The font comparisons below would prove nothing if both names gave the same face.
  ASSERT_NE(latin, chinese);

  auto segments = fonts.Split("开始 Start 好", "Arial", 20);
  ASSERT_EQ(segments.size(), 3u);
  EXPECT_EQ(segments[0].text, "开始 ");  // the space stays with the run it is in
  EXPECT_EQ(segments[0].font, chinese);
  EXPECT_EQ(segments[1].text, "Start ");
  EXPECT_EQ(segments[1].font, latin);
  EXPECT_EQ(segments[2].text, "好");
  EXPECT_EQ(segments[2].font, chinese);
  EXPECT_EQ(fonts.Face("Arial", 20), latin);  // opened once per size
}

TEST(FontLibrary, MappedNamesUseTheirFileAndAMissingOneFallsBackLoggedOnce) {
  Ttf ttf;
  if (!ttf.ok) GTEST_SKIP() << "SDL_ttf cannot start: " << TTF_GetError();
  engine::testing::Harness h;
  FontLibrary::Map("Mono", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
  FontLibrary::Map("Gone", "/nowhere/font.ttf");
  FontLibrary fonts;
  TTF_Font* mono = fonts.Face("Mono", 16);
  ASSERT_NE(mono, nullptr);
  EXPECT_NE(mono, fonts.Face("Baloo", 16));
  // A font resource is drawn by the file of the family it names.
  engine::testing::TempFolder content;
  content.Write("fonts/code.font.json", R"({"name":"Mono","size":16})");
  Resources::SetContentDir(content.path());
  // "fonts/code" is not mapped itself; its resource names the family Mono, which is. The same file
  // at the same size comes from the cache, so the pointers match.
  EXPECT_EQ(fonts.Face("fonts/code", 16), mono);
  // The content folder is static state that outlives this test, so it is put back before the
  // temporary folder goes.
  Resources::SetContentDir({});
  EXPECT_EQ(fonts.Face("Gone", 16), fonts.Face("Arial", 16));
  // A second size would log a second error if failures were kept per size; the count below must
  // stay at 1.
  EXPECT_EQ(fonts.Face("Gone", 24), fonts.Face("Arial", 24));
  int errors = 0;
  for (const LogEntry& e : h.LogEntries())
    if (e.level == LogLevel::Error && e.text.find("/nowhere/font.ttf") != std::string::npos)
      ++errors;
  EXPECT_EQ(errors, 1);
}

TEST(FontLibrary, EmojiOfLogLinesAreDrawnByAFaceThatHasThemAndSelectorsAreLeftOut) {
  Ttf ttf;
  if (!ttf.ok) GTEST_SKIP() << "SDL_ttf cannot start: " << TTF_GetError();
  FontLibrary fonts;
  ASSERT_NE(fonts.Symbols(14), nullptr) << "fonts-symbola is not installed";
  for (const char* line : {"✅ 已检测到Token，长度: 212", "⚠️ 请先执行登录测试",
                           "❌ 失败 🔧 💾 😀 🐒 🗑", "🔘 Button ✕"}) {
    std::string drawn;
    for (const auto& seg : fonts.Split(line, "Arial", 14)) {
      for (std::size_t i = 0; i < seg.text.size();) {
        const char32_t cp = Strings::NextCodePoint(seg.text, i);
        EXPECT_TRUE(cp == ' ' || TTF_GlyphIsProvided32(seg.font, cp))
            << line << ": U+" << std::hex << static_cast<unsigned>(cp) << " would be a box";
      }
      drawn += seg.text;
    }
    // The joined runs must give back the whole line in order, less the selector U+FE0F, which
    // takes three bytes in UTF-8. Only the first one is cut, so a test line may hold one at most.
    std::string expected = line;
    if (auto at = expected.find("\xEF\xB8\x8F"); at != std::string::npos) expected.erase(at, 3);
    EXPECT_EQ(drawn, expected);
  }
}

// Faces of sizes no longer asked for close; the sizes in use stay open, and
// a closed size opens again as before when asked for.
TEST(FontLibrary, FacesNotAskedForCloseAndOpenAgainTheSame) {
  Ttf ttf;
  if (!ttf.ok) GTEST_SKIP() << "SDL_ttf cannot start: " << TTF_GetError();
  FontLibrary fonts;
  TTF_Font* kept = fonts.Face("Arial", 20);
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(fonts.Fallback(31), nullptr);
  const int height = TTF_FontHeight(fonts.Fallback(31));
  EXPECT_EQ(fonts.faces(), 2u);
  // The fallback at 31 pixels was last asked for in frame 0. The last pass has frame 601, one more
  // than kKeepFrames, and that EndFrame closes it, while the face asked for in each pass stays.
  for (long frame = 0; frame <= FontLibrary::kKeepFrames + 1; ++frame) {
    EXPECT_EQ(fonts.Face("Arial", 20), kept);
    fonts.EndFrame();
  }
  EXPECT_EQ(fonts.faces(), 1u);
  EXPECT_EQ(fonts.Face("Arial", 20), kept);
  TTF_Font* again = fonts.Fallback(31);
  ASSERT_NE(again, nullptr);
  // The height is compared, not the pointer, because the reopened face is a new object.
  EXPECT_EQ(TTF_FontHeight(again), height);
  EXPECT_TRUE(TTF_GlyphIsProvided32(again, U'好'));
  EXPECT_EQ(fonts.faces(), 2u);
}
