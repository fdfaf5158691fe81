#pragma once
// The sorting game: items of two kinds lie above two bins and the child drags
// kind A into the left bin and kind B into the right one. Each item its bin
// takes counts; a wrong drop plays the fail sound and shakes the board; the
// round (one level) is done when every item is in its bin.
//
//   auto game = std::make_unique<ClassifyGameController>();
//   game->Initialize(gameRoot, &level);  game->StartLevel();  // "Bins/Bin_A", "A_Item_0", ...
//   input.DragObject("MathGameRoot/A_Item_0", "MathGameRoot/Bins/Bin_A", 10, 10);
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/lessons/core/BaseMathGameController.h"

namespace engine {
class Camera;
class GameObject;
class Sprite;
}  // namespace engine

namespace MathGame::Core {
class DragItem2D;
}

namespace MathGame::Games {

class ClassifyGameController : public Core::BaseMathGameController {
 public:
  static constexpr const char* DefaultGuideText = "将 A 类放左桶，B 类放右桶";

  void Initialize(engine::Transform* parent, const Core::LevelConfig* levelConfig) override;
  void StartLevel() override;
  // Also takes the "Guide" panel off the lesson canvas, so the panels of
  // earlier levels never pile up there.
  void Dispose() override;

  void OnDropped(Core::DragItem2D* item);
  void HandleReject(Core::DragItem2D* item);
  static engine::Routine ShakeCamera(engine::Ref<engine::Camera> cam, float duration,
                                     float amplitude);

  int CorrectCount() const { return correctCount; }
  // "itemCount" rounded half to even; never below 1, so a level can always end.
  int ItemCount() const;
  const std::string& KeyA() const { return binA; }
  const std::string& KeyB() const { return binB; }
  std::vector<engine::GameObject*> RoundItems() const;

 private:
  void ReadParameters();
  void CreateBackground();
  engine::GameObject* CreateBin(const std::string& key, engine::Vector3 position,
                                engine::GameObject* prefab,
                                const std::shared_ptr<engine::Sprite>& sprite);
  void CreateGuide();
  void StartNewRound();
  void ClearRoundItems();
  engine::GameObject* CreateItemVisual(const std::string& key);
  static float LargestItemSide(const std::vector<engine::GameObject*>& items);
  static std::vector<engine::Vector3> ScatterItems(int n, float side);
  static void ResizeItemToViewport(engine::Transform* t, const engine::Sprite* sprite);

  std::string binA = "A", binB = "B";
  std::string theme;
  std::vector<engine::Ref<engine::GameObject>> spawned;
  int correctCount = 0;
  engine::GameObject* prefabItemA = nullptr;
  engine::GameObject* prefabItemB = nullptr;
  engine::GameObject* prefabBin = nullptr;
  engine::GameObject* prefabBinLeft = nullptr;
  engine::GameObject* prefabBinRight = nullptr;
  std::vector<std::shared_ptr<engine::Sprite>> spritesItemA, spritesItemB;
  std::shared_ptr<engine::Sprite> spriteBinA, spriteBinB;
  std::string guideText, guideAudio, bgSpritePath;
  engine::Vector3 binAPos{-2.8f, -1.4f, 0}, binBPos{2.8f, -1.4f, 0};
  std::vector<engine::Ref<engine::GameObject>> roundItems;
  engine::Ref<engine::GameObject> binsContainer;
  engine::Ref<engine::GameObject> guidePanel_;
  // Drop and refusal handlers hold this weakly: they may outlive the controller.
  std::shared_ptr<int> lifeToken_ = std::make_shared<int>(0);
};

}  // namespace MathGame::Games
