#pragma once
// Pointer callbacks of world objects (cards, pieces, map pins): a component on
// an object with a collider implements the ones it needs. The mouse (or the
// first finger, simulating it) is traced from the cameras into the scene.
//
//   class Card : public engine::Behaviour<Card>, public engine::MouseReceiver {
//     void OnMouseUpAsButton() override { Flip(); }   // released over the card it went down on
//   };
namespace engine {

class MouseReceiver {
 public:
  virtual ~MouseReceiver() = default;
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}  // to the object pressed, wherever the release happens
  virtual void OnMouseUpAsButton() {}
  virtual void OnMouseDrag() {}  // each frame after the press while the button is held
  virtual void OnMouseEnter() {}
  virtual void OnMouseOver() {}
  virtual void OnMouseExit() {}
};

}  // namespace engine
