#pragma once
// A fresh scene for the platformer kit, stepped at one physics step per
// frame, with blocks of level and a character to put in it.
//
//   KitScene s;  s.Ground(-5, 5, 0);  auto* c = s.Hero({0, 2});
//   c->SetHorizontalMove(1);  s.h.RunFor(1);
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platformer/Character.h"
#include "engine/platformer/CharacterController2D.h"
#include "engine/platformer/KillOnTouch.h"
#include "engine/platformer/PlatformerLayers.h"
#include "engine/testing/Harness.h"

namespace engine::platformer::testing {

struct KitScene {
  engine::testing::Harness h{{.frameDelta = 0.02, .fixedDelta = 0.02}};

  KitScene() {
    h.RegisterScene("Kit", 0, [](Scene&) {});
    h.Launch();
  }

  // A solid block from x0 to x1 whose top is at `top`, one unit deep.
  GameObject* Ground(float x0, float x1, float top, int layer = kGroundLayer) {
    auto* o = GameObject::Create("Ground");
    o->SetLayer(layer);
    o->transform()->SetPosition({(x0 + x1) / 2, top - 0.5f, 0});
    o->AddComponent<BoxCollider2D>()->SetSize({x1 - x0, 1});
    return o;
  }
  GameObject* OneWay(float x0, float x1, float top) {
    GameObject* o = Ground(x0, x1, top, kOneWayLayer);
    o->GetComponent<BoxCollider2D>()->SetSize({x1 - x0, 0.25f});
    o->transform()->SetPosition({(x0 + x1) / 2, top - 0.125f, 0});
    return o;
  }
  GameObject* Spikes(float x0, float x1, float bottom) {
    auto* o = GameObject::Create("Spikes");
    o->transform()->SetPosition({(x0 + x1) / 2, bottom + 0.2f, 0});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize({x1 - x0, 0.4f});
    box->SetIsTrigger(true);
    o->AddComponent<KillOnTouch>();
    return o;
  }
  // A ramp rising from (x0, y0) to (x1, y1).
  GameObject* Ramp(float x0, float x1, float y0, float y1) {
    auto* o = GameObject::Create("Ramp");
    o->SetLayer(kGroundLayer);
    o->AddComponent<PolygonCollider2D>()->SetPoints({{x0, y0}, {x1, y0}, {x1, y1}});
    return o;
  }
  // A 0.8 x 1.5 character standing with its centre at `at`.
  Character* Hero(Vector3 at) {
    auto* o = GameObject::Create("Hero");
    o->SetLayer(kCharacterLayer);
    o->transform()->SetPosition(at);
    o->AddComponent<Rigidbody2D>();
    o->AddComponent<BoxCollider2D>()->SetSize({0.8f, 1.5f});
    o->AddComponent<CharacterController2D>();
    return o->AddComponent<Character>();
  }

  static Vector3 At(const Character* c) { return c->transform()->position(); }
  static bool Grounded(const Character* c) { return c->controller()->isGrounded(); }
};

}  // namespace engine::platformer::testing
