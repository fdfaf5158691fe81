#pragma once
// The runner test level with enemies built on the spot, placed relative to
// the main camera's view edges.
//
//   EnemyFixture f;  auto* b = f.Spawn(EnemyParts::Kind::patrol, f.RightEdge() + 1);
//   f.h.Step(1);  EXPECT_TRUE(b->patrolinjo);
#include <string>

#include "engine/core/Camera.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/runner/enemies/BabunDogadjaji_new.h"
#include "game/runner/enemies/EnemyParts.h"
#include "game/runner/enemies/KillTheBaboon.h"
#include "game/runner/testlevel/testing/RunnerLevelFixture.h"

namespace game::runner::enemies {

struct EnemyFixture : testlevel::RunnerLevelFixture {
  // A wide view: the running leap starts 30 units inside the right edge.
  EnemyFixture() : RunnerLevelFixture(0.02, 2560, 720) {
    h.RunFor(4.5);  // the camera's intro: the view edges stand still from here
    run::Manage::points = run::Manage::coinsCollected = 0;
  }

  float RightEdge() const { return Edge(1); }
  float LeftEdge() const { return Edge(0); }
  float Edge(float vx) const {
    auto* cam = engine::Camera::main();
    return cam->ViewportToWorldPoint({vx, 0.5f, 10}).x;
  }
  // An enemy group at (x, ground), reset as the level builder resets it.
  BabunDogadjaji_new* Spawn(EnemyParts::Kind kind, float x, const std::string& name = "Baboon",
                            float distance = 2) {
    auto* entity = engine::GameObject::Create("Enemy" + std::to_string(++count));
    entity->transform()->SetPosition({x, testlevel::Layout::groundTop, 0});
    auto* group = engine::GameObject::Create(name, entity->transform());
    EnemyParts::Build(group, kind, "Runner/Level/baboon", 1.2f);
    auto* b = group->transform()->Find("BaboonReal/_MajmunceNadrlja")->gameObject()
                  ->GetComponent<BabunDogadjaji_new>();
    b->distance = distance;
    b->gameObject()->SendMessage("ResetujBabuna");
    return b;
  }
  static engine::Rigidbody2D* Body(BabunDogadjaji_new* b) { return b->parentRigidbody2D.Get(); }
  static KillTheBaboon* Zone(BabunDogadjaji_new* b) {
    return b->transform()->parent()->Find("_BabunNadrlja")->gameObject()->GetComponent<KillTheBaboon>();
  }
  int count = 0;
};

}  // namespace game::runner::enemies
