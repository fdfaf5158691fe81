// The second controller class: its own registration and respawn switch, and
// the camera intro reported to the log.
#include "game/runner/player/MonkeyEnemyController2D.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

namespace game::runner::player {
namespace {

TEST(MonkeyEnemyController, KeepsItsOwnInstanceAndSwitchAndLogsTheIntroPan) {
  engine::testing::Harness h;
  h.Launch();
  auto* monkey = engine::GameObject::Create("Monkey")->AddComponent<MonkeyController2D>();
  auto* obj = engine::GameObject::Create("Enemy Monkey");
  obj->SetActive(false);
  engine::GameObject::Create("PlayerFocus2D", obj->transform());
  auto* copy = obj->AddComponent<MonkeyEnemyController2D>();
  obj->SetActive(true);
  MonkeyController2D::canRespawnThings = false;
  MonkeyEnemyController2D::canRespawnThings = false;
  h.Step();
  EXPECT_EQ(MonkeyController2D::Instance(), monkey);
  EXPECT_EQ(MonkeyEnemyController2D::Instance(), copy);
  EXPECT_TRUE(MonkeyController2D::canRespawnThings);  // each start sets its own
  EXPECT_TRUE(MonkeyEnemyController2D::canRespawnThings);
  h.RunFor(1.6);
  EXPECT_TRUE(h.LogContains("镜头x1: 0"));
  EXPECT_TRUE(h.LogContains("镜头 target x: -14.5"));
  EXPECT_TRUE(h.LogContains("镜头x2: "));
  h.RunFor(2);
  EXPECT_TRUE(h.LogContains("镜头++++++++: "));
}

}  // namespace
}  // namespace game::runner::player
