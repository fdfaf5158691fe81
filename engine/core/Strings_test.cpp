// Strict UTF-8 reading and UTF-16 cuts at the edges of their ranges.
#include "engine/core/Strings.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using engine::Strings;

namespace {

std::vector<char32_t> CodePoints(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) out.push_back(Strings::NextCodePoint(s, i));
  return out;
}

}  // namespace

TEST(StringsUtf8, OnlyShortestFormsOfScalarValuesAreRead) {
  constexpr char32_t kBad = 0xFFFD;
  struct Case {
    const char* bytes;
    std::vector<char32_t> read;
  };
  const Case cases[] = {
      // Overlong forms: each byte reads as a replacement, never as "/" or NUL.
      {"\xC0\xAF", {kBad, kBad}},
      {"\xC1\xBF", {kBad, kBad}},
      {"\xE0\x80\xAF", {kBad, kBad, kBad}},
      {"\xE0\x9F\xBF", {kBad, kBad, kBad}},
      {"\xF0\x80\x80\xAF", {kBad, kBad, kBad, kBad}},
      {"\xF0\x8F\xBF\xBF", {kBad, kBad, kBad, kBad}},
      // Surrogates and values past U+10FFFF.
      {"\xED\xA0\x80", {kBad, kBad, kBad}},
      {"\xED\xBF\xBF", {kBad, kBad, kBad}},
      {"\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
      // The smallest and largest value of each length are read.
      {"\xC2\x80", {0x80}},
      {"\xDF\xBF", {0x7FF}},
      {"\xE0\xA0\x80", {0x800}},
      {"\xED\x9F\xBF", {0xD7FF}},
      {"\xEE\x80\x80", {0xE000}},
      {"\xF0\x90\x80\x80", {0x10000}},
      {"\xF4\x8F\xBF\xBF", {0x10FFFF}},
      {"a\xC0\xAF"
       "b",
       {'a', kBad, kBad, 'b'}},
  };
  for (const Case& c : cases) EXPECT_EQ(CodePoints(c.bytes), c.read) << c.bytes;
  EXPECT_EQ(Strings::FromUtf16(Strings::ToUtf16("\xC0\xAF")), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(StringsUtf16, CutsWhoseEndPassesIntMaxStopAtTheEnd) {
  struct Case {
    int start, length;
    const char* cut;
  };
  const Case cases[] = {
      {1, INT_MAX, "bc"},  {2, INT_MAX - 1, "c"}, {INT_MAX, INT_MAX, ""}, {3, INT_MAX, ""},
      {0, INT_MAX, "abc"}, {-5, INT_MAX, "abc"},  {INT_MAX, 1, ""},       {1, 1, "b"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Strings::Utf16Substring("abc", c.start, c.length), c.cut)
        << c.start << ", " << c.length;
}
