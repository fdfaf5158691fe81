/*
 * Checks RefreshTextOutline on live labels. Each label gets a collider, a TextMeshPlugin that
 * makes the copies, and the TextMeshEffects under test. The tests change the label's text or the
 * language, refresh, then read the copies by child index. Only an eight-copy outline is expected
 * to follow its label.
 */
#include "game/frame/text/TextMeshEffects.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/testing/Harness.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/text/TextMeshExtensions.h"
#include "game/frame/text/TextMeshPlugin.h"

namespace game::frame {
namespace {

class TextEffectsTest : public ::testing::Test {
 protected:
  // The chosen language is static and outlives a test, and one test here leaves it at "_th", so
  // every test begins by setting it to English.
  TextEffectsTest() {
    LanguageManager::chosenLanguage = "_en";
    h_.Launch();
  }
  // A label with a box, TextMeshEffects and the given effect, started.
  TextMeshEffects* Label(const std::string& name, const std::string& text, TextEffect effect) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* label = go->AddComponent<engine::TextMesh>();
    label->text = text;
    label->font = "Arial";
    label->anchor = engine::TextAnchor::MiddleCenter;
    go->AddComponent<engine::BoxCollider2D>()->SetSize({6, 3});
    go->AddComponent<TextMeshPlugin>()->textEffect = effect;
    auto* effects = go->AddComponent<TextMeshEffects>();
    // The plugin adds its copies in Start, so this step must run before returning. The copies are
    // cloned here with the Arial font and the starting text, which lets later checks tell
    // refreshed copies from untouched ones.
    h_.Step();
    return effects;
  }
  static engine::TextMesh* Child(TextMeshEffects* e, int i) {
    return e->transform()
        ->children()[static_cast<std::size_t>(i)]
        ->gameObject()
        ->GetComponent<engine::TextMesh>();
  }
  engine::testing::Harness h_;
};

TEST_F(TextEffectsTest, OutlineCopiesFollowTextAndSize) {
  TextMeshEffects* effects = Label("Coins", "10", TextEffect::Outline);
  ASSERT_EQ(effects->transform()->children().size(), 8u);
  engine::TextMesh* label = effects->thisComponent.Get();
  ASSERT_TRUE(label);

  label->text = "250";
  // With adjustTextSize false only the text, font and material change, so the copies are expected
  // to stay at size 1.
  effects->RefreshTextOutline(false, true, true);
  EXPECT_EQ(label->font, "SOUPOFJUSTICE");
  ASSERT_TRUE(label->sharedMaterial());
  EXPECT_EQ(label->sharedMaterial()->name, "SOUPOFJUSTICE");
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(Child(effects, i)->text, "250");
    EXPECT_EQ(Child(effects, i)->characterSize, 1);
    EXPECT_EQ(Child(effects, i)->font, "SOUPOFJUSTICE");
    EXPECT_EQ(Child(effects, i)->sharedMaterial(), label->sharedMaterial());
  }

  label->text = "Ok";
  effects->RefreshTextOutline(true, true, true);
  EXPECT_GT(label->characterSize, 1);  // grown into its box
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(Child(effects, i)->text, "Ok");
    EXPECT_EQ(Child(effects, i)->characterSize, label->characterSize);
  }
}

TEST_F(TextEffectsTest, LabelsWithOtherCopiesAreOnlyRefonted) {
  // A shadow gives one child rather than eight, so the copy must keep "Shop" and Arial while the
  // label itself changes font.
  TextMeshEffects* effects = Label("Title", "Shop", TextEffect::Shadow);
  ASSERT_EQ(effects->transform()->children().size(), 1u);
  effects->thisComponent->text = "Buy";
  effects->RefreshTextOutline(true, true, true);
  EXPECT_EQ(effects->thisComponent->font, "SOUPOFJUSTICE");
  EXPECT_EQ(Child(effects, 0)->text, "Shop");
  EXPECT_EQ(Child(effects, 0)->font, "Arial");
}

TEST_F(TextEffectsTest, FontFollowsTheLanguageUnlessTheLabelKeepsItsOwn) {
  const std::pair<const char*, const char*> cases[] = {
      {"_en", "SOUPOFJUSTICE"}, {"_us", "SOUPOFJUSTICE"}, {"_th", "Angsana New Bold"},
      {"_de", "ARIBLK"},        {"_ch", "ARIBLK"},        {"_ko", "ARIBLK"},
  };
  TextMeshEffects* effects = Label("Play", "Play", TextEffect::Outline);
  for (auto [language, font] : cases) {
    SCOPED_TRACE(language);
    LanguageManager::chosenLanguage = language;
    effects->RefreshTextOutline(false, true, true);
    EXPECT_EQ(effects->thisComponent->font, font);
    // Index 7 is the last copy, so this fails if a refresh stops short of the full set.
    EXPECT_EQ(Child(effects, 7)->font, font);
  }
  EXPECT_FALSE(h_.LogContains("[Resources]"));  // all three fonts are in the content

  TextMeshEffects* own = Label("Name", "Mia", TextEffect::Outline);
  // Thai would otherwise switch the label to Angsana New Bold. The copies must still take the new
  // text while the font stays Arial.
  own->neMenjajFont = true;
  LanguageManager::chosenLanguage = "_th";
  own->thisComponent->text = "Lea";
  own->RefreshTextOutline(false, true, true);
  EXPECT_EQ(own->thisComponent->font, "Arial");
  EXPECT_EQ(Child(own, 0)->font, "Arial");
  EXPECT_EQ(Child(own, 0)->text, "Lea");
}

TEST_F(TextEffectsTest, RefreshBeforeWakingAndWithoutALabelIsSafe) {
  engine::GameObject* go = engine::GameObject::Create("Sleeping");
  // Deactivated before the components are added, so the refresh has to find the label without
  // relying on an earlier wake-up.
  go->SetActive(false);
  auto* label = go->AddComponent<engine::TextMesh>();
  auto* effects = go->AddComponent<TextMeshEffects>();
  label->text = "Day";
  effects->RefreshTextOutline(false, true, true);
  EXPECT_EQ(label->font, "SOUPOFJUSTICE");

  auto* bare = engine::GameObject::Create("Bare")->AddComponent<TextMeshEffects>();
  // There is no TextMesh on this object, so the call must return with thisComponent still empty.
  bare->RefreshTextOutline(true, true, true);
  EXPECT_FALSE(bare->thisComponent);
}

}  // namespace
}  // namespace game::frame
