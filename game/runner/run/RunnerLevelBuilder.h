#pragma once
// What every runner level holds besides its ground: the camera rig, the
// interface camera with "_GameManager" and the run HUD, the monkey with its
// model and effects, the mission manager and the run manager.
//
//   RunnerLevelFrame frame = BuildRunnerLevelFrame({.rigAt = {3, 8.5f, 0}});
//   /* the level's ground, under frame.camera where it follows the view */
//   Manage* manage = FinishRunnerLevel(frame);
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game::runner::run {

class Manage;

struct RunnerLevelLook {
  engine::Vector3 rigAt{3, 8.5f, 0};
  engine::Vector3 monkeyAt{0, 3.665f, 0};  // at rest on ground whose top is at 3
  float viewSize = 7.5f;
  // Full levels size the view by the screen's aspect; a closer view keeps its own.
  bool sizeCameraByAspect = true;
};

struct RunnerLevelFrame {
  RunnerLevelLook look;
  engine::GameObject* rig = nullptr;
  engine::Transform* camera = nullptr;  // the main camera, under the rig
};

// The rig and the interface; build the level's ground next.
RunnerLevelFrame BuildRunnerLevelFrame(const RunnerLevelLook& look = {});
// The monkey, the rig's follow, the missions and the run manager, which look
// up the rest of the scene as they wake.
Manage* FinishRunnerLevel(const RunnerLevelFrame& frame);

}  // namespace game::runner::run
