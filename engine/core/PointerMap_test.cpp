// The flat map against std::unordered_map through a long random run of
// inserts and erases: erasing from the middle of a probe run must not hide
// the keys behind it, and growing must keep every key.
#include "engine/core/PointerMap.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>
#include <vector>

using engine::PointerMap;

TEST(PointerMap, AgreesWithAStandardMapThroughRandomInsertsAndErases) {
  std::vector<long> cells(2000);  // keys: addresses 8 bytes apart, as allocations are
  PointerMap<int> map;
  std::unordered_map<const void*, int> model;
  std::mt19937 rng(7);
  for (int step = 0; step < 40000; ++step) {
    const void* key = &cells[rng() % cells.size()];
    if (rng() % 3 == 0) {
      map.Erase(key);
      model.erase(key);
    } else {
      map[key] = step;
      model[key] = step;
    }
    if (step % 997 == 0)
      for (auto& cell : cells) {
        auto it = model.find(&cell);
        const int* found = map.Find(&cell);
        ASSERT_EQ(found != nullptr, it != model.end());
        if (found) EXPECT_EQ(*found, it->second);
      }
  }
  EXPECT_EQ(map.size(), model.size());
  map.Clear();
  EXPECT_EQ(map.Find(&cells[0]), nullptr);
  map.Erase(&cells[0]);  // erasing from an empty map is harmless
  EXPECT_EQ(map.size(), 0u);
}
