/*
 * Checks against a real temporary folder that preferences land in the configured data folder and
 * survive closing the store.
 */
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/device/Settings.h"
#include "engine/testing/TempFolder.h"

using engine::PlayerPrefs;

TEST(PlayerPrefs, UsesTheStoreInTheDataFolderAndReopensIt) {
  engine::testing::TempFolder dir;
  engine::Settings::Set("dataDir", (dir / "data").string());
  PlayerPrefs::SetInt("level", 3);
  PlayerPrefs::SetString("name", "Mia");
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(PlayerPrefs::Store().databasePath(), dir / "data" / "prefs.sqlite");
  PlayerPrefs::Close();

  // The store was closed above, so this read opens a new one.
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
  PlayerPrefs::DeleteAllExcept({"name"});
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Mia");
  // Closes before dir is destroyed, so the store doesn't outlive its folder.
  PlayerPrefs::Close();
  engine::Settings::Reset();
}
