#include "game/stories/picturebook/PicStoryScene.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/stories/picturebook/PicStory.h"
#include "game/stories/picturebook/WordUnit.h"

namespace PicBook {
namespace {

engine::GameObject* BuildUnitTemplate(engine::GameObject* canvas) {
  auto* unit = engine::ui::CreateUIObject("WordUnitTemplate", canvas);
  unit->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({90, 90});
  unit->AddComponent<engine::ui::Image>();
  unit->AddComponent<engine::ui::Button>();
  auto* labelObj = engine::ui::CreateUIObject("Label", unit);
  auto* rt = labelObj->GetComponent<engine::ui::RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  auto* label = labelObj->AddComponent<engine::ui::Text>();
  label->SetFontSize(56);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor({0.2f, 0.15f, 0.1f, 1});
  label->SetRaycastTarget(false);
  unit->AddComponent<WordUnit>();
  unit->SetActive(false);
  return unit;
}

}  // namespace

void BuildPicStoryScene(int bookId) {
  engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
  auto* canvas = engine::ui::CreateCanvas("Canvas");
  auto* back = engine::ui::CreateUIObject("Background", canvas);
  auto* brt = back->GetComponent<engine::ui::RectTransform>();
  brt->SetAnchorMin({0, 0});
  brt->SetAnchorMax({1, 1});
  brt->SetSizeDelta({0, 0});
  back->AddComponent<engine::ui::Image>()->SetColor({0.98f, 0.94f, 0.82f, 1});
  back->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
  auto* picture = engine::ui::CreateUIObject("Illustration", canvas)->AddComponent<engine::ui::Image>();
  auto* words = engine::ui::CreateUIObject("Words", canvas)->GetComponent<engine::ui::RectTransform>();
  auto* reader = canvas->AddComponent<PicStory>();
  reader->illustrationImage = picture;
  reader->wordsParent = words;
  reader->wordUnitPrefab = BuildUnitTemplate(canvas);
  reader->storyBookId = bookId;
}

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
