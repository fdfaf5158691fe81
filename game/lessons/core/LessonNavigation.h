#pragma once
// How the lesson scene leaves: behind the closing door when the scene has
// one, else through the router's table, else by a direct load.
//
//   MathGame::Core::LessonNavigation::Open("LevelSelection");
#include <string>

namespace MathGame::Core {

class LessonNavigation {
 public:
  static void Open(const std::string& scene);
};

}  // namespace MathGame::Core
