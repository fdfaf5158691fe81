#pragma once
// Objects that several scenes hold: the camera, the lesson door, the loading
// overlay with its named parts, and a back button.
//
//   CreateSceneCamera("Main Camera");
//   CreateLoadingDoor();            // "Loading Door" with its two animator states
//   CreateBackButton("ButtonBack"); // a collider and a BackButton
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game::frame {

engine::GameObject* CreateSceneCamera(const char* name, const char* tag = "MainCamera");
engine::GameObject* CreateLoadingDoor(engine::Transform* parent = nullptr);
// The overlay's template parts; starts at once when created active.
engine::GameObject* CreateLoadingOverlay();
// "Tip Text" and "Loading Tip BG", which the overlay looks up in the scene.
void CreateLoadingTipHolders();
engine::GameObject* CreateBackButton(const char* name, engine::Transform* parent = nullptr);
// The back key alone, for a screen whose way back is no object of its own.
engine::GameObject* CreateBackKey();

}  // namespace game::frame
