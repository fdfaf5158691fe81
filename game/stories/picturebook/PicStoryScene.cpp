/*
 * Builds the reader's screen in code and registers it once per built-in book. Loading a scene runs
 * its stored lambda, which passes the book id to the builder; that creates the canvas, the
 * picture, the words area and a unit template, then hands them to the reader by setting its
 * fields. From there the reader does the work, and the close button acts through its own back
 * component.
 */
#include "game/stories/picturebook/PicStoryScene.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/frame/routing/BackButton.h"
#include "game/stories/picturebook/PicStory.h"
#include "game/stories/picturebook/WordUnit.h"

namespace PicBook {
namespace {

// A UI object of `parent` stretched over all of it.
engine::GameObject* Stretched(const char* name, engine::GameObject* parent) {
  // Anchors on opposite corners with a zero size delta make the rectangle equal to the parent's,
  // also after the parent is resized.
  auto* obj = engine::ui::CreateUIObject(name, parent);
  auto* rt = obj->GetComponent<engine::ui::RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  return obj;
}

// The reader fills the words area with copies of this object, so a component added here appears on
// each unit of a page.
engine::GameObject* BuildUnitTemplate(engine::GameObject* canvas) {
  auto* unit = engine::ui::CreateUIObject("WordUnitTemplate", canvas);
  unit->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({90, 90});
  unit->AddComponent<engine::ui::Image>();
  unit->AddComponent<engine::ui::Button>()->clickSound = false;  // the unit's own pop
  auto* label = Stretched("Label", unit)->AddComponent<engine::ui::Text>();
  label->SetFontSize(56);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor({0.2f, 0.15f, 0.1f, 1});
  // The label covers the whole unit; as a raycast target it would lie between a tap and the
  // button.
  label->SetRaycastTarget(false);
  unit->AddComponent<WordUnit>();
  // The template lives on the canvas itself and has to stay inactive, or a blank unit would show
  // beside the page's own.
  unit->SetActive(false);
  return unit;
}

// The way out at the top right: a round "X" that, like the back key, leads
// back to the map the book was opened from.
void BuildCloseButton(engine::GameObject* canvas) {
  auto* close = engine::ui::CreateUIObject("CloseButton", canvas);
  auto* rt = close->GetComponent<engine::ui::RectTransform>();
  // Anchors and pivot all sit on the top right corner, so the offset puts the button's own corner
  // 30 units in from both edges.
  rt->SetAnchorMin({1, 1});
  rt->SetAnchorMax({1, 1});
  rt->SetPivot({1, 1});
  rt->SetSizeDelta({110, 110});
  rt->SetAnchoredPosition({-30, -30});
  close->AddComponent<engine::ui::Image>()->SetColor({0.85f, 0.35f, 0.25f, 1});
  auto* button = close->AddComponent<engine::ui::Button>();
  auto* back = close->AddComponent<game::frame::BackButton>();
  back->enableMouseClick = false;  // the UI button reports the tap
  button->onClick.AddListener([back] { back->DoBack(); });
  auto* label = Stretched("Label", close)->AddComponent<engine::ui::Text>();
  label->SetText("X");
  label->SetFontSize(64);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor({1, 1, 1, 1});
  label->SetRaycastTarget(false);
}

}  // namespace

void BuildPicStoryScene(int bookId) {
  engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
  auto* canvas = engine::ui::CreateCanvas("Canvas");
  auto* back = Stretched("Background", canvas);
  back->AddComponent<engine::ui::Image>()->SetColor({0.98f, 0.94f, 0.82f, 1});
  back->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
  auto* picture = engine::ui::CreateUIObject("Illustration", canvas)->AddComponent<engine::ui::Image>();
  auto* words = engine::ui::CreateUIObject("Words", canvas)->GetComponent<engine::ui::RectTransform>();
  // The fields are filled after the component is added, so this relies on Start running later than
  // this function.
  auto* reader = canvas->AddComponent<PicStory>();
  reader->illustrationImage = picture;
  reader->wordsParent = words;
  reader->wordUnitPrefab = BuildUnitTemplate(canvas);
  reader->storyBookId = bookId;
  BuildCloseButton(canvas);
}

// The lambda takes the book by value because it runs after the loop is over. Three books get the
// build indices 60, 61 and 62.
void RegisterPicStoryScene() {
  // One scene per built-in book: the reader's book id is scene data.
  for (int book = 1; book <= kPicStoryBooks; ++book)
    engine::SceneManager::Register(PicStorySceneName(book), 59 + book,
                                   [book](engine::Scene&) { BuildPicStoryScene(book); });
}

std::string PicStorySceneName(int bookId) {
  return bookId == 1 ? kPicStoryScene : kPicStoryScene + std::to_string(bookId);
}

}  // namespace PicBook
