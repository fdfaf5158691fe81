#pragma once
// Makes every load of the "MathGame" scene playable on its own: a lesson
// manager, a light and an orthographic camera, then the lesson whose id the
// previous screen left in "MathGame_LessonId".
//
//   MathGameAutoBootstrap::RegisterHooks();   // once, from the lessons' registration
//   engine::PlayerPrefs::SetString("MathGame_LessonId", "lesson_02_count");
//   engine::SceneManager::LoadScene("MathGame");   // the lesson starts as the scene loads
#include <string>

namespace engine {
class Scene;
enum class LoadSceneMode;
}  // namespace engine

namespace MathGame::Core {

class MathGameAutoBootstrap {
 public:
  static constexpr const char* SceneName = "MathGame";
  static constexpr const char* DefaultLessonId = "lesson_02_count";

  // Installs the two launch hooks below with the engine.
  static void RegisterHooks();
  static void OnBeforeSceneLoad();
  static void OnAfterSceneLoad();
  static void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
  static void EnsureAndStart();
  // "Configs/lessons/lesson_05.json" -> "lesson_05".
  static std::string BareLessonId(const std::string& stored);
};

}  // namespace MathGame::Core
