// The small developer scripts: the growing force, the list kept as long as
// another, and the Chinese test line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/Harness.h"
#include "game/devtools/ChineseLogTester.h"
#include "game/devtools/TestClass.h"
#include "game/devtools/TwoArrays.h"
#include "game/devtools/UbrzanjeTest.h"

namespace {

// Checks the speed of a free body against sums worked out by hand, which also fixes the order: the
// force is applied first and raised afterwards.
TEST(UbrzanjeTest, AppliesAForceGrowingByFiveEachPhysicsStep) {
  engine::testing::Harness h;
  game::devtools::UbrzanjeTest* push = nullptr;
  engine::Rigidbody2D* body = nullptr;
  h.RegisterScene("Test", 0, [&](engine::Scene&) {
    auto* obj = engine::GameObject::Create("Box");
    body = obj->AddComponent<engine::Rigidbody2D>();
    // Without gravity and with a mass of 1, the push alone changes the speed.
    body->SetGravityScale(0);
    body->SetMass(1);
    push = obj->AddComponent<game::devtools::UbrzanjeTest>();
  });
  h.Launch();
  const double dt = 0.02;
  std::vector<float> speeds;
  while (speeds.size() < 3) {
    // A harness step need not contain a physics step. A changed force marks one that did, so the
    // speed is sampled only then.
    float before = push->force;
    h.Step();
    if (push->force != before) speeds.push_back(body->velocity().y);
  }
  // v grows by force * dt / mass per step: 100, then 105, then 110.
  EXPECT_NEAR(speeds[0], 100 * dt, 1e-3);
  // Speeds add up: 205 * 0.02 = 4.1 after two steps and 315 * 0.02 = 6.3 after three.
  EXPECT_NEAR(speeds[1], (100 + 105) * dt, 1e-3);
  EXPECT_NEAR(speeds[2], (100 + 105 + 110) * dt, 1e-3);
  // Already holds the value for the fourth step.
  EXPECT_FLOAT_EQ(push->force, 115);
}

// Calls OnValidate directly, without a harness. A single "a" is repeated to fill three places, a
// longer list loses its tail, and an empty one is filled with empty strings.
TEST(TwoArrays, KeepsArray1AsLongAsArray2) {
  const struct {
    std::vector<std::string> array1, array2, expected;
  } cases[] = {
      {{"a"}, {"x", "y", "z"}, {"a", "a", "a"}},
      {{"a", "b", "c", "d"}, {"x", "y", "z"}, {"a", "b", "c"}},
      {{"a", "b"}, {"x", "y"}, {"a", "b"}},
      {{}, {"x", "y"}, {"", ""}},
  };
  for (const auto& c : cases) {
    game::devtools::TwoArrays arrays;
    arrays.array1 = c.array1;
    arrays.array2 = c.array2;
    arrays.OnValidate();
    EXPECT_EQ(arrays.array1, c.expected);
  }
}

TEST(ChineseLogTester, WritesOneChineseLineAtStart) {
  engine::testing::Harness h;
  h.RegisterScene("Test", 0, [](engine::Scene&) {
    engine::GameObject::Create("Tester")->AddComponent<game::devtools::ChineseLogTester>();
  });
  h.Launch();
  h.Step();
  EXPECT_TRUE(h.LogContains("【中文日志测试】你好，世界，DebugLogManager 是否正确显示这条中文信息？"));
  EXPECT_EQ(game::devtools::TestClass{}.myArray, (std::vector<std::int32_t>{2, 43, 12}));
}

}  // namespace
