#pragma once
// The scenery of a world's runner level: the sky in front of the main
// camera, a hills layer that tiles against the run, and far clouds.
//
//   engine::GameObject* scenery = BuildWorldScenery(world, frame.camera);  // inactive
//   /* the monkey ... */  scenery->SetActive(true);   // the layer looks the monkey up
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game::runner::scenery {

// For `world` 0..5; `camera` is the level's main camera. The returned holder
// is inactive, to be woken once the monkey exists.
engine::GameObject* BuildWorldScenery(int world, engine::Transform* camera);

}  // namespace game::runner::scenery
