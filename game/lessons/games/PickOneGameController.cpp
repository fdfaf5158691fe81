/*
 * Builds and judges levels in which one of several buttons is the answer. A derived game calls
 * BeginLevel first, then builds the background under the board's root and the guide and choice
 * panels on the lesson canvas. A tap passes through the Guarded wrapper to the game's own handler,
 * which hands its verdict to Answer for the sound, progress and completion or the shake. Because
 * the panels do not hang under root, they are remembered separately and Dispose removes them
 * itself.
 */
#include "game/lessons/games/PickOneGameController.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/lessons/core/AudioFeedback.h"
#include "game/lessons/core/LevelParamUtils.h"
#include "game/lessons/core/MathGameManager.h"
#include "game/lessons/core/ResourcePathGuard.h"
#include "game/lessons/games/CountBoard.h"
#include "game/lessons/ui/GuideText.h"
#include "game/lessons/ui/RuntimeUIFactory.h"
#include "game/lessons/ui/UILayout.h"
#include "game/lessons/ui/UIShaker.h"

namespace MathGame::Games {

void PickOneGameController::Initialize(engine::Transform* parent,
                                       const Core::LevelConfig* levelConfig) {
  BaseMathGameController::Initialize(parent, levelConfig);
}

std::shared_ptr<engine::Sprite> PickOneGameController::FallbackSprite() {
  // Made on the first call and then shared by all callers, so a change to it would show
  // everywhere. The 16 bytes are four pixels of four channels, all at 255.
  static std::shared_ptr<engine::Sprite> fallback;
  if (!fallback) {
    auto texture = engine::Texture2D::Create(2, 2, std::vector<std::uint8_t>(16, 255), "white");
    fallback = engine::Sprite::Create(texture, {0, 0, 2, 2}, {0.5f, 0.5f}, 100);
  }
  return fallback;
}

float PickOneGameController::ViewWidth() {
  const engine::Camera* cam = engine::Camera::main();
  // With a view 10 high and an aspect of 1.6 this gives 16. Callers that divide by the width have
  // to expect the 0.
  return cam ? CountBoard::ViewHeight() * cam->aspect() : 0;
}

void PickOneGameController::ResizeBackgroundToViewport(engine::GameObject* obj) {
  // A null object or one without a sprite renderer is left as it is.
  auto* renderer = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (renderer) CountBoard::FitToView(obj->transform(), renderer->sprite.get());
}

void PickOneGameController::BeginLevel() {
  // The base is named explicitly: a plain StartLevel() would reach the derived override, which
  // calls BeginLevel again without end.
  BaseMathGameController::StartLevel();
  completed = false;
  // Sounds already set by the lesson win over the level's. A name taken from the level stays in
  // the field, so a later start of the same controller keeps it.
  if (sfxSuccess.empty())
    sfxSuccess = Core::LevelParamUtils::GetString(Level(), "successAudio", "");
  if (sfxFail.empty()) sfxFail = Core::LevelParamUtils::GetString(Level(), "failAudio", "");
}

void PickOneGameController::CreateBackground(const std::string& path, const char* owner) {
  // Without a path no "BG" object is made, so root then holds one child fewer.
  if (path.empty()) return;
  engine::GameObject* bg = engine::GameObject::Create("BG", root.Get());
  auto* renderer = bg->AddComponent<engine::SpriteRenderer>();
  // The sprite has to be set before the resize, which reads it to find the scale. The low sorting
  // order keeps the background behind the items.
  renderer->sprite = Core::ResourcePathGuard::LoadSprite(path, owner);
  renderer->sortingOrder = -100;
  ResizeBackgroundToViewport(bg);
}

void PickOneGameController::CreateGuideAndChoice(const std::string& text,
                                                 std::vector<Choice> choices,
                                                 engine::Vector2 choicePanelSize,
                                                 const char* guideName, const char* choiceName) {
  CreateGuidePanel(text, guideName);
  CreateChoicePanel(std::move(choices), choicePanelSize, choiceName);
}

void PickOneGameController::CreateGuidePanel(const std::string& text, const char* name) {
  engine::Transform* canvas = UI::RuntimeUIFactory::EnsureCanvas()->transform();
  // The old panel is looked up before the new one exists, so the search by name cannot hit the new
  // one.
  if (engine::Transform* old = canvas->Find(name)) engine::Destroy(old->gameObject());
  engine::GameObject* guide = UI::RuntimeUIFactory::CreatePanel(name, canvas);
  UI::UILayout::Place(guide, {0.5f, 1}, {1100, 80}, {0, -60});
  // Dispose reaches only the panel kept here, so a level should build a single guide.
  guidePanel_ = guide;
  UI::GuideText* label = UI::RuntimeUIFactory::CreateGuideText(guide->transform(), text);
  UI::UILayout::Place(label->gameObject(), {0.5f, 0.5f}, {1100, 56}, {0, 0});
  // The bar is a child of the guide panel and goes away with it.
  CreateProgressBar(guide->transform());
}

void PickOneGameController::CreateChoicePanel(std::vector<Choice> choices,
                                              engine::Vector2 panelSize, const char* name) {
  engine::Transform* canvas = UI::RuntimeUIFactory::EnsureCanvas()->transform();
  if (engine::Transform* old = canvas->Find(name)) engine::Destroy(old->gameObject());
  engine::GameObject* panel = UI::RuntimeUIFactory::CreatePanel(name, canvas);
  UI::UILayout::Place(panel, {0.5f, 0}, panelSize, {0, 80});
  choicePanel_ = panel;
  const ButtonStyleConfig style = GetButtonStyleConfig("choiceButton");
  for (Choice& choice : choices) {
    engine::ui::Button* button =
        UI::RuntimeUIFactory::CreateButton(choice.label, panel->transform());
    engine::ui::RectOf(button->gameObject())->SetAnchoredPosition({choice.x, 0});
    // The style comes before the picture, because AddPicture measures the button's height as the
    // style leaves it.
    ApplyButtonStyle(button, &style);
    AddPicture(button, choice);
    // The handler is moved out of the choice, so this has to be the last use of it.
    button->onClick.AddListener(Guarded(std::move(choice.onTap)));
  }
}

void PickOneGameController::AddPicture(engine::ui::Button* button, const Choice& choice) {
  if (!choice.picture) return;
  auto* rect = engine::ui::RectOf(button->gameObject());
  const float pad = kFramePadding;
  // With a button 100 high and a padding of 10 the picture is 80 wide, its centre lies at 50 and
  // the text begins at 95. The lower bound of 1 keeps the side positive on a button lower than its
  // padding.
  const float side = std::max(rect->sizeDelta().y - 2 * pad, 1.0f);
  engine::GameObject* obj = engine::ui::CreateUIObject("Picture", button->gameObject());
  auto* image = obj->AddComponent<engine::ui::Image>();
  image->SetSprite(choice.picture);
  image->SetColor(choice.pictureColor);
  image->SetPreserveAspect(true);
  // Taps on the picture must go to the button beneath it.
  image->SetRaycastTarget(false);
  UI::UILayout::Place(obj, {0, 0.5f}, {side, side}, {pad + side / 2, 0});
  if (auto* label = button->GetComponentInChildren<engine::ui::Text>(true)) {
    auto* labelRect = engine::ui::RectOf(label->gameObject());
    // Only the left edge of the text moves; its lower offset is kept.
    labelRect->SetOffsetMin({pad + side + pad / 2, labelRect->offsetMin().y});
  }
}

void PickOneGameController::PlayGuide(const std::string& guideAudio) const {
  if (!guideAudio.empty()) Core::AudioFeedback::PlayGuide(guideAudio, 1);
}

std::function<void()> PickOneGameController::Guarded(std::function<void()> action) const {
  // The actions usually hold a raw `this`, while the button sits on the canvas and may outlast the
  // controller. The weak pointer expires with the controller's token; a shared one would keep the
  // token alive and defeat the test. It is tested only before the action starts.
  std::weak_ptr<int> alive = lifeToken_;
  return [alive, action = std::move(action)] {
    if (!alive.expired() && action) action();
  };
}

// Does not look at `completed` itself: callers have to turn away taps after the right answer, or
// each would add another progress step.
void PickOneGameController::Answer(bool right, const std::string& completionLine) {
  if (right) {
    if (!sfxSuccess.empty()) Core::AudioFeedback::PlaySuccess(sfxSuccess, 1);
    UpdateProgressDisplay(1);
    completed = true;
    engine::Log::Info(completionLine);
    return;
  }
  if (!sfxFail.empty()) Core::AudioFeedback::PlayFail(sfxFail, 1);
  auto* manager = FindManager();
  // The shake is a routine run by the manager, so without a manager or a board only the sound is
  // left. The panels stay still, as they are not under root.
  if (root && manager)
    manager->StartRoutine(UI::UIShaker::StartShakeTransform(root.Get(), 0.2f, 0.15f));
}

void PickOneGameController::Dispose() {
  BaseMathGameController::Dispose();
  // Either panel may be absent, for a game that built only one of them or was disposed before its
  // start.
  if (auto* panel = guidePanel_.Get()) engine::Destroy(panel);
  if (auto* panel = choicePanel_.Get()) engine::Destroy(panel);
}

}  // namespace MathGame::Games
