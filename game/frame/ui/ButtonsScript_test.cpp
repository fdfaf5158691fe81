/*
 * Plays mouse input against a small scene and checks the feedback of ButtonsScript through scale,
 * material colour and log. The fixture supplies the camera, the script's object and helpers that
 * place a button and convert its world x to a screen point. The cases cover a click, a release
 * elsewhere, the exempt name and empty space.
 */
#include "game/frame/ui/ButtonsScript.h"

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"

namespace game::frame {
namespace {

class ButtonsScriptTest : public ::testing::Test {
 protected:
  ButtonsScriptTest() : input_(h_, engine::testing::InputDriver::Pointer::Mouse) {
    h_.Launch();
    // RaycastName looks the camera up by this exact name.
    auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    cam->gameObject()->SetTag("MainCamera");
    // With the ray depth of 10, a camera at z -10 puts the pointer's world point on the buttons'
    // plane, z 0.
    cam->transform()->SetPosition({0, 0, -10});
    engine::GameObject::Create("Buttons")->AddComponent<ButtonsScript>();
  }
  // A 2 x 2 button at world (x, 0); the screen shows 108 pixels per unit around (960, 540).
  engine::SpriteRenderer* Button(const std::string& name, float x) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition({x, 0, 0});
    go->transform()->SetLocalScale({2, 2, 1});
    // The unit collider is doubled by the object's scale, so a button at x 4 covers 3 to 5.
    go->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    auto m = std::make_shared<engine::Material>("Button");
    // The alpha differs from 1 so that a change to it while darkening would show.
    m->color = {1, 0.9f, 0.5f, 0.7f};
    r->SetSharedMaterial(m);
    return r;
  }
  // For example, x 4 gives pixel 1392 and x -6 gives pixel 312, both at height 540.
  static engine::Vector2 At(float x) { return {960 + x * 108, 540}; }

  engine::testing::Harness h_;
  engine::testing::InputDriver input_;
};

TEST_F(ButtonsScriptTest, PressShrinksAndDarkensAndReleaseOnItRestoresAndLogs) {
  engine::SpriteRenderer* play = Button("Play", 0);
  auto original = play->sharedMaterial();
  h_.Step();
  input_.Press(At(0));
  EXPECT_EQ(play->transform()->localScale(), (engine::Vector3{1.6f, 1.6f, 0.8f}));
  engine::Color c = play->sharedMaterial()->color;
  EXPECT_NEAR(c.r, 0.8f, 1e-6f);
  EXPECT_NEAR(c.g, 0.7f, 1e-6f);
  EXPECT_NEAR(c.b, 0.3f, 1e-6f);
  EXPECT_EQ(c.a, 0.7f);
  EXPECT_EQ(original->color, (engine::Color{1, 0.9f, 0.5f, 0.7f}));  // the shared one is untouched

  input_.Release();
  EXPECT_EQ(play->transform()->localScale(), (engine::Vector3{2, 2, 1}));
  // Compares colours, not pointers, because release installs a copy of the material.
  EXPECT_EQ(play->sharedMaterial()->color, original->color);
  EXPECT_TRUE(h_.LogContains("[ButtonsScript] clicked Play"));
}

TEST_F(ButtonsScriptTest, ReleasingOffTheButtonRestoresItWithoutAClick) {
  engine::SpriteRenderer* shop = Button("Shop", 0);
  // Gives the release another button to hit, so the name found then is "Settings" and not the
  // pressed "Shop".
  Button("Settings", 4);
  h_.Step();
  input_.Press(At(0));
  input_.Move(At(4));
  input_.Release();
  EXPECT_EQ(shop->transform()->localScale(), (engine::Vector3{2, 2, 1}));
  EXPECT_EQ(shop->sharedMaterial()->color, (engine::Color{1, 0.9f, 0.5f, 0.7f}));
  EXPECT_FALSE(h_.LogContains("clicked"));
}

TEST_F(ButtonsScriptTest, PlayerNameAndEmptySpaceAreNeverPressed) {
  engine::SpriteRenderer* name = Button("PlayerName", 0);
  auto original = name->sharedMaterial();
  h_.Step();
  input_.Press(At(0));
  EXPECT_EQ(name->transform()->localScale(), (engine::Vector3{2, 2, 1}));
  // The very same material instance remains, since Press returns before making any copy.
  EXPECT_EQ(name->sharedMaterial(), original);
  input_.Release();
  EXPECT_EQ(name->transform()->localScale(), (engine::Vector3{2, 2, 1}));
  EXPECT_TRUE(h_.LogContains("clicked PlayerName"));  // tapped all the same

  // Removes the "clicked PlayerName" entry, which would otherwise match the last check.
  engine::Log::Clear();
  // No button covers x -6, so the stored name is empty and the release returns before logging.
  input_.Press(At(-6));
  input_.Release();
  EXPECT_FALSE(h_.LogContains("clicked"));
}

}  // namespace
}  // namespace game::frame
