// Reading table files: row order and zero values, and a clear reason for
// every kind of bad file, never a silent conversion.
#include "game/frame/configs/TableReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/frame/configs/ListSample.h"
#include "game/frame/configs/MapAll.h"
#include "game/frame/configs/MapSample.h"
#include "game/frame/configs/StoryBookPage.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The ids 9, 2, 10 are in neither numeric order nor text order (10, 2, 9), so a table that sorted
// its rows either way would fail here.
TEST(TableReader, KeepsFileOrderAndZeroValues) {
  std::string why;
  // The array under "extra" belongs to no field, so the reader counts its brackets until it closes
  // and then goes on with the row.
  auto table = Configs::ReadTable<Configs::MapAll>(R"({"mDataMap": {
      "9": {"id": 9, "world_title": "冰雪岛", "extra": [1, 2]},
      "2": {"id": 2, "world_type": 1, "map_scene": null},
      "10": {"id": 10, "url": "https://www.example.com/h5/x"}}})",
                                                   &why);
  // Fatal on purpose: the lines below dereference the table, and the reason is printed when it is
  // null.
  ASSERT_TRUE(table) << why;
  EXPECT_THAT(table->mDataMap.ids(), ElementsAre("9", "2", "10"));
  const Configs::MapAllData* nine = table->GetData(9);
  ASSERT_TRUE(nine);
  EXPECT_EQ(nine->world_title, "冰雪岛");
  EXPECT_EQ(nine->world_type, 0);               // missing member: zero value
  EXPECT_EQ(table->GetData(2)->map_scene, "");  // null: zero value
  EXPECT_EQ(table->GetData(99), nullptr);
  std::vector<int> ids;
  for (const auto& [id, row] : table->mDataMap) ids.push_back(row.id);
  EXPECT_THAT(ids, ElementsAre(9, 2, 10));

  // The reader holds an empty table from the start, so an object without the "mDataMap" member
  // gives a table with no rows, not null.
  auto empty = Configs::ReadTable<Configs::MapAll>("{}", &why);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->mDataMap.empty());
}

TEST(TableReader, ReadsEveryFieldTypeOfMapAndListTables) {
  std::string why;
  // Values take two routes. Single numbers, texts and booleans go straight into the row, where 2
  // arrives as an integer event and is widened for floatdata. The arrays are first gathered whole
  // and then converted item by item, which is how the 1 in floatarray becomes 1.0.
  auto sample = Configs::ReadTable<Configs::MapSample>(R"({"mDataMap": {"1": {"id": 1,
      "intdata": -3, "intarray": [1, 2], "floatdata": 2, "floatarray": [0.5, 1],
      "stringdata": "香蕉", "stringlist": ["a", ""], "booldata": true}}})",
                                                       &why);
  ASSERT_TRUE(sample) << why;
  const Configs::MapSampleData& row = sample->mDataMap.values().front();
  EXPECT_EQ(row.intdata, -3);
  EXPECT_THAT(row.intarray, ElementsAre(1, 2));
  EXPECT_FLOAT_EQ(row.floatdata, 2.0f);  // a float field takes any number
  EXPECT_THAT(row.floatarray, ElementsAre(0.5f, 1.0f));
  EXPECT_EQ(row.stringdata, "香蕉");
  EXPECT_THAT(row.stringlist, ElementsAre("a", ""));
  EXPECT_TRUE(row.booldata);

  // A list table has no ids to file rows under, so rows are appended as they come and ListID 2
  // stays ahead of ListID 1.
  auto list = Configs::ReadTable<Configs::ListSample>(
      R"({"mDataList": [{"ListID": 2, "name": "b"}, {"ListID": 1, "name": "a"}]})", &why);
  ASSERT_TRUE(list) << why;
  ASSERT_EQ(list->mDataList.size(), 2u);
  EXPECT_EQ(list->mDataList[0].ListID, 2);
  EXPECT_EQ(list->mDataList[1].name, "a");
}

// Rows need not share a key order, a member may repeat (the last one holds,
// a null one included), and a bad row is mended by a later row of its id.
TEST(TableReader, EachRowReadByItsOwnNamesWhateverTheirOrder) {
  std::string why;
  // Row 1 teaches the reader that place 0 is "id". Row 2 has "map_scene" there, so the remembered
  // name does not match and the field is looked up afresh; trusting the place alone would put "m2"
  // into the wrong field. The inner "world_title" of row 3 is skipped with its object and takes up
  // no place in the row.
  auto table = Configs::ReadTable<Configs::MapAll>(R"({"mDataMap": {
      "1": {"id": 1, "world_title": "a", "map_scene": "m1"},
      "2": {"map_scene": "m2", "id": 2, "world_title": "b"},
      "3": {"id": 3, "extra": {"world_title": "no"}, "world_title": "c"},
      "4": {"id": 4, "world_index": 7, "world_index": null, "url": "u", "url": null},
      "5": {"id": "bad"},
      "6": {"world_index": 1, "world_index": 2},
      "5": {"id": 5, "id": "bad", "id": 55}}})",
                                                   &why);
  ASSERT_TRUE(table) << why;
  // "5" is listed once and before "6": the later row replaces the failed one and clears the error
  // kept under that id.
  EXPECT_THAT(table->mDataMap.ids(), ElementsAre("1", "2", "3", "4", "5", "6"));
  EXPECT_EQ(table->GetData(2)->world_title, "b");
  EXPECT_EQ(table->GetData(2)->map_scene, "m2");
  EXPECT_EQ(table->GetData(2)->id, 2);
  EXPECT_EQ(table->GetData(3)->world_title, "c");
  EXPECT_EQ(table->GetData(3)->map_scene, "");
  EXPECT_EQ(table->GetData(4)->world_index, 0);
  EXPECT_FALSE(table->GetData(4)->url.has_value());
  // Within one row, the error left by "bad" is dropped once 55 is read into the same field.
  EXPECT_EQ(table->GetData(5)->id, 55);
  EXPECT_EQ(table->mDataMap.Find("6")->world_index, 2);

  // Of two bad fields the first the row class names is the reason given,
  // and a repeated table member holds its last value.
  EXPECT_FALSE(Configs::ReadTable<Configs::MapAll>(
      R"({"mDataMap": {"1": {"map_scene": 1, "id": "x"}}})", &why));
  // "map_scene" fails first in the text, but errors are kept by field number and the lowest one is
  // reported.
  EXPECT_THAT(why, HasSubstr("mDataMap[\"1\"].id: expected an integer"));
  auto last = Configs::ReadTable<Configs::MapAll>(
      R"({"mDataMap": {"b": {"id": "x"}, "a": {"id": 1}}, "mDataMap": {"a": {"id": 2}, "b": {}}})",
      &why);
  // The second "mDataMap" starts a new table and forgets the bad "b" of the first, so the read
  // succeeds.
  ASSERT_TRUE(last) << why;
  // Only the order survives from the first member: its ids b, a place the rows of the second,
  // which lists a before b.
  EXPECT_THAT(last->mDataMap.ids(), ElementsAre("b", "a"));
  EXPECT_EQ(last->mDataMap.Find("a")->id, 2);
}

TEST(TableReader, RefusesBadFilesWithTheReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Each reason is a fragment to be found in the message, not the whole of it. 4294967296 is 2^32,
  // above INT_MAX (2147483647), so it misses the direct route and is refused by the range check; a
  // bare cast to a 32-bit int would turn it into 0.
  const Case cases[] = {
      {"", "parse error"},
      {R"({"mDataMap": {"1": {"id": 1,}}})", "parse error"},
      {"[1, 2]", "expected a JSON object, found array"},
      {R"({"mDataMap": [{"id": 1}]})", "mDataMap: expected an object, found array"},
      {R"({"mDataMap": {"1": 5}})", "mDataMap[\"1\"]: expected a row object, found number"},
      {R"({"mDataMap": {"1": {"id": "1"}}})",
       "mDataMap[\"1\"].id: expected an integer, found string"},
      {R"({"mDataMap": {"1": {"id": 1.5}}})",
       "mDataMap[\"1\"].id: expected an integer, found number"},
      {R"({"mDataMap": {"1": {"id": 4294967296}}})", "expected an integer within 32 bits"},
      {R"({"mDataMap": {"1": {"id": true}}})", "expected an integer, found boolean"},
      {R"({"mDataMap": {"1": {"world_title": 3}}})", "world_title: expected a text, found number"},
      {R"({"mDataMap": {"1": {"url": ["x"]}}})", "url: expected a text, found array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new string for each case, so a reason left by an earlier one cannot satisfy the check.
    std::string why;
    EXPECT_EQ(Configs::ReadTable<Configs::MapAll>(c.text, &why), nullptr);
    EXPECT_THAT(why, HasSubstr(c.reason));
  }

  std::string why;
  EXPECT_FALSE(Configs::ReadTable<Configs::MapSample>(
      R"({"mDataMap": {"1": {"intarray": [1, "2"]}}})", &why));
  // The index counts from 0 and is added as the value reader descends into the array, so the "2"
  // is item 1.
  EXPECT_THAT(why, HasSubstr("intarray[1]: expected an integer, found string"));
  EXPECT_FALSE(
      Configs::ReadTable<Configs::MapSample>(R"({"mDataMap": {"1": {"booldata": 1}}})", &why));
  EXPECT_THAT(why, HasSubstr("booldata: expected true or false"));
  // A list table gathers the unexpected object whole, so that the reason can show what was found.
  EXPECT_FALSE(Configs::ReadTable<Configs::ListSample>(R"({"mDataList": {"0": {}}})", &why));
  EXPECT_THAT(why, HasSubstr("mDataList: expected an array, found object"));
}

}  // namespace

TEST(TableReader, ManyRowsKeepFileOrderAndARepeatedIdKeepsItsFirstPlace) {
  // Ids counting down, so file order is not the sorted order.
  constexpr int kRows = 60000;
  std::string text = R"({"mDataMap": {"7": {"id": -1},)";
  for (int i = kRows; i >= 1; --i) {
    text += "\"" + std::to_string(i) + "\": {\"id\": " + std::to_string(i) + "}";
    text += i > 1 ? "," : "";
  }
  text += "}}";
  std::string why;
  auto table = Configs::ReadTable<Configs::MapAll>(text, &why);
  ASSERT_TRUE(table) << why;
  ASSERT_EQ(table->mDataMap.size(), static_cast<std::size_t>(kRows));
  EXPECT_EQ(table->mDataMap.ids().front(), "7");  // where it first stood,
  EXPECT_EQ(table->GetData(7)->id, 7);            // holding its last row
  // The countdown begins right after the early "7", so the second id is 60000.
  EXPECT_EQ(table->mDataMap.ids()[1], std::to_string(kRows));
  EXPECT_EQ(table->mDataMap.ids().back(), "1");
}

TEST(TableReader, DeeplyNestedTablesAreRefusedNamingTheTable) {
  // Depth is counted at every opening bracket, before anything else is decided about it. The first
  // text is refused at its 65th bracket, long before its missing ends could matter. The last is
  // well-formed, and its "mDataList" is a member a map table skips, yet skipped values count
  // towards the depth too.
  const std::string cases[] = {
      std::string(75000, '['),
      R"({"mDataMap": {"1": {"intarray": )" + std::string(75000, '[') + "}}}",
      R"({"mDataList": )" + std::string(70000, '[') + std::string(70000, ']') + "}",
  };
  for (const std::string& text : cases) {
    std::string why;
    EXPECT_EQ(Configs::ReadTable<Configs::MapSample>(text, &why), nullptr);
    EXPECT_THAT(why, HasSubstr("MapSample: JSON nested deeper than 64 levels"));
  }
}

TEST(TableReader, APictureBooksPageFieldsReadDigitTextAndNeverFailTheTable) {
  std::string why;
  // Digit text is parsed, so "12" gives 12. What does not fit falls back to the zero value: 5 as a
  // text gives "", "second" gives 0, and 2.5 gives 0, not a rounded 2. The rest of such a row is
  // still read, as "p.png" shows.
  auto pages = Configs::ReadTable<Configs::StoryBookPage>(R"({"mDataMap": {
      "1": {"id": 1, "book_id": "4", "page_index": "12", "text": 5},
      "2": {"id": 2, "book_id": 4, "page_index": "second", "img_path": "p.png"},
      "3": {"id": 3, "book_id": 4, "page_index": 2.5}}})",
                                                          &why);
  ASSERT_TRUE(pages) << why;
  EXPECT_EQ(pages->GetData(1)->book_id, 4);
  EXPECT_EQ(pages->GetData(1)->page_index, 12);
  EXPECT_EQ(pages->GetData(1)->text, "");
  EXPECT_EQ(pages->GetData(2)->page_index, 0);
  EXPECT_EQ(pages->GetData(2)->img_path, "p.png");
  EXPECT_EQ(pages->GetData(3)->page_index, 0);
  // Only the fields the reader names are lenient: the row id stays strict.
  EXPECT_FALSE(Configs::ReadTable<Configs::StoryBookPage>(R"({"mDataMap": {"1": {"id": "1"}}})", &why));
  EXPECT_THAT(why, HasSubstr("id: expected an integer, found string"));
}
