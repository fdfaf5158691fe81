// The bounded JSON parse: depth is counted outside strings, too deep is
// refused (and logged with its source) before the library recurses, and a
// parse error keeps the library's message without throwing.
#include "engine/util/BoundedJson.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Log.h"

using engine::JsonNestingDepth;
using engine::kMaxJsonDepth;
using engine::Log;
using engine::ParseBoundedJson;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

std::string Nested(int depth, std::string_view open = "[", std::string_view close = "]") {
  std::string out;
  for (int i = 0; i < depth; ++i) out += open;
  for (int i = 0; i < depth; ++i) out += close;
  return out;
}

}  // namespace

TEST(BoundedJson, CountsNestingOutsideStringsOnly) {
  const std::pair<std::string, int> cases[] = {
      {"", 0},
      {"42", 0},
      {"[]", 1},
      {R"({"a": [{"b": []}], "c": {}})", 4},
      {R"("[[[[{{{{")", 0},
      {R"(["\"[[[", "\\", [1]])", 2},  // an escaped quote does not end the string
      {"]]]][", 1},                    // stray closers do not go below zero
  };
  for (const auto& [text, depth] : cases) EXPECT_EQ(JsonNestingDepth(text), depth) << text;
  EXPECT_EQ(JsonNestingDepth(std::string(1000, '['), 64), 65);  // stops just past the limit
}

TEST(BoundedJson, TheLimitIsReadAndOneMoreIsRefused) {
  EXPECT_FALSE(ParseBoundedJson(Nested(kMaxJsonDepth), "x").is_discarded());
  std::string why;
  EXPECT_TRUE(ParseBoundedJson(Nested(kMaxJsonDepth + 1), "x", &why).is_discarded());
  EXPECT_THAT(why, HasSubstr("deeper than 64"));
}

TEST(BoundedJson, DeeplyNestedTextIsRefusedNamingItsSource) {
  // About 150 kB: enough to overflow the stack of an unbounded recursive read.
  const std::string cases[] = {
      std::string(75000, '['),
      Nested(75000),
      Nested(40000, R"({"a":)", "}"),
      R"({"mDataMap": )" + Nested(75000) + "}",
  };
  for (const std::string& text : cases) {
    Log::Clear();
    std::string why;
    EXPECT_TRUE(ParseBoundedJson(text, "tables/MapAll.json", &why).is_discarded());
    EXPECT_THAT(why, StartsWith("tables/MapAll.json: JSON nested deeper than 64 levels"));
    EXPECT_TRUE(Log::Contains("tables/MapAll.json: JSON nested deeper", engine::LogLevel::Error));
    EXPECT_TRUE(ParseBoundedJson<nlohmann::ordered_json>(text, "t").is_discarded());
  }
}

TEST(BoundedJson, BadJsonGivesTheLibraryMessageWithoutThrowing) {
  for (const char* text : {"", "{oops", "[1,]", "{\"a\":1} x", "\"\\ud800 open"}) {
    std::string why;
    nlohmann::json doc;
    EXPECT_NO_THROW(doc = ParseBoundedJson(text, "x", &why)) << text;
    EXPECT_TRUE(doc.is_discarded()) << text;
    EXPECT_THAT(why, StartsWith("[json.exception.parse_error.")) << text;
  }
  EXPECT_EQ(ParseBoundedJson(R"({"a": [1, 2.5, "x", null]})", "x"),
            nlohmann::json::parse(R"({"a": [1, 2.5, "x", null]})"));
}

TEST(BoundedJson, ReportsMemberNamesInFileOrderWithTheirDepth) {
  std::vector<std::pair<int, std::string>> seen;
  nlohmann::json doc =
      ParseBoundedJson(R"({"z": {"b": 1, "a": [{"q": 0}]}, "y": 2})", "x", nullptr,
                       [&](int depth, const std::string& key) { seen.emplace_back(depth, key); });
  ASSERT_FALSE(doc.is_discarded());
  EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{
                      {1, "z"}, {2, "b"}, {2, "a"}, {4, "q"}, {1, "y"}}));
}
