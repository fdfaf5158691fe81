#pragma once
// The engine's side of component lifecycles: when Awake, OnEnable, OnDisable
// and OnDestroy are due as objects are created, activated, moved and destroyed.
//
//   Lifecycle::Activate(component);          // Awake (once) then OnEnable
//   Lifecycle::HierarchyChanged(obj, wasActive);
//   Lifecycle::Finalize(obj);                // OnDisable + OnDestroy of a destroyed tree
namespace engine {

class Component;
class GameObject;
class Scene;
class Transform;

class Lifecycle {
 public:
  static void Activate(Component& c);
  static void Deactivate(Component& c);
  // After activeSelf or the parent of `root` changed: brings every object of
  // the tree whose activity changed up or down.
  static void HierarchyChanged(GameObject& root, bool wasActive);
  // Awake/OnEnable for a whole tree that has just become live.
  static void ActivateTree(GameObject& root);
  static void Reparent(Transform& child, Transform* parent);
  // OnDisable/OnDestroy of a destroyed component or object tree.
  static void Finalize(Component& c);
  static void Finalize(GameObject& root);
  static void MarkDestroyed(GameObject& root);
  static void MarkDestroyed(Component& c);
  static bool IsLive(const GameObject& obj);
  static void MoveToScene(GameObject& root, Scene& scene);
};

}  // namespace engine
