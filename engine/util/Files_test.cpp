/*
 * Checks that reading changes no bytes and tells an empty file from a missing one, and that only a
 * complete mark at the start is stripped.
 */
#include "engine/util/Files.h"

#include <gtest/gtest.h>

#include "engine/testing/TempFolder.h"

using engine::ReadWholeFile;
using engine::StripUtf8Bom;
using engine::testing::TempFolder;

TEST(Files, ReadsEveryByteOrNothing) {
  TempFolder dir;
  // The explicit length carries the string past its NUL.
  const std::string bytes("a\r\nb\0c\xEF\xBB\xBF", 8);
  EXPECT_EQ(ReadWholeFile(dir.Write("data.bin", bytes)), bytes);
  EXPECT_EQ(ReadWholeFile(dir.Write("empty.txt", "")), "");
  EXPECT_EQ(ReadWholeFile(dir / "missing.txt"), std::nullopt);
}

TEST(Files, StripsOnlyALeadingByteOrderMark) {
  for (auto [in, out] : std::vector<std::pair<std::string, std::string>>{
           {"\xEF\xBB\xBF{}", "{}"},
           {"\xEF\xBB\xBF", ""},
           {"{}\xEF\xBB\xBF", "{}\xEF\xBB\xBF"},
           {"\xEF\xBB", "\xEF\xBB"},
       }) {
    StripUtf8Bom(in);
    EXPECT_EQ(in, out);
  }
}
