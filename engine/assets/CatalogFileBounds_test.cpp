// Catalogue numbers out of their type's range are refused, never narrowed,
// and a deeply nested catalogue is refused before it is read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/CatalogFile.h"
#include "engine/core/Log.h"

using engine::CatalogFile;
using ::testing::HasSubstr;

namespace {

std::optional<CatalogFile> Parse(const std::string& text, std::string* error = nullptr) {
  return CatalogFile::Parse(text, "test.json", {}, error);
}

// The value goes in unquoted, so the caller picks its JSON type: 1 is an integer, 1.0 a float, and
// "1" with its quotes a string.
std::string WithFormat(const std::string& format) {
  return R"({"format": )" + format + R"(, "entries": []})";
}

}  // namespace

TEST(CatalogFileBounds, OnlyTheFormatItselfIsAccepted) {
  EXPECT_TRUE(Parse(WithFormat("1")));
  // 4294967297 is 1 in its low 32 bits; 2^64 + 1 does not fit at all.
  for (const char* format : {"4294967297", "18446744073709551615", "-4294967295",
                             "18446744073709551617", "1.0", "\"1\""}) {
    std::string why;
    EXPECT_FALSE(Parse(WithFormat(format), &why)) << format;
    // The reason shows that the format check refused the text, not the JSON parser.
    EXPECT_THAT(why, HasSubstr("is not 1")) << format;
  }
}

TEST(CatalogFileBounds, ChannelCountsBeyondAnIntDropTheEntry) {
  auto clip = [](const std::string& channels) {
    return R"({"format": 1, "entries": [{"key": "pop", "type": "audioClip", "file": "a/pop.wav",
               "length": 1.5, "channels": )" +
           channels + "}]}";
  };
  auto ok = Parse(clip("2"));
  ASSERT_TRUE(ok);
  ASSERT_EQ(ok->entries.size(), 1u);
  EXPECT_EQ(ok->entries[0].channels, 2);
  // 2147483648 is one more than INT_MAX, and 4294967297 would narrow to 1, a plausible count.
  for (const char* channels : {"4294967297", "2147483648", "18446744073709551615"}) {
    auto file = Parse(clip(channels));
    // Only the entry goes; the catalogue itself still parses.
    ASSERT_TRUE(file) << channels;
    EXPECT_TRUE(file->entries.empty()) << channels;
  }
}

TEST(CatalogFileBounds, DeeplyNestedCatalogueIsRefused) {
  // The inner brackets are never closed, so the text would be refused as broken JSON anyway; the
  // logged message is what shows that the depth limit stopped it.
  std::string deep = R"({"format": 1, "entries": [)" + std::string(75000, '[') + "]}";
  std::string why;
  EXPECT_FALSE(Parse(deep, &why));
  EXPECT_TRUE(engine::Log::Contains("test.json: JSON nested deeper than 64"));
}
