#pragma once
// A fresh launched scene for physics tests, one fixed step per frame, and
// boxes to put in it.
//
//   engine::testing::PhysicsScene w;
//   auto* box = engine::testing::Box("Box", {0, 3});
//   box->AddComponent<engine::Rigidbody2D>();  w.h.RunFor(1);
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/testing/Harness.h"

namespace engine::testing {

struct PhysicsScene {
  Harness h{{.frameDelta = 0.02, .fixedDelta = 0.02}};

  PhysicsScene() {
    h.RegisterScene("Physics", 0, [](Scene&) {});
    h.Launch();
  }
};

// An object at `at` with a box collider of `size`.
inline GameObject* Box(const char* name, Vector2 at, Vector2 size = {1, 1}, bool trigger = false) {
  auto* o = GameObject::Create(name);
  o->transform()->SetPosition(at);
  auto* box = o->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return o;
}

}  // namespace engine::testing
