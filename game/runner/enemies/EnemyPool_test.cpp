// The level builder's enemy pool members carry the enemy parts, and the
// builder's placement reaches them: they come out of the pool armed.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/testing/Harness.h"
#include "game/frame/store/StagesParser.h"
#include "game/runner/enemies/BabunDogadjaji_new.h"
#include "game/runner/level/EntityProperties.h"
#include "game/runner/level/LevelContent.h"
#include "game/runner/level/LevelFactory.h"
#include "game/runner/level/LevelFactoryKind.h"

namespace game::runner::enemies {
namespace {

using engine::GameObject;

// Builds world 0's content in a harness scene, launches it, steps once and looks into the enemy
// pool. Five members are checked for the behaviour flag their kind calls for and for being a
// gorilla or not. Then a spear gorilla goes through ResetBaboon, and its state is read before and
// after, so the change is shown to come from that call.
TEST(EnemyPoolMembers, EachKindGetsItsBehaviourAndPlacedOnesAreArmed) {
  // Above the highest minimum level among world 0's enemies, the spear gorilla's 13.
  frame::StagesParser::currentLevel = 14;
  engine::testing::Harness h({.frameDelta = 0.02, .fixedDelta = 0.02});
  h.RegisterScene("World", 0, [&](engine::Scene&) {
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* c = cam->AddComponent<engine::Camera>();
    c->SetOrthographicSize(7.5f);
    c->SetAspect(16.0f / 9);
    // Comes after the tagged camera, because the content looks for the "MainCamera" tag to hang
    // its destroyer on.
    level::BuildLevelContent(0);
  });
  h.Launch();
  h.Step();
  GameObject* pool = GameObject::Find("__EnemiesPool");
  ASSERT_NE(pool, nullptr);
  // The flag is a pointer to member, so one loop body reads a different bool for each kind.
  struct Case { const char* member; bool BabunDogadjaji_new::*flag; bool gorilla; };
  for (Case c : {Case{"Baboon", &BabunDogadjaji_new::patrol, false},
                 Case{"FlyingBaboon", &BabunDogadjaji_new::fly, false},
                 Case{"BoomerangBaboon", &BabunDogadjaji_new::boomerang, false},
                 Case{"FlyingGorilla", &BabunDogadjaji_new::fly, true},
                 Case{"SpearGorilla", &BabunDogadjaji_new::koplje, true}}) {
    // The name appears twice because a member holds a group of the same name, and the parts are
    // built under that group.
    engine::Transform* t =
        pool->transform()->Find(std::string(c.member) + "/" + c.member + "/BaboonReal/_MajmunceNadrlja");
    ASSERT_NE(t, nullptr) << c.member;
    auto* b = t->gameObject()->GetComponent<BabunDogadjaji_new>();
    ASSERT_NE(b, nullptr) << c.member;
    EXPECT_TRUE(b->*c.flag) << c.member;
    EXPECT_EQ(b->isGorilla, c.gorilla) << c.member;
  }
  // The builder's placement call, on a member as a slot takes it.
  GameObject* member = pool->transform()->Find("SpearGorilla")->gameObject();
  auto* b = member->GetComponentInChildren<BabunDogadjaji_new>(true);
  // Still off while it waits in the pool; without this check the one after the reset would prove
  // little.
  EXPECT_TRUE(b->ugasen);
  level::detail::ResetBaboon(*member->GetComponent<level::EntityProperties>());
  EXPECT_FALSE(b->ugasen);
  EXPECT_TRUE(b->proveraJednom);
  EXPECT_TRUE(b->enabled());
}

}  // namespace
}  // namespace game::runner::enemies
