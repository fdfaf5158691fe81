#pragma once
// The back control of the map, selection and lesson scenes: picks where back
// leads from the kind of the current scene; reacts to a tap and the back key.
//
//   back->AddComponent<engine::BoxCollider2D>();
//   back->AddComponent<game::frame::BackButton>();
//   // in "MathGame" a tap or Escape leads to "LevelSelection" through the door
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/MouseReceiver.h"
#include "engine/core/Routine.h"

namespace Configs {
struct MapAllData;
}

namespace game::frame {

class BackButton : public engine::Behaviour<BackButton>, public engine::MouseReceiver {
 public:
  std::string mathGameSceneName = "MathGame";
  std::string homeSceneName = "MainScene";
  std::string allMapsSceneName = "All Maps";
  bool enableEscKey = true;
  bool enableMouseClick = true;
  bool logTransitions = false;

  void DoBack();
  void Navigate(const std::string& target);

  bool IsMathGame(std::string_view scene) const;
  static bool IsLevelMap(std::string_view scene);
  bool IsAllMaps(std::string_view scene) const { return scene == allMapsSceneName; }
  static bool IsAllMapsCommon(std::string_view scene) { return scene == "All Maps Common"; }
  static bool IsLevelSelection(std::string_view scene);
  static bool IsLevelScene(std::string_view scene);
  static bool IsBook(std::string_view scene) { return scene.starts_with("PicStory"); }

  std::string ResolveCurrentWorldMapScene();
  static std::string GuessFallbackMapScene();
  // The menu a side game's screen goes back to; empty for other scenes.
  std::string MenuSceneOf(std::string_view scene) const;
  // The scene the router left for this one, when it is another registered
  // screen; else the hub.
  std::string CameFrom(std::string_view scene) const;

  static void DeclareMethods(engine::MethodTable& t) { t.Add("DoBack", &BackButton::DoBack); }

  void Awake() override;
  void Update() override;
  void OnMouseUpAsButton() override;

 private:
  std::string SourceSceneOfLevel() const;
  engine::Routine MapDoorClose(std::string target);
};

}  // namespace game::frame
