#pragma once
// Injects pointer and key input into a harnessed engine and steps the frames
// it takes, so a test reads like a player's actions. Touch by default (the
// game runs on phones); the mouse on request.
//
//   engine::testing::InputDriver input(h);
//   ASSERT_TRUE(input.ClickButton("Canvas/Popup/OkButton"));
//   input.Drag({100, 100}, {400, 100}, 10);  input.BackKey();
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/InputService.h"
#include "engine/testing/Harness.h"

namespace engine {
class GameObject;
}

namespace engine::testing {

class InputDriver {
 public:
  enum class Pointer { Touch, Mouse };

  explicit InputDriver(Harness& harness, Pointer pointer = Pointer::Touch);

  // One frame each: the event applies at the start of the frame stepped.
  void Press(Vector2 screenPoint, int finger = 0);
  void Move(Vector2 screenPoint, int finger = 0);
  void Release(int finger = 0);  // where the finger (or mouse) last was
  // Press and release at one point: two frames for a touch (it shows Began,
  // then Ended), one for the mouse.
  void Tap(Vector2 screenPoint);
  // Press at `from`, `frames` moves in equal steps to `to`, `holdFrames`
  // frames held still there (for things that trail the finger), release:
  // frames + holdFrames + 2 frames.
  void Drag(Vector2 from, Vector2 to, int frames, int holdFrames = 0);
  // The same from the screen centre of the object at `path` to that of
  // `targetPath`. False, with a logged error, when either is missing.
  bool DragObject(std::string_view path, std::string_view targetPath, int frames,
                  int holdFrames = 0);
  // Two fingers either side of `center` on a horizontal line, from
  // `fromDistance` apart to `toDistance` over `frames` moves: frames + 2 frames.
  void Pinch(Vector2 center, float fromDistance, float toDistance, int frames);

  // Taps the centre of the object at `path` (a UI rect's centre through its
  // canvas, else a world object's position through the main camera).
  // False, with a logged error, when there is no such object.
  bool ClickButton(std::string_view path);
  // Where the object's centre is on the screen, if it can be worked out.
  static std::optional<Vector2> ScreenCenterOf(const GameObject* obj);

  // Down and up in one frame.
  void PressKey(KeyCode key);
  void BackKey() { PressKey(KeyCode::Escape); }
  // Text typed in one frame ('\b' deletes, '\n' submits).
  void Type(std::string text);

  InputService& input();

 private:
  Harness& harness_;
  Pointer pointer_;
  std::map<int, Vector2> lastPosition_;
};

}  // namespace engine::testing
