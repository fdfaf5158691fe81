/*
 * Finds scene objects by path or tag and changes what they show: a text, a running clip, the
 * visible page, the flag. No state is kept between calls; targets are looked up afresh each time.
 * A missing object or component ends the call quietly, so the result of Below can go straight into
 * SetLabel, null or not.
 */
#include "game/maps/hub/HubPanelParts.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"
#include "game/frame/text/TextMeshEffects.h"

namespace game::maps::hub {

engine::GameObject* Below(engine::GameObject* root, std::string_view path) {
  if (!root) return nullptr;
  engine::Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

engine::GameObject* BelowNamed(engine::Transform* root, std::string_view path) {
  if (!root) return nullptr;
  // For "Text/ime" this is "Text", and the rest, "ime", is looked up under each child of that
  // name. Without a slash it is the whole path.
  const std::string_view first = path.substr(0, path.find('/'));
  for (engine::Transform* child : root->children()) {
    if (child->gameObject()->name() == first) {
      if (first.size() == path.size()) return child->gameObject();
      if (engine::Transform* t = child->Find(path.substr(first.size() + 1))) return t->gameObject();
    }
    // Also reached when a child matched but the rest of the path was not below it, so a deeper or
    // later namesake can still answer.
    if (engine::GameObject* found = BelowNamed(child, path)) return found;
  }
  return nullptr;
}

void SetLabel(engine::GameObject* obj, const std::string& text, bool a, bool b, bool c) {
  if (!obj) return;
  auto* label = obj->GetComponent<engine::TextMesh>();
  if (!label) return;
  label->text = text;
  // Runs after the text is set, so the refresh works on the new text.
  if (auto* effects = obj->GetComponent<frame::TextMeshEffects>()) effects->RefreshTextOutline(a, b, c);
}

void PlayClip(std::string_view path, const char* clip) {
  if (engine::GameObject* obj = engine::GameObject::Find(path))
    if (auto* animation = obj->GetComponent<engine::Animation>())
      if (animation->GetState(clip)) animation->Play(clip);
}

void ShowOnly(std::string_view panel, const char* shown) {
  engine::GameObject* root = engine::GameObject::Find(panel);
  // A `shown` that is neither name hides both pages.
  for (const char* page : {"Settings Tabs", "Language Tabs"})
    if (engine::GameObject* obj = Below(root, page)) obj->SetActive(std::string_view(page) == shown);
}

void ShowFlag(int n) {
  engine::GameObject* flag = engine::GameObject::FindWithTag("Zastava");
  auto* renderer = flag ? flag->GetComponent<engine::Renderer>() : nullptr;
  if (!renderer) return;
  const std::string picture = "Zastave/" + std::to_string(n);
  std::shared_ptr<engine::Texture2D> texture = engine::Texture2D::Load(picture);
  // Written before the early return, so a missing picture clears the previous flag's texture; the
  // sprite stays as it was.
  renderer->material().mainTexture = texture ? picture : "";
  if (!texture) return;
  if (auto* sprite = flag->GetComponent<engine::SpriteRenderer>())
    sprite->sprite = engine::Sprite::Create(
        texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
        {0.5f, 0.5f}, 100);
}

}  // namespace game::maps::hub
