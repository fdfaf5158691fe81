// The matching rule of field lookups: same type and equal, nothing converted.
#include "game/frame/configs/RowFields.h"

#include <gtest/gtest.h>

#include "game/frame/configs/MapAll.h"
#include "game/frame/configs/MapSample.h"
#include "game/frame/configs/TableReader.h"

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

// A row without a `url` has no address; one whose `url` is "" has an empty
// one. Neither stands for the other in either kind of look-up.
TEST(RowFields, MissingTextIsNotEmptyText) {
  std::string why;
  auto table = Configs::ReadTable<Configs::MapAll>(
      R"({"mDataMap": {"1": {"id": 1}, "2": {"id": 2, "url": ""}, "3": {"id": 3, "url": "x"}}})",
      &why);
  ASSERT_TRUE(table) << why;
  const auto* field = Configs::MapAllData::Fields().Find("url");
  ASSERT_TRUE(field);
  struct Case {
    Configs::ConfigValue value;
    bool nothingMatchesEmpty;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {"", false, {2}}, {"", true, {2}},   {nullptr, true, {1}},
      {nullptr, false, {}}, {"x", false, {3}},
  };
  for (const Case& c : cases) {
    std::vector<int> ids;
    for (int id : {1, 2, 3})
      if (Configs::FieldMatches(*table->GetData(id), *field, c.value, c.nothingMatchesEmpty))
        ids.push_back(id);
    EXPECT_EQ(ids, c.ids) << (c.value.IsNothing() ? "nothing" : "text") << " "
                          << c.nothingMatchesEmpty;
  }
}

}  // namespace
