/*
 * Rebuilds the layout of one subtree in a single call. Collect lists the objects once, parents
 * first; Calculate walks that list backwards so that children report before their parents, and
 * Apply walks it forwards so that a parent sizes a child before the child places its own content.
 * Both run for widths and then for heights.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Active objects of the subtree with a RectTransform, parents before children.
void Collect(GameObject* go, std::vector<GameObject*>& out) {
  // An object that fails here ends its branch, so a RectTransform below a plain object is not
  // reached.
  if (!go->IsAlive() || !go->activeInHierarchy() || !go->GetComponent<RectTransform>()) return;
  out.push_back(go);
  for (Transform* t : go->transform()->children()) Collect(t->gameObject(), out);
}

template <class T>
std::vector<T*> Enabled(GameObject* go) {
  std::vector<T*> out;
  for (auto& c : go->components())
    if (c->isActiveAndEnabled())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

void Calculate(const std::vector<GameObject*>& objects, int axis) {
  for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    for (ILayoutElement* e : Enabled<ILayoutElement>(*it))
      axis == 0 ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
}

void Apply(const std::vector<GameObject*>& objects, int axis) {
  for (GameObject* go : objects) {
    auto controllers = Enabled<ILayoutController>(go);
    // A rect's own size first, then what it places inside.
    for (int pass = 0; pass < 2; ++pass)
      for (ILayoutController* c : controllers) {
        // Pass 0 takes the self controllers and pass 1 the rest, so a group places its children in
        // a rect that already has its fitted size.
        bool self = dynamic_cast<ILayoutSelfController*>(c) != nullptr;
        if (self != (pass == 0)) continue;
        axis == 0 ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
      }
  }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root || !root->IsAlive()) return;
  std::vector<GameObject*> objects;
  Collect(root->gameObject(), objects);
  for (int axis = 0; axis < 2; ++axis) {
    Calculate(objects, axis);
    Apply(objects, axis);
  }
  // Remembered only after both axes, because layout itself changes child sizes; a snapshot taken
  // earlier would differ at the next check and cause another rebuild.
  for (GameObject* go : objects)
    for (ILayoutController* c : Enabled<ILayoutController>(go)) c->RememberLayoutInputs();
  root->SyncTree();
}

}  // namespace engine::ui
