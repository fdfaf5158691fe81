/*
 * Builds the restaurant's round scene from code and registers it with the menu scenes around it.
 * BuildGameDine makes the camera first, then the templates, the room and the stations, and only
 * then the round controller, which is filled with seats, add-ons, sounds, texts and the end panel.
 * The stations exist before the round does, so they receive it in a separate step near the end.
 * The pause manager comes last because it needs both the round and its own panel. The menu scenes
 * are built elsewhere and only get their names and indices here.
 */
#include "game/sidegames/restaurant/RestaurantScenes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/frame/ui/FrameObjects.h"
#include "game/sidegames/restaurant/round/MainGameController.h"
#include "game/sidegames/restaurant/round/PauseManager.h"
#include "game/sidegames/restaurant/look/RestaurantBuild.h"
#include "game/sidegames/restaurant/menus/RestaurantMenuScenes.h"
#include "game/sidegames/restaurant/counter/RestaurantStations.h"
#include "game/sidegames/restaurant/look/RestaurantTemplates.h"
#include "game/sidegames/restaurant/look/RestaurantTexts.h"
#include "game/sidegames/restaurant/look/TextureScroller.h"

namespace game::sidegames::restaurant {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kSeatX[] = {-6, -2, 2, 6};
// Room pictures use orders 0 to 20, the bar and its texts 50 and 51, and panels with their
// contents 60 to 62, so an open panel is drawn over the rest. New pieces should stay within their
// band.
constexpr int kHudOrder = 50, kPanelOrder = 60;

GameObject* Picture(GameObject* parent, const std::string& name, const std::string& texture, Vector3 at,
                    int order) {
  return RestaurantBuild::Picture(parent, name, texture, at, order);
}

GameObject* Label(GameObject* parent, const std::string& name, const std::string& text, Vector3 at, float size,
                  int order) {
  return RestaurantBuild::Label(parent, name, text, at, size, order);
}

GameObject* Button(GameObject* parent, const std::string& name, const std::string& caption, Vector3 at,
                   int order) {
  return RestaurantBuild::Button(parent, name, caption, at, order);
}

// Depth and order agree: the wall lies at z 2 with order 0, the window at 1.9 with 1, the seats at
// 0.5 with 5 and the counter at -0.5 with 20. A smaller z is nearer the viewer.
void BuildRoom() {
  Picture(nullptr, "Wall", "Restaurant/wall", {0, 0.6f, 2}, 0);
  auto* window = Picture(nullptr, "WindowView", "Restaurant/window", {0, 2.9f, 1.9f}, 1);
  window->AddComponent<TextureScroller>()->damper = 0.05f;
  Picture(nullptr, "Counter", "Restaurant/counter", {0, -2.2f, -0.5f}, 20);
  for (int i = 0; i < 4; ++i)
    Picture(nullptr, "Seat" + std::to_string(i), "Restaurant/seat", {kSeatX[i], -0.45f, 0.5f}, 5);
}

// The table's order sets both name and list position: the plant is AddOn1 at index 0, the lamp
// AddOn2 at index 1, the painting AddOn3 at index 2. Moving a row changes what the round finds
// under that index.
std::vector<engine::Ref<GameObject>> BuildAddOns() {
  std::vector<engine::Ref<GameObject>> items;
  const std::pair<const char*, Vector3> addOns[] = {
      {"Restaurant/plant", {-7.6f, -0.6f, 0.4f}}, {"Restaurant/lamp", {4.2f, 3.6f, 1}}, {"Restaurant/painting", {-4.2f, 2.9f, 1.5f}}};
  int n = 0;
  for (const auto& [texture, at] : addOns) items.emplace_back(Picture(nullptr, "AddOn" + std::to_string(++n), texture, at, 3));
  return items;
}

// The round keeps only the three value texts; the captions are set once. The "$0" and "00 : 00"
// stand there until something writes over them.
void BuildHud(MainGameController& round) {
  auto* bar = Picture(nullptr, "TopBar", "Restaurant/top_bar", {0, 4.45f, -2}, kHudOrder);
  Label(bar, "MoneyCaption", RestaurantTexts::Get("money"), {-6.6f, 0.23f, -0.01f}, 0.07f, kHudOrder + 1);
  round.moneyText = Label(bar, "MoneyText", "$0", {-6.6f, -0.22f, -0.01f}, 0.1f, kHudOrder + 1);
  Label(bar, "GoalCaption", RestaurantTexts::Get("goal"), {-3, 0.23f, -0.01f}, 0.07f, kHudOrder + 1);
  round.missionText = Label(bar, "MissionText", "$0", {-3, -0.22f, -0.01f}, 0.1f, kHudOrder + 1);
  Label(bar, "TimeCaption", RestaurantTexts::Get("time"), {1.5f, 0.23f, -0.01f}, 0.07f, kHudOrder + 1);
  round.timeText = Label(bar, "TimeText", "00 : 00", {1.5f, -0.22f, -0.01f}, 0.1f, kHudOrder + 1);
  auto* pause = Picture(nullptr, "PauseBtn", "Restaurant/pause", {7.6f, 4.45f, -2}, kHudOrder + 1);
  // A picture alone gives the pointer's ray nothing to meet; this box makes the button pressable.
  pause->AddComponent<engine::BoxCollider>()->size = {0.8f, 0.8f, 0.2f};
}

// A panel takes the taps on it, so they never reach the counter behind.
GameObject* Panel(const char* name) {
  auto* panel = Picture(nullptr, name, "Restaurant/panel", {0, 0, -3}, kPanelOrder);
  panel->AddComponent<engine::BoxCollider>()->size = {7.2f, 5.6f, 0.2f};
  return panel;
}

GameObject* BuildPausePanel() {
  auto* panel = Panel("PausePlane");
  Label(panel, "Title", RestaurantTexts::Get("paused"), {0, 1.7f, -0.01f}, 0.14f, kPanelOrder + 1);
  Button(panel, "Btn-Resume", RestaurantTexts::Get("resume"), {0, 0.5f, -0.02f}, kPanelOrder + 2);
  Button(panel, "Btn-Restart", RestaurantTexts::Get("restart"), {0, -0.6f, -0.02f}, kPanelOrder + 2);
  Button(panel, "Btn-Menu", RestaurantTexts::Get("menu"), {0, -1.7f, -0.02f}, kPanelOrder + 2);
  return panel;
}

void BuildEndPanel(MainGameController& round) {
  auto* panel = Panel("EndGamePlane");
  round.endGamePlane = panel;
  round.endGameStatus = Picture(panel, "EndGameStatus", "Restaurant/win", {0, 1.1f, -0.01f}, kPanelOrder + 1);
  // Entry 0 is the win picture and entry 1 the lose picture; endGameStatus starts out with entry
  // 0.
  round.endGameTextures = {"Restaurant/win", "Restaurant/lose"};
  Button(panel, "End-Restart", RestaurantTexts::Get("restart"), {-1.45f, -0.7f, -0.02f}, kPanelOrder + 2);
  Button(panel, "End-Menu", RestaurantTexts::Get("menu"), {1.45f, -0.7f, -0.02f}, kPanelOrder + 2);
  round.nextButton = Button(panel, "End-Next", RestaurantTexts::Get("next"), {0, -1.8f, -0.02f}, kPanelOrder + 2);
  // Switched off last, when the children exist and the round already holds its references to the
  // panel, the picture and the next button.
  panel->SetActive(false);
}

}  // namespace

void BuildGameDine() {
  auto* camera = frame::CreateSceneCamera("Main Camera");
  camera->GetComponent<engine::Camera>()->SetOrthographicSize(5);
  camera->GetComponent<engine::Camera>()->SetBackgroundColor({0.98f, 0.93f, 0.82f, 1});
  // Must come before the stations and the round's customer list, since both take their objects
  // from these templates.
  RestaurantTemplates templates = RestaurantTemplates::Register(RestaurantMenu::Load());
  BuildRoom();
  RestaurantStations::Build(templates);

  auto* holder = GameObject::Create("GameController");
  holder->SetTag("GameController");
  holder->AddComponent<engine::AudioSource>();
  auto* round = holder->AddComponent<MainGameController>();
  round->customers = templates.customers;
  // Shares kSeatX with the seat pictures, so customer and seat line up. At z 0.2 a customer lies
  // between the seat at 0.5 and the counter at -0.5.
  for (float x : kSeatX) round->seatPositions.push_back({x, 0.8f, 0.2f});
  // One flag per position, four in all, each free at the start; the two lists must keep the same
  // length.
  round->availableSeatForCustomers.assign(round->seatPositions.size(), true);
  round->additionalItems = BuildAddOns();
  round->timeEndSfx = engine::AudioClip::Load("Restaurant/sounds/TimeUp");
  round->winSfx = engine::AudioClip::Load("Restaurant/sounds/LevelCompleted");
  round->loseSfx = engine::AudioClip::Load("Restaurant/sounds/LevelFailed");
  BuildHud(*round);
  BuildEndPanel(*round);
  // Has to happen before the stations start: a candy station that finds no round in its Start
  // switches itself off.
  RestaurantStations::HandOver(round->round());

  auto* pause = GameObject::Create("PauseManager")->AddComponent<PauseManager>();
  pause->round = &round->round();
  pause->pausePlane = BuildPausePanel();
}

// Six scenes take consecutive build indices, from 80 for Game-dine to 85 for DineEntry, so a new
// one belongs at the end to leave the others unmoved.
void Register() {
  using engine::SceneManager;
  using Menus = RestaurantMenuScenes;
  SceneManager::Register("Game-dine", kFirstBuildIndex, [](engine::Scene&) { BuildGameDine(); });
  SceneManager::Register("Menu-dine", kFirstBuildIndex + 1, [](engine::Scene&) { Menus::BuildMenu(); });
  SceneManager::Register("LevelSelection-dine", kFirstBuildIndex + 2,
                         [](engine::Scene&) { Menus::BuildCareerMap(); });
  SceneManager::Register("Shop-dine", kFirstBuildIndex + 3, [](engine::Scene&) { Menus::BuildShop(); });
  SceneManager::Register("BuyCoinPack-dine", kFirstBuildIndex + 4,
                         [](engine::Scene&) { Menus::BuildCoinPacks(); });
  SceneManager::Register("DineEntry", kFirstBuildIndex + 5, [](engine::Scene&) { Menus::BuildEntry(); });
}

}  // namespace game::sidegames::restaurant
