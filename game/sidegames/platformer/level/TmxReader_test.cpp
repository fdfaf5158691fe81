/*
 * Feeds small maps as text to TmxReader and compares the tiles it hands over, their order and its
 * error text. The tests share one helper that runs a reader and writes each tile as a short
 * string, so an expected result is a plain list. They cover where rows land, which grid fields
 * count as numbers, and the limits that refuse a map.
 */
#include "game/sidegames/platformer/level/TmxReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/sidegames/platformer/testing/TmxText.h"

namespace game::sidegames::platformer::level {
namespace {

using platformer::testing::Grid;
using platformer::testing::TmxText;
using Tiles = std::vector<std::string>;

struct Read {
  bool ok;
  Tiles tiles;  // "gid@x,y" in the order handed over
  std::string error;
};

std::string Repeat(const std::string& s, int times) {
  std::string out;
  while (times-- > 0) out += s;
  return out;
}

// Accepts every tile it is handed, so a false result comes from the reader's own checks. The
// format %g drops the decimals of whole coordinates, giving "5@39,0".
Read ReadMap(const std::string& text) {
  Read out;
  TmxReader reader(165, [&](const TmxTile& t, std::string&) {
    char at[64];
    std::snprintf(at, sizeof at, "%d@%g,%g", t.gid, t.x, t.y);
    out.tiles.push_back(at);
    return true;
  });
  out.ok = reader.Read(text);
  out.error = reader.error();
  return out;
}

// A cell's y is the height less its 1-based row: row 13 of a map 12 high gives 12 - 13 = -1.
// Before the map element the height is still 0, so the first row lands at -1.
TEST(TmxReader, RowsAreAsWideAsTheirFieldsAndRowsPastTheHeightGoBelowZero) {
  struct Case {
    const char* what;
    std::string map;
    Tiles tiles;
  } cases[] = {
      {"a 40-field row in a map 30 wide places all 40",
       TmxText(30, 1, {Repeat("0,", 39) + "5\n"}), {"5@39,0"}},
      {"a 13th row in a map 12 high lands at y = -1",
       TmxText(3, 12, {Grid(3, 13, {{1, "1,0,0,"}, {13, "0,0,2"}})}), {"1@0,11", "2@2,-1"}},
      {"rows of any widths, short ones too",
       TmxText(3, 2, {Grid(3, 2, {{1, "4,"}, {2, "0,0,0,0,6"}})}), {"4@0,1", "6@4,0"}},
      {"a layer before the map element lies below zero",
       "<m><data>\n7,8\n</data><map width=\"2\" height=\"4\" tilewidth=\"32\" tileheight=\"32\"/></m>",
       {"7@0,-1", "8@1,-1"}},
      {"an object before the map element stands where it is written",
       "<m><object gid=\"9\" x=\"64\" y=\"32\"/>"
       "<map width=\"2\" height=\"4\" tilewidth=\"32\" tileheight=\"32\"/></m>",
       {"9@64,32"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Read r = ReadMap(c.map);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.tiles, c.tiles);
  }
}

// A skipped field still takes up its column: in the third row seven fields yield no tile, and the
// 9 lands at x = 7. The last row's twenty-digit field shows that leading zeros do not make a
// number too large.
TEST(TmxReader, EachGridFieldReadsAsAWholeNumberWithSpaceAroundOrIsSkipped) {
  struct Case {
    const char* row;  // one row of a map 12 wide and 1 high
    Tiles tiles;
  } cases[] = {
      {"007,12,0,165\n", {"7@0,0", "12@1,0", "165@3,0"}},
      {" 5 ,\t6\r\n", {"5@0,0", "6@1,0"}},
      {"5 5,-0,- 3,+4,3-,x,,9\n", {"9@7,0"}},
      {"99999999999,2147483648,-2147483649,00000000000000000012\n", {"12@3,0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Read r = ReadMap(TmxText(12, 1, {c.row}));
    EXPECT_EQ(r.tiles, c.tiles);
  }
  // Large numbers that are numbers reach the gid check.
  for (const char* row : {"999999999\n", "1234567890\n", "2147483647\n", "-2147483648\n"}) {
    // Nine digits still take the reader's quick path, while ten digits or a sign go through Field;
    // both must end at the same gid check.
    Read r = ReadMap(TmxText(12, 1, {row}));
    EXPECT_FALSE(r.ok) << row;
    EXPECT_NE(r.error.find("layer 1, row 1, column 1: gid "), std::string::npos) << r.error;
  }
}

// A map of `tiles` tiles of gid 1 and `objects` objects.
std::string Filled(long tiles, int objects = 0) {
  const int width = 1024;
  // Rounds up, so a partly filled last row is still written: 16384 tiles need 16 rows, 16385 would
  // need 17.
  const int rows = int((tiles + width - 1) / width);
  std::string grid;
  for (int k = 0; k < rows; ++k) {
    for (int j = 0; j < width; ++j) grid += k * long(width) + j < tiles ? "1," : "0,";
    grid += "\n";
  }
  std::vector<std::string> placed(objects, R"(<object gid="2" x="0" y="0"/>)");
  return TmxText(width, 1024, {grid}, placed);
}

// The limits are hit one at a time. Objects of gid 0 give no tile, so 4097 of them pass only the
// object limit; 1024 x 1025 empty cells make 1049600, past the cell limit without a single tile.
TEST(TmxReader, AMapPastTheLimitsIsRefusedWholeWithItsReason) {
  struct Case {
    const char* what;
    std::string map;
    bool ok;
    long tiles;
    const char* error;
  } cases[] = {
      {"as many tiles as allowed", Filled(TmxReader::kMaxTiles), true, TmxReader::kMaxTiles, ""},
      {"one tile more", Filled(TmxReader::kMaxTiles, 1), false, 0,
       "file: more than 16384 tiles, over the limit; nothing placed"},
      {"too many objects", TmxText(2, 2, {}, std::vector<std::string>(
                                                 TmxReader::kMaxObjects + 1,
                                                 R"(<object gid="0" x="0" y="0"/>)")),
       false, 0, "object 4097 at offset"},
      {"the whole grid of the largest map counts its empty cells too",
       TmxText(1024, 1024, {Grid(1024, 1025, {})}), false, 0,
       "more than 1048576 grid cells"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Read r = ReadMap(c.map);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(long(r.tiles.size()), c.tiles);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace game::sidegames::platformer::level
