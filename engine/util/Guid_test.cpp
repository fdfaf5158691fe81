/*
 * Checks the form and uniqueness of generated ids, and what IsGuid refuses.
 */
#include "engine/util/Guid.h"

#include <gtest/gtest.h>

#include <set>

using engine::Guid;

TEST(Guid, IsRandomVersion4InLowerCaseHex) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    std::string id = Guid::NewGuid();
    ASSERT_TRUE(Guid::IsGuid(id)) << id;
    EXPECT_EQ(id[12], '4') << id;
    // Digit 16 is the high half of byte 8, whose top bits are forced to 10, leaving 8 to b.
    EXPECT_NE(std::string_view("89ab").find(id[16]), std::string_view::npos) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 1000u);
  EXPECT_FALSE(Guid::IsGuid("0123456789ABCDEF0123456789abcdef"));
  EXPECT_FALSE(Guid::IsGuid("0123456789abcdef0123456789abcde"));
}
