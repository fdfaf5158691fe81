#pragma once
// A test of the running engine's asset catalogue over the fixture catalogue in
// engine/assets/testdata/, with a fresh data folder (its content cache).
//
//   class MyTest : public engine::testing::CatalogFixture {};
//   TEST_F(MyTest, Loads) { auto h = catalog().LoadAssetAsync<TextAsset>(kMapAll); RunUntilDone(h);
//   }
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalog.h"
#include "engine/device/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"

namespace engine::testing {

inline const std::filesystem::path kCatalogFixture =
    std::filesystem::path(GAME_SOURCE_DIR) / "engine/assets/testdata";
inline const std::string kMapAll = "Assets/Configs/MapAll.json";
inline const std::string kStoryBook = "Assets/Configs/StoryBook.json";

class CatalogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings::Set("dataDir", data_.path().string());
    catalog().SetCatalogFile(kCatalogFixture / "catalog.json");
  }
  void TearDown() override { Settings::Reset(); }

  AssetCatalog& catalog() { return *AssetCatalog::Current(); }
  template <class H>
  void RunUntilDone(const H& handle) {
    ASSERT_TRUE(h_.RunUntil([&] { return handle.IsDone(); }, 2.0));
  }
  template <class T>
  static std::vector<std::string> Keys(const AsyncOperationHandle<std::vector<KeyedAsset<T>>>& h) {
    std::vector<std::string> keys;
    if (auto list = h.Result())
      for (const auto& item : *list) keys.push_back(item.key);
    return keys;
  }

  engine::testing::TempFolder data_;
  engine::testing::Harness h_;
};

}  // namespace engine::testing
