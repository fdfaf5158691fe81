/*
 * Watches the store every frame and, while a failed save leaves changes unwritten, shows a banner
 * and saves again at intervals. Update owns the timing through nextRetry_, where 0 means no retry
 * is planned. The canvas is built the first time it is needed and afterwards only switched on and
 * off.
 */
#include "game/frame/store/SaveNotice.h"

#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/frame/text/LanguageManager.h"

namespace game::frame {

engine::Ref<SaveNotice> SaveNotice::instance_;

SaveNotice& SaveNotice::Instance() {
  return engine::Singleton<SaveNotice>::FindOrCreate(instance_, "__SaveNotice");
}

std::string SaveNotice::Text() {
  const std::string& language = LanguageManager::chosenLanguage;
  return language == "_ch" || language == "_tch" ? kTextChinese : kTextEnglish;
}

void SaveNotice::Awake() { engine::Singleton<SaveNotice>::Claim(instance_, *this); }

bool SaveNotice::IsShown() const { return canvas_ && canvas_->activeSelf(); }

void SaveNotice::Update() {
  auto& store = engine::PlayerPrefs::Store();
  const double now = engine::Time::unscaledTime();
  // Once either condition ends the plan is dropped, so the next failure gets a full wait of its
  // own.
  if (!store.saveFailing() || !store.hasUnsavedChanges()) {
    nextRetry_ = 0;
  } else if (nextRetry_ == 0) {
    // The first failing frame only sets the time: noticed at 12 s, the retry comes on the first
    // frame at or after 17 s.
    nextRetry_ = now + kRetrySeconds;
  } else if (now >= nextRetry_) {
    nextRetry_ = now + kRetrySeconds;
    store.Save();
  }
  // Asks the store again after the retry, so a save that worked hides the banner in the same
  // frame.
  Show(store.saveFailing() && store.hasUnsavedChanges());
}

void SaveNotice::Show(bool on) {
  if (on && !canvas_) Build();
  if (!canvas_) return;
  // Set on every shown frame, so a change of language reaches a banner already up.
  if (on) canvas_->GetComponentInChildren<engine::ui::Text>(true)->SetText(Text());
  if (canvas_->activeSelf() != on) canvas_->SetActive(on);
}

void SaveNotice::Build() {
  engine::GameObject* canvas = engine::ui::CreateCanvas("SaveNoticeCanvas");
  // As a child of this object, the canvas stays with it across scenes.
  canvas->transform()->SetParent(transform(), false);
  canvas->GetComponent<engine::ui::Canvas>()->SetSortingOrder(6000);  // over every popup

  engine::GameObject* notice = engine::ui::CreateUIObject("Notice", canvas);
  auto* rect = engine::ui::RectOf(notice);
  // Anchored and pivoted at the top centre, the box hangs 16 units below the edge.
  rect->SetAnchorMin({0.5f, 1});
  rect->SetAnchorMax({0.5f, 1});
  rect->SetPivot({0.5f, 1});
  rect->SetSizeDelta({720, 64});
  rect->SetAnchoredPosition({0, -16});
  auto* face = notice->AddComponent<engine::ui::Image>();
  face->SetColor({1, 0.96f, 0.82f, 0.95f});
  face->SetRaycastTarget(false);  // a notice, not a wall: play goes on under it

  engine::GameObject* label = engine::ui::CreateUIObject("Text", notice);
  auto* labelRect = engine::ui::RectOf(label);
  labelRect->SetAnchorMin({0, 0});
  labelRect->SetAnchorMax({1, 1});
  // With stretched anchors the size is relative to the box: 720 less 24 leaves 696 for the text.
  labelRect->SetSizeDelta({-24, 0});
  auto* text = label->AddComponent<engine::ui::Text>();
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor({0.35f, 0.22f, 0.05f, 1});
  text->SetFontSize(26);
  text->SetRaycastTarget(false);
  canvas_ = canvas;
}

}  // namespace game::frame
