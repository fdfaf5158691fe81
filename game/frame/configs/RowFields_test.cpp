// The matching rule of field lookups: same type and equal, nothing converted.
#include "game/frame/configs/RowFields.h"

#include <gtest/gtest.h>

#include "game/frame/configs/MapSample.h"

namespace {

TEST(RowFields, MatchOnlyTheSameTypeAndValue) {
  Configs::MapSampleData row;
  row.id = 7;
  row.floatdata = 1.5f;
  row.booldata = true;
  row.stringdata = "Banana";
  row.intarray = {7};
  Configs::MapSampleData blank;  // no text, no lists

  struct Case {
    const char* field;
    Configs::ConfigValue value;
    bool matchesRow;
    bool matchesBlank;
  };
  const Case cases[] = {
      {"id", 7, true, false},
      {"id", "7", false, false},
      {"id", 7.0f, false, false},
      {"id", true, false, false},
      {"id", 0, false, true},
      {"floatdata", 1.5f, true, false},
      {"floatdata", 1, false, false},
      {"booldata", true, true, false},
      {"booldata", 1, false, false},
      {"stringdata", "Banana", true, false},
      {"stringdata", "banana", false, false},
      {"stringdata", "Banana ", false, false},
      {"stringdata", nullptr, false, true},
      {"stringdata", "", false, true},
      {"intarray", 7, false, false},
      {"intarray", nullptr, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const auto* field = Configs::MapSampleData::Fields().Find(c.field);
    ASSERT_TRUE(field);
    EXPECT_EQ(Configs::FieldMatches(row, *field, c.value, true), c.matchesRow);
    EXPECT_EQ(Configs::FieldMatches(blank, *field, c.value, true), c.matchesBlank);
    if (c.value.IsNothing()) {  // where nothing may not match, it matches nothing
      EXPECT_FALSE(Configs::FieldMatches(blank, *field, c.value, false));
    }
  }
  EXPECT_EQ(Configs::MapSampleData::Fields().Find("ID"), nullptr);  // names are exact
}

}  // namespace
