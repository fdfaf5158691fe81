/*
 * Builds the knight screens' widgets on top of one another: Box places an object, Label and
 * Picture add a component to a box, and Button and Panel combine an image with a label. Words
 * given in both languages are registered for the language event, so the label changes itself and
 * its owner need do nothing.
 */
#include "game/sidegames/platformer/screens/KnightUi.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"

namespace game::sidegames::platformer::screens::knight_ui {

using engine::GameObject;
using engine::Vector2;

// The anchor doubles as the pivot, so `at` is measured between matching points: anchor {1, 1} with
// at {-24, -24} puts the box's top right corner 24 in from its parent's.
GameObject* Box(const char* name, GameObject* parent, Vector2 anchor, Vector2 at, Vector2 size) {
  GameObject* o = engine::ui::CreateUIObject(name, parent);
  auto* rt = engine::ui::RectOf(o);
  rt->SetAnchorMin(anchor);
  rt->SetAnchorMax(anchor);
  rt->SetPivot(anchor);
  rt->SetAnchoredPosition(at);
  rt->SetSizeDelta(size);
  return o;
}

void Stretch(GameObject* o) {
  auto* rt = engine::ui::RectOf(o);
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  // With the anchors on opposite corners the size is a difference from the parent's, so zero means
  // exactly as large.
  rt->SetSizeDelta({0, 0});
}

engine::ui::Text* Label(const char* name, GameObject* parent, Vector2 anchor, Vector2 at,
                        const std::string& text, int fontSize) {
  GameObject* o = Box(name, parent, anchor, at, {420, 60});
  auto* t = o->AddComponent<engine::ui::Text>();
  t->SetFont("ARIBLK");
  t->SetFontSize(fontSize);
  t->SetAlignment(engine::TextAnchor::MiddleCenter);
  t->SetText(text);
  return t;
}

engine::ui::Text* Label(const char* name, GameObject* parent, Vector2 anchor, Vector2 at,
                        KnightWords words, int fontSize) {
  // The explicit std::string picks the overload for plain text; passing `words` itself would call
  // this function again without end.
  engine::ui::Text* t = Label(name, parent, anchor, at, std::string(words.Chosen()), fontSize);
  // The listener is filed under the label and copies only the two pointers in `words`, so the
  // texts must outlive it, as string literals do.
  frame::LanguageManager::LanguageChanged.Add(t, [t, words] { t->SetText(words.Chosen()); });
  return t;
}

engine::ui::Image* Picture(const char* name, GameObject* parent, Vector2 anchor, Vector2 at,
                           Vector2 size, const char* sprite) {
  auto* image = Box(name, parent, anchor, at, size)->AddComponent<engine::ui::Image>();
  image->SetSprite(engine::Sprite::Load(std::string("Platformer/") + sprite));
  return image;
}

GameObject* Button(const char* name, GameObject* parent, Vector2 anchor, Vector2 at,
                   KnightWords text, std::function<void()> onClick, Vector2 size) {
  GameObject* o = Box(name, parent, anchor, at, size);
  auto* back = o->AddComponent<engine::ui::Image>();
  back->SetColor({0.25f, 0.45f, 0.8f, 1});
  o->AddComponent<engine::ui::Button>()->onClick.AddListener(std::move(onClick));
  Label("Text", o, {0.5f, 0.5f}, {0, 0}, text, 30);
  return o;
}

GameObject* Panel(const char* name, GameObject* canvas, KnightWords title) {
  GameObject* o = Box(name, canvas, {0.5f, 0.5f}, {0, 0}, {900, 640});
  o->AddComponent<engine::ui::Image>()->SetColor({0.1f, 0.12f, 0.2f, 0.92f});
  Label("Title", o, {0.5f, 1}, {0, -30}, title, 48);
  // Hiding it does not stop the title from following the language, since that comes through the
  // event.
  o->SetActive(false);
  return o;
}

}  // namespace game::sidegames::platformer::screens::knight_ui
