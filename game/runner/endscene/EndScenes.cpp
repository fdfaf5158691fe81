/*
 * Builds two scenes in code and registers each builder under a name and a build index. Both lay
 * out the camera, backdrop, board, labels and buttons, share the sign-up parts, and add the
 * controller component last. The object names tie the two sides together: the controllers find the
 * warning, the particles, the board texts and the MAIL line by name and compare the name under the
 * pointer with the button names, so a renamed object needs the same change there.
 */
#include "game/runner/endscene/EndScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "game/frame/ui/FrameObjects.h"
#include "game/runner/endscene/LastScene.h"
#include "game/runner/endscene/ScenaReklama.h"
#include "game/runner/menus/MenuParts.h"

namespace game::runner::endscene {
namespace {

using engine::GameObject;
using namespace menus;

constexpr int kLastSceneIndex = 73;

// Dark letters for the light board.
void Ink(GameObject* label) { label->GetComponent<engine::TextMesh>()->color = {0.36f, 0.22f, 0.16f, 1}; }

// The sign-up's parts: the subscribe button, the bad-address warning and the answer line.
void SignUpParts(engine::Vector3 subscribeAt) {
  auto* subscribe = Button("Button_Subscribe", nullptr, subscribeAt, "RunnerMenus/subscribe", 30);
  // A child of the button, so scaling or hiding the button takes the text along.
  Label("Text", subscribe, {0.35f, 0, -0.01f}, "Subscribe", 0.34f, 31);
  // Built active: each controller's Start finds it by name, keeps the reference and then switches
  // it off.
  auto* warning = Drawn("IncorrectMail", nullptr, {0.8f, -4.45f, 0}, "RunnerMenus/warning", 32);
  Label("Text", warning, {0, 0, -0.01f}, "Please type an e-mail address", 0.24f, 33)
      ->GetComponent<engine::TextMesh>()->color = {0.8f, 0.15f, 0.15f, 1};
  // Starts empty; SignUpScreen::ShowLine finds it by this name for the typed text and the answer.
  Label("MAIL", nullptr, {0.8f, -3.55f, -0.01f}, "", 0.3f, 33);
}

void BuildLastScene(engine::Scene&) {
  frame::CreateSceneCamera("Main Camera");
  Backdrop();
  auto* board = Drawn("EndBoard", nullptr, {0.8f, 1.2f, 0}, "RunnerMenus/end_board", 10);
  Ink(Label("BoardText_Congratulations", board, {0, 0.75f, -0.01f}, "Congratulations!", 0.62f, 11));
  Ink(Label("BoardText_NewLevelsComingSoon", board, {0, -0.55f, -0.01f}, "New levels coming soon!", 0.4f, 11));
  auto* monkey = Drawn("HolderMajmun", nullptr, {-6.2f, -2.3f, 0}, "Hub/monkey", 12);
  monkey->transform()->SetLocalScale({1.5f, 1.5f, 1});
  auto* particles = Drawn("Partikli Finalna scena", nullptr, {0, 0.5f, -0.5f}, "RunnerMenus/confetti", 40);
  particles->transform()->SetLocalScale({1.6f, 1.6f, 1});
  particles->AddComponent<engine::ParticleSystem>();
  Button("Button_Back", nullptr, {-7.6f, 3.8f, 0}, "RunnerMenus/back", 30);
  SignUpParts({0.8f, -2.5f, 0});
  // Added after the parts that its Start looks up by name.
  GameObject::Create("LastScene")->AddComponent<LastScene>();
}

void BuildPromotion(engine::Scene&) {
  frame::CreateSceneCamera("Main Camera");
  Backdrop();
  auto* board = Drawn("Board", nullptr, {0, 1.3f, 0}, "RunnerMenus/end_board", 10);
  Ink(Label("Title", board, {0, 0.75f, -0.01f}, "Want to hear about new levels?", 0.38f, 11));
  Ink(Label("Hint", board, {0, -0.45f, -0.01f}, "Ask a grown-up to subscribe", 0.32f, 11));
  Drawn("HolderMajmun", nullptr, {-6.2f, -2.3f, 0}, "Hub/monkey", 12)->transform()->SetLocalScale({1.5f, 1.5f, 1});
  auto* next = Button("Button_Continue", nullptr, {-1.6f, -2.5f, 0}, "RunnerMenus/continue", 30);
  Label("Text", next, {-0.3f, 0, -0.01f}, "Continue", 0.34f, 31);
  // Only the subscribe button moves, to x 3.0 beside Continue at -1.6; the warning and the MAIL
  // line stay at x 0.8.
  SignUpParts({3.0f, -2.5f, 0});
  GameObject::Create("ScenaReklama")->AddComponent<ScenaReklama>();
}

}  // namespace

void Register() {
  engine::SceneManager::Register(kLastScene, kLastSceneIndex, BuildLastScene);
  // Takes the index after the last scene's, 73 + 1 = 74.
  engine::SceneManager::Register(kPromotionScene, kLastSceneIndex + 1, BuildPromotion);
}

}  // namespace game::runner::endscene
