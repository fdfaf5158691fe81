/*
 * Launches the fully registered game in a harness and checks what its first scene holds, then that
 * the privacy dialog comes up and holds the launch there. The data folder is set before the
 * harness is made, and the store is closed before the harness and the folder go away.
 */
#include "game/GameRegistration.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/net/startup/PrepareManagersBootstrap.h"
#include "game/frame/startup/PrepareScript.h"
#include "game/frame/privacy/PrivacyDialogController.h"

// The whole launch is in the start-up tests; here, what the first scene holds.
TEST(GameRegistration, FirstSceneHoldsTheStartUpAndAsksForConsentFirst) {
  engine::testing::TempFolder data;  // the start-up writes the sound switches
  engine::Settings::Set("dataDir", data.path().string());
  {
    engine::testing::Harness h;
    game::RegisterAll();
    EXPECT_TRUE(engine::SceneManager::IsRegistered("_PrepareManagersScene"));
    h.Launch();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "_PrepareManagersScene");
    for (const char* name : {"PrepareManagersBootstrap(Auto)", "PrepareManagers",
                             "StagesParserManager", "Canvas/ConfirmPopUp"})
      EXPECT_NE(engine::GameObject::Find(name), nullptr) << name;
    // Exactly one: the launch hook and the scene together must not leave two of them running the
    // start-up.
    EXPECT_EQ(engine::FindObjectsOfType<game::net::PrepareManagersBootstrap>(true).size(), 1u);
    EXPECT_NE(engine::FindObjectOfType<game::frame::PrepareScript>(true), nullptr);

    // The dialog is looked for only after two frames, not straight after the launch.
    h.Step(2);
    auto* dialog = engine::FindObjectOfType<game::frame::PrivacyDialogController>(true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->gameObject()->name(), "PrivacyDialog");
    EXPECT_TRUE(dialog->IsVisible());
    h.RunFor(5);  // nothing goes on without consent
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "_PrepareManagersScene");
    // The start event is also held back until the player agrees, so its log line must be missing
    // here.
    EXPECT_FALSE(h.LogContains("[AnalyticsTrigger] app_start"));
    engine::PlayerPrefs::Close();
  }
  engine::Settings::Reset();
}
