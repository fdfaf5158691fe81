#pragma once
// A small runner level for tests and pictures: ground with a bottomless gap,
// a platform, a liana, a bounce wall and a finish line, with the monkey, the
// camera rig, the interface camera with its pause button, "_GameManager" and
// "GO screen".
//
//   h.RegisterScene(kRunnerTestLevel, 0, [](engine::Scene&) { BuildRunnerTestLevel(); });
//   auto* monkey = MonkeyController2D::Instance();
//   engine::GameObject::Find("_GameManager")->GetComponent<run::Manage>()->BeginRun();
namespace game::runner::testlevel {

inline constexpr const char* kRunnerTestLevel = "_Runner Test Level";

// Where things stand, for tests that steer the monkey to them.
struct Layout {
  static constexpr float groundTop = 3;
  static constexpr float gapStart = 40, gapEnd = 46;
  static constexpr float platformX = 58, platformTop = 6.5f;
  static constexpr float lianaX = 72, lianaBottom = 7;
  static constexpr float wallX = 104;
  static constexpr float finishX = 130;
};

void BuildRunnerTestLevel();

}  // namespace game::runner::testlevel
