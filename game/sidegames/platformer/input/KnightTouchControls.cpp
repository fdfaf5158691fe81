/*
 * Builds the on-screen controls as children of one stretched rig: a picture box for each control,
 * then the component that turns touches into an axis or a button. The rig's mode component goes on
 * after the children, since it shows or hides those it finds when enabled.
 */
#include "game/sidegames/platformer/input/KnightTouchControls.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "game/sidegames/platformer/input/AxisTouchButton.h"
#include "game/sidegames/platformer/input/ButtonHandler.h"
#include "game/sidegames/platformer/input/MobileControlRigRuntimeConfig.h"
#include "game/sidegames/platformer/screens/KnightUi.h"

namespace game::sidegames::platformer::input {
namespace knight_ui = screens::knight_ui;

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr float kSize = 150;

GameObject* Control(const char* name, GameObject* rig, Vector2 anchor, Vector2 at,
                    const char* picture) {
  GameObject* o = knight_ui::Box(name, rig, anchor, at, {kSize, kSize});
  o->AddComponent<engine::ui::Image>()->SetSprite(
      engine::Sprite::Load(std::string("Platformer/Controls/") + picture));
  return o;
}

// The value is the arrow's end of the axis: -1 steers left and 1 right.
void Arrow(const char* name, GameObject* rig, float x, float value, const char* picture) {
  auto* arrow = Control(name, rig, {0, 0}, {x, 30}, picture)->AddComponent<AxisTouchButton>();
  arrow->axisValue = value;
}

// The object's name matters here: the handler derives the button it presses from it, so renaming
// "FireButton" would change what is pressed.
void Named(const char* name, GameObject* rig, float x, const char* picture) {
  GameObject* o = Control(name, rig, {1, 0}, {x, 30}, picture);
  o->AddComponent<engine::ui::Button>();
  o->AddComponent<ButtonHandler>();
}

}  // namespace

GameObject* BuildKnightTouchControls(GameObject* canvas) {
  // Hands the input layer the same rule the rig applies, so both arrive at one mode.
  engine::platformer::VirtualInput::chooseMode = MobileControlRigRuntimeConfig::Choose;
  GameObject* rig = engine::ui::CreateUIObject("TouchControls", canvas);
  knight_ui::Stretch(rig);
  Arrow("LeftButton", rig, 30, -1, "arrow_left");
  // The left arrow covers 30 to 180, so starting at 60 + 150 = 210 leaves a gap of 30.
  Arrow("RightButton", rig, 60 + kSize, 1, "arrow_right");
  // Left of the pause, thunder and attack column.
  Named("JumpButton", rig, -250, "jump");
  // From -250 to -430 is 180: one control of 150 and a gap of 30.
  Named("FireButton", rig, -280 - kSize, "fire");
  rig->AddComponent<MobileControlRigRuntimeConfig>();
  return rig;
}

}  // namespace game::sidegames::platformer::input
