// Every registered scene, opened on its own in each language the game ships,
// shows no label whose text stands out of its box; and the measure itself
// finds a text that does.
#include "game/testing/LabelOverflow.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/UIObject.h"
#include "game/GameRegistration.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/ui/SceneParts.h"

namespace game::testing {
namespace {

using frame::LanguageManager;

// A plain world label, without the follower that would fit it.
engine::GameObject* RawLabel(const char* name, engine::GameObject* parent, engine::Vector3 at,
                             const char* text, float size) {
  auto* obj = frame::Node(name, parent, at);
  auto* label = obj->AddComponent<engine::TextMesh>();
  label->text = text;
  // Centred on its anchor, so the position given is the middle of the text and a long text grows
  // equally to both sides.
  label->anchor = engine::TextAnchor::MiddleCenter;
  label->characterSize = size;
  return obj;
}

// Each object below exercises one branch of the measure: a text that fits, one too wide, two that
// collide, a collider as box, a text with no box, and a UI rect.
TEST(LabelOverflow, TheMeasureFindsTextsOutOfTheirBoxesOrIntoEachOther) {
  engine::testing::Harness h;
  h.Launch();
  auto* pill = frame::Drawn("Pill", nullptr, {}, "WorldMaps/pill", 1);
  RawLabel("Inside", pill, {-0.6f, 0, 0}, "OK", 0.2f);
  RawLabel("Wide", pill, {}, "A text far too long for a pill", 0.3f);
  // A separate parent keeps this pair out of the first pill's collision check, which compares only
  // labels with the same parent.
  auto* other = frame::Drawn("Other", nullptr, {0, 3, 0}, "WorldMaps/pill", 1);
  // Each of the two fits the pill alone, but their centres are only 0.4 apart, so the pair is
  // reported and neither label is reported by itself.
  RawLabel("Left", other, {-0.2f, 0, 0}, "Log In", 0.3f);
  RawLabel("Right", other, {0.2f, 0, 0}, "+10", 0.3f);
  auto* boxed = RawLabel("Boxed", nullptr, {5, 0, 0}, "Boxed text", 0.3f);
  // The collider is the label's box here, and a label with its own collider skips the collision
  // check, so one entry is expected.
  boxed->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 0.2f});
  // Has neither a collider nor a picture behind it, so its length must not matter.
  RawLabel("Free", nullptr, {-5, 0, 0}, "Free text of any length at all", 0.3f);
  auto* canvas = engine::ui::CreateCanvas("Canvas");
  auto* ui = engine::ui::CreateUIObject("Caption", canvas);
  engine::ui::RectOf(ui)->SetSizeDelta({60, 30});
  ui->AddComponent<engine::ui::Text>()->SetText("A caption that is much too long");
  h.Step();

  std::vector<std::string> found;
  for (const LabelOverflow& o : MeasureLabels()) found.push_back(o.path);
  // The whole list is compared, order included: world labels come before UI ones, a label's own
  // overflow before its collisions, and the label measured later is named first. Wide gives two
  // entries, being too long and also running over Inside.
  EXPECT_EQ(found,
            (std::vector<std::string>{"Pill/Wide", "Pill/Wide over Pill/Inside",
                                      "Other/Right over Other/Left", "Boxed", "Canvas/Caption"}));
}

// A label built for a screen keeps inside its pill whatever it is told to show.
TEST(LabelOverflow, ABuiltLabelShrinksIntoItsPillAndGrowsBack) {
  engine::testing::Harness h;
  h.Launch();
  auto* pill = frame::Drawn("Pill", nullptr, {}, "WorldMaps/pill", 1);
  auto* label =
      frame::Label("Caption", pill, {}, "Play", 0.3f, 2)->GetComponent<engine::TextMesh>();
  h.Step();
  EXPECT_FLOAT_EQ(label->characterSize, 0.3f);
  label->text = "A text far too long for a pill";
  h.Step();
  // The exact shrunken size is left open; that it is small enough is shown by the empty
  // measurement that follows.
  EXPECT_LT(label->characterSize, 0.3f);
  EXPECT_TRUE(MeasureLabels().empty());
  label->text = "Play";
  h.Step();
  // Back to exactly 0.3, so the fitting has to work from the size the label was built with, not
  // from the last shrunken one.
  EXPECT_FLOAT_EQ(label->characterSize, 0.3f);
}

class EveryScene : public ::testing::TestWithParam<const char*> {
 protected:
  // The chosen language is static and outlives the harness, so it is put back after each case,
  // including one that stopped at a failed assertion.
  ~EveryScene() override { LanguageManager::chosenLanguage = "_en"; }
};

TEST_P(EveryScene, ShowsEveryLabelInsideItsBox) {
  // The names are collected under a short-lived harness that is gone before the loop starts its
  // own for each scene.
  std::vector<std::string> scenes;
  {
    engine::testing::Harness h;
    RegisterAll();
    scenes = engine::SceneManager::RegisteredNames();
  }
  // Without this an empty registry would run the loop zero times and pass.
  ASSERT_GT(scenes.size(), 10u);
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    // Declared outside the inner block so that the folder outlives the harness and the preferences
    // stored in it; each scene starts from an empty one.
    engine::testing::TempFolder data;
    engine::Settings::Set("dataDir", data.path().string());
    {
      engine::testing::Harness h;
      RegisterAll();
      h.Launch();
      // Set before the scene loads, so the scene already comes up in the language under test.
      LanguageManager::chosenLanguage = GetParam();
      h.LoadScene(scene);
      h.Step();
      LanguageManager::RefreshTexts();  // as the flag's tap does
      h.RunFor(1.0);
      // A non-fatal failure, so one run lists all the misfits of all the scenes, each with the
      // scene's name from the trace.
      for (const LabelOverflow& o : MeasureLabels()) ADD_FAILURE() << o.Describe();
      engine::PlayerPrefs::Close();
    }
    engine::Settings::Reset();
    engine::Application::Reset();
  }
}

// Dropping the first character turns "_en" into "en", so the cases end in "/en" and "/ch".
INSTANTIATE_TEST_SUITE_P(Languages, EveryScene, ::testing::Values("_en", "_ch"),
                         [](const auto& info) { return std::string(info.param).substr(1); });

}  // namespace
}  // namespace game::testing
