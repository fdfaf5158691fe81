#pragma once
// The promotion screen between runner levels: the back key goes on to the
// next runner level; "Button_Subscribe" asks for an e-mail address to sign up,
// "Button_Continue" only answers the press.
//
//   obj->AddComponent<ScenaReklama>();
//   ScenaReklama::NextLevelIndex(1, 0);   // world 2's scene, for its second stage
#include "game/runner/endscene/SignUpScreen.h"

namespace game::runner::endscene {

class ScenaReklama : public engine::Behaviour<ScenaReklama, SignUpScreen> {
 public:
  // The build index of the scene that plays the level after stage `stage` of
  // world `set`; -1 after the last one.
  static int NextLevelIndex(int set, int stage);

  void Start() override;
  void Update() override;

 private:
  void GoOn();
  void Press();
  void Release();

  engine::Ref<engine::GameObject> pressed_;
};

}  // namespace game::runner::endscene
