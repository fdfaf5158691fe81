#pragma once
// The runner's closing scene: the door opens over a congratulations board,
// particles follow 0.75 s later, the back key or button returns to the hub,
// and the subscribe button asks for an e-mail address to sign up.
//
//   obj->AddComponent<LastScene>();     // the scene holds the board, buttons and labels
//   // release over "Button_Back": gameplay music stops, the hub (build index 1) loads
#include "engine/render/TextMesh.h"
#include "game/runner/endscene/SignUpScreen.h"

namespace game::runner::endscene {

class LastScene : public engine::Behaviour<LastScene, SignUpScreen> {
 public:
  static constexpr double kParticleDelay = 0.75;

  engine::Ref<engine::GameObject> majmunLogo, partikli, temp;
  engine::Ref<engine::TextMesh> boardText, boardText_black;

  void UkljuciPartikle();

  static void DeclareMethods(engine::MethodTable& t);
  void Start() override;
  void Update() override;

 private:
  void Press();
  void Release();
};

}  // namespace game::runner::endscene
