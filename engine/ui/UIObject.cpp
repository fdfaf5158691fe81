/*
 * Assembles UI objects from a GameObject and the components they need; a canvas is first made like
 * other UI objects and then gains its own components.
 */
#include "engine/ui/UIObject.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

GameObject* CreateUIObject(std::string name, Transform* parent) {
  GameObject* obj = GameObject::Create(std::move(name), parent);
  obj->SetLayer(kUILayer);
  obj->AddComponent<RectTransform>()->SyncChain();
  return obj;
}

GameObject* CreateUIObject(std::string name, GameObject* parent) {
  return CreateUIObject(std::move(name), parent ? parent->transform() : nullptr);
}

GameObject* CreateCanvas(std::string name, RenderMode mode) {
  // The cast picks the Transform overload; a bare nullptr would be ambiguous between the two.
  GameObject* obj = CreateUIObject(std::move(name), static_cast<Transform*>(nullptr));
  obj->AddComponent<Canvas>()->SetRenderMode(mode);
  obj->AddComponent<CanvasScaler>();
  obj->AddComponent<GraphicRaycaster>();
  // Syncs again because the first sync ran before the Canvas and its scaler were attached.
  RectOf(obj)->SyncChain();
  return obj;
}

RectTransform* RectOf(const GameObject* obj) {
  return obj ? obj->GetComponent<RectTransform>() : nullptr;
}

}  // namespace engine::ui
