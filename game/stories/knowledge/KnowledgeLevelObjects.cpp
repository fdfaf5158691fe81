/*
 * Assembles the knowledge quiz's level objects and screen panel in code and plugs them into the
 * knight game. RegisterKnowledgeLevelObjects only stores two hooks, so it must run before the game
 * scene is built. The scene hook then registers the chest and plank zone as templates and creates
 * the question database and the panel. The template builders set up colliders, pictures and texts
 * and wire them into the components that run the quiz.
 */
#include "game/stories/knowledge/KnowledgeLevelObjects.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platformer/PlatformerLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/sidegames/platformer/KnightExtensions.h"
#include "game/sidegames/platformer/objects/LevelObjectTemplates.h"
#include "game/stories/knowledge/AnswerPlatform.h"
#include "game/stories/knowledge/KnowledgeChest.h"
#include "game/stories/knowledge/KnowledgePlatformZone.h"
#include "game/stories/knowledge/KnowledgeShooter.h"
#include "game/stories/quiz/KnowledgeManager.h"
#include "game/stories/quiz/QuizUIController.h"

namespace ViveradovUdiri {
namespace {

using engine::GameObject;
using engine::Vector2;
namespace platformer = game::sidegames::platformer;

constexpr int kPlatformCount = 3;
// The planks are 1.6 wide, so centres 2 apart leave a gap of 0.4 between neighbours.
constexpr float kPlatformGap = 2;  // centre to centre, a short jump apart

engine::SpriteRenderer* Picture(GameObject* obj, const std::string& sprite, int order) {
  auto* r = obj->AddComponent<engine::SpriteRenderer>();
  r->sprite = engine::Sprite::Load("Platformer/Objects/" + sprite);
  r->sortingOrder = order;
  return r;
}

engine::BoxCollider2D* Box(GameObject* obj, Vector2 size, Vector2 offset, bool trigger) {
  auto* box = obj->AddComponent<engine::BoxCollider2D>();
  box->SetSize(size);
  box->SetOffset(offset);
  box->SetIsTrigger(trigger);
  return box;
}

// The text is anchored at its lower centre, so `at` marks the bottom of the words and longer texts
// grow upward, away from what is below.
engine::TextMesh* Words(GameObject* parent, const char* name, engine::Vector3 at, int size) {
  GameObject* obj = GameObject::Create(name, parent->transform());
  obj->transform()->SetLocalPosition(at);
  auto* t = obj->AddComponent<engine::TextMesh>();
  t->font = "ARIBLK";
  t->fontSize = size;
  t->characterSize = 0.25f;
  t->anchor = engine::TextAnchor::LowerCenter;
  t->alignment = engine::TextAlignment::Center;
  t->color = {0.1f, 0.1f, 0.3f, 1};
  return t;
}

// The chest stands on its point; its trigger covers it.
GameObject* BuildChest() {
  GameObject* obj = GameObject::Create("KnowledgeChest");
  auto* chest = obj->AddComponent<Interaction::KnowledgeChest>();
  chest->quizTag = "math";
  chest->spriteRenderer = Picture(obj, "chest_closed", 5);
  chest->closedSprite = chest->spriteRenderer->sprite;
  chest->openSprite = engine::Sprite::Load("Platformer/Objects/chest_open");
  chest->rewardPrefab = platformer::objects::kGemTemplate;
  // A height of 1 with its centre at 0.5 spans 0 to 1 above the chest's point.
  Box(obj, {1, 1}, {0, 0.5f}, true);
  GameObject* spawn = GameObject::Create("RewardPoint", obj->transform());
  // Half a unit above the trigger's top, so the reward comes out over the chest.
  spawn->transform()->SetLocalPosition({0, 1.5f, 0});
  chest->spawnPoint = spawn->transform();
  return obj;
}

// A row of planks at jump height past the zone's point; the question hangs
// over them. The player poses it by walking into the zone.
GameObject* BuildPlatformZone() {
  GameObject* obj = GameObject::Create("KnowledgePlatformZone");
  auto* zone = obj->AddComponent<Platforming::KnowledgePlatformZone>();
  zone->quizTag = "math";
  // Reaches from the ground to a height of 3, so a jumping player is caught too. It ends at x 0.5,
  // short of the first plank's left edge at 1.5 - 0.8 = 0.7, so the question is posed before a
  // plank is reached.
  Box(obj, {1, 3}, {0, 1.5f}, true);
  // Sized so the longest question fits the view around the knight as he
  // walks in, in every language.
  zone->questionDisplay = Words(obj, "Question", {3.5f, 3.6f, 0}, 28);
  for (int i = 0; i < kPlatformCount; ++i) {
    GameObject* p = GameObject::Create("AnswerPlatform" + std::to_string(i + 1), obj->transform());
    p->SetLayer(engine::platformer::kGroundLayer);
    // Puts the centres at x 1.5, 3.5 and 5.5; the question at 3.5 hangs over the middle plank.
    p->transform()->SetLocalPosition({1.5f + kPlatformGap * i, 2, 0});
    Picture(p, "answer_plank", 4);
    // The solid box's top is at 0.2, exactly where the trigger below begins (0.35 - 0.15). The
    // trigger is also 0.1 narrower on each side, so bumping the plank from the side or from below
    // doesn't count as an answer. AnswerPlatform tells the two boxes apart by their trigger flag.
    Box(p, {1.6f, 0.4f}, {0, 0}, false);
    Box(p, {1.4f, 0.3f}, {0, 0.35f}, true);  // where the player's feet land
    auto* platform = p->AddComponent<Platforming::AnswerPlatform>();
    platform->optionDisplay = Words(p, "Option", {0, 0.4f, 0}, 32);
  }
  return obj;
}

engine::ui::Text* Label(GameObject* parent, const char* name, Vector2 at, Vector2 size, int font) {
  GameObject* o = engine::ui::CreateUIObject(name, parent);
  auto* rt = engine::ui::RectOf(o);
  rt->SetAnchoredPosition(at);
  rt->SetSizeDelta(size);
  auto* t = o->AddComponent<engine::ui::Text>();
  t->SetFont("ARIBLK");
  t->SetFontSize(font);
  t->SetAlignment(engine::TextAnchor::MiddleCenter);
  t->SetColor({1, 1, 1, 1});
  return t;
}

// Builds the panel's objects and hands each one to the QuizUIController, which sits on the canvas
// rather than on the panel root, so hiding the root doesn't switch off the controller's own
// object.
void BuildPanel() {
  // The scene may already have an event system, and a second one is not wanted.
  if (!GameObject::Find("EventSystem"))
    GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
  GameObject* canvas = engine::ui::CreateCanvas("QuizCanvas");
  auto* panel = canvas->AddComponent<UI::QuizUIController>();
  GameObject* root = engine::ui::CreateUIObject("QuizPanel", canvas);
  engine::ui::RectOf(root)->SetSizeDelta({1000, 620});
  root->AddComponent<engine::ui::Image>()->SetColor({0.1f, 0.12f, 0.25f, 0.94f});
  panel->panelRoot = root;
  panel->titleText = Label(root, "Title", {0, 250}, {900, 60}, 40);
  panel->questionText = Label(root, "Question", {0, 140}, {900, 120}, 48);
  panel->feedbackText = Label(root, "Feedback", {0, -240}, {900, 80}, 30);
  GameObject* options = engine::ui::CreateUIObject("Options", root);
  engine::ui::RectOf(options)->SetSizeDelta({900, 120});
  auto* row = options->AddComponent<engine::ui::HorizontalLayoutGroup>();
  row->SetSpacing(30);
  // Without forced expansion the buttons aren't stretched over spare room: three of 260 with two
  // gaps of 30 take 840 of the row's 900.
  row->SetChildForceExpandWidth(false);
  row->SetChildForceExpandHeight(false);
  panel->optionsContainer = options->transform();
  // The template hangs under the canvas, not in the options row, so it takes no place among the
  // real options. It is inactive, as it serves only to be copied.
  GameObject* button = engine::ui::CreateUIObject("OptionTemplate", canvas);
  engine::ui::RectOf(button)->SetSizeDelta({260, 110});
  button->AddComponent<engine::ui::Image>()->SetColor({0.25f, 0.45f, 0.8f, 1});
  button->AddComponent<engine::ui::Button>();
  Label(button, "Label", {0, 0}, {250, 100}, 36);
  button->SetActive(false);
  panel->optionButtonPrefab = button;
}

}  // namespace

void BuildKnowledgeServices() {
  // Templates can already be registered when a scene is built again, so each kind is registered
  // only once, while the database and panel are created on each call.
  if (!engine::Templates::Exists(kChestTemplate)) engine::Templates::Register(kChestTemplate, BuildChest);
  if (!engine::Templates::Exists(kPlatformZoneTemplate))
    engine::Templates::Register(kPlatformZoneTemplate, BuildPlatformZone);
  GameObject::Create("KnowledgeManager")->AddComponent<Core::KnowledgeManager>();
  BuildPanel();
}

void RegisterKnowledgeLevelObjects() {
  // The knight gets the quiz's shooter through this hook, so the platformer needs no knowledge of
  // the stories' classes. Both hooks are plain assignments: a repeated call just sets them again.
  platformer::KnightExtensions::addShooter = [](GameObject& knight) {
    return knight.AddComponent<Combat::KnowledgeShooter>();
  };
  platformer::KnightExtensions::buildGameScene = BuildKnowledgeServices;
}

}  // namespace ViveradovUdiri
