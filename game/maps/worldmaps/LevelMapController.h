#pragma once
// The card strip of "All Maps Common": one card per MapAll row of the world
// type, sorted by world_index, in a horizontal scroll view; arrows step it by
// four cards; a card click records the chosen map and opens its scene, the
// in-app web page or (allowed https only) the system browser.
//
//   auto* strip = obj->AddComponent<LevelMapController>();
//   strip->cardTemplate = "Prefab/WorldMaps/LevelCard";   // built once, cloned per card
//   strip->MoveRight();  strip->OnLevelCardClicked(0);
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/frame/configs/MapAll.h"

namespace engine {
class GameObject;
class Sprite;
class Texture2D;
namespace ui {
class Button;
class ScrollRect;
}  // namespace ui
}  // namespace engine

namespace game::maps {

class LevelMapController : public engine::Behaviour<LevelMapController> {
 public:
  static constexpr int kStep = 4;
  static constexpr double kClickGuardSeconds = 0.5;
  static constexpr double kDoorSeconds = 1.1;

  std::string cardTemplate;  // template path
  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::ui::Button> leftArrowBtn, rightArrowBtn;
  int currentIndex = 0;
  std::vector<engine::Ref<engine::GameObject>> levelCards;
  std::vector<Configs::MapAllData> levelConfigs;
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  bool isProcessingClick = false;

  void SpawnCards();
  void MoveLeft();
  void MoveRight();
  void OnLevelCardClicked(int cardIndex);
  // A tap on an arrow that reached the screen's dispatcher: steps only when
  // that arrow has no bound button (the button's own click steps otherwise).
  void ArrowTapped(bool right);

  void FindAndBindArrows();
  void UpdateScrollPosition();
  static std::shared_ptr<engine::Sprite> CreateSprite(std::shared_ptr<engine::Texture2D> texture);
  // The catalogue key of a card picture, "" for none.
  static std::string PictureKey(const std::string& levelPicPath);

  void Start() override;

 private:
  void SetPicture(engine::GameObject* card, const std::string& levelPicPath);
  void OpenBrowser(const std::string& url);
  engine::Routine ResetClickFlag();
  engine::Routine LoadLevelScene(std::string sceneName);
};

}  // namespace game::maps
