// A level button's look from the restaurant career progress.
#include "game/maps/levelselection/MathLevelSetup.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/testing/Harness.h"
#include "game/sidegames/HeartBeatAnimationEffect.h"
#include "game/sidegames/restaurant/menus/CareerMapManager.h"

namespace game::maps {
namespace {

// Runs one button through the three outcomes at progress 2: level 4 is locked because 2 < 3, level
// 3 is open and beats because it equals progress + 1, and level 1 is open without a beat.
TEST(MathLevelSetup, ButtonsAboveTheNextCareerLevelAreLockedAndTheNextOneBeats) {
  struct Case {
    int progress, level;
    const char* text;
    bool collider, beat;
  };
  for (Case c : {Case{2, 4, "Locked", false, false}, Case{2, 3, "3", true, true},
                 Case{2, 1, "1", true, false}}) {
    SCOPED_TRACE(c.level);
    // A fresh harness for each case, so that no button from the case before can be found by name.
    engine::testing::Harness h;
    h.RegisterScene("S", 0, [c](engine::Scene&) {
      // Progress has to be set before the button's Start, which reads it only once.
      sidegames::restaurant::CareerMapManager::userLevelAdvance = c.progress;
      // The object's name stays the same in all cases; the level comes from levelID alone.
      auto* button = engine::GameObject::Create("Level-1");
      button->AddComponent<engine::BoxCollider2D>();
      button->AddComponent<engine::SpriteRenderer>();
      // Built switched off, so the beat seen on level 3 must come from Start.
      button->AddComponent<sidegames::HeartBeatAnimationEffect>()->SetEnabled(false);
      auto* label = engine::GameObject::Create("Label", button->transform());
      label->AddComponent<engine::TextMesh>();
      auto* setup = button->AddComponent<MathLevelSetup>();
      setup->levelID = c.level;
      setup->label = label;
    });
    h.Launch();
    h.Step(1);
    auto* button = engine::GameObject::Find("Level-1");
    EXPECT_EQ(button->transform()->Find("Label")->gameObject()->GetComponent<engine::TextMesh>()->text,
              c.text);
    EXPECT_EQ(button->GetComponent<engine::BoxCollider2D>()->enabled(), c.collider);
    EXPECT_EQ(button->GetComponent<sidegames::HeartBeatAnimationEffect>()->enabled(), c.beat);
    // Alpha and collider both follow the lock, so the one expectation decides the other.
    EXPECT_FLOAT_EQ(button->GetComponent<engine::SpriteRenderer>()->material().color.a,
                    c.collider ? 1.0f : 0.5f);
  }
  // The progress is static and outlives the harness.
  sidegames::restaurant::CareerMapManager::userLevelAdvance = 0;
}

}  // namespace
}  // namespace game::maps
