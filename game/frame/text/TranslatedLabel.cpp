/*
 * Keeps one label's text translated and fitted. A follower takes its words from a string pointer,
 * a phrase or whatever the label already shows, and text written through it passes from Current
 * through Show or Put into Write, which ends in Fit. Fit records the displayed text in seen_, and
 * LateUpdate compares against that to notice text written by other code. A language change runs
 * Show again.
 */
#include "game/frame/text/TranslatedLabel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/frame/text/LabelFit.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/text/Phrases.h"
#include "game/frame/text/TextMeshEffects.h"

namespace game::frame {

namespace {

// The follower on `label`'s object, made when missing and pointed at its source.
TranslatedLabel* Ensure(engine::GameObject* label, const std::string* text, std::string phrase,
                        std::string prefix) {
  if (!label) return nullptr;
  auto* follower = label->GetComponent<TranslatedLabel>();
  if (!follower) follower = label->AddComponent<TranslatedLabel>();
  // All three fields are replaced, so following again drops the earlier source. The pointer is
  // kept, not the string, so the string has to outlive the follower.
  follower->text = text;
  follower->phrase = std::move(phrase);
  follower->prefix = std::move(prefix);
  return follower;
}

}  // namespace

TranslatedLabel* TranslatedLabel::Follow(engine::GameObject* label) {
  TranslatedLabel* follower = Ensure(label, nullptr, "", "");
  if (follower) follower->Show();
  return follower;
}

TranslatedLabel* TranslatedLabel::Follow(engine::GameObject* label, std::string phrase,
                                         std::string prefix) {
  TranslatedLabel* follower = Ensure(label, nullptr, std::move(phrase), std::move(prefix));
  if (follower) follower->Show();
  return follower;
}

TranslatedLabel* TranslatedLabel::Follow(engine::GameObject* label, const std::string* text) {
  TranslatedLabel* follower = Ensure(label, text, "", "");
  if (follower) follower->Show();
  return follower;
}

std::string TranslatedLabel::Current() const {
  // The pointer wins over the phrase. Without either, the shown text is itself the phrase and the
  // prefix is not used.
  if (text) return prefix + *text;
  if (!phrase.empty()) return prefix + Phrases::Say(phrase);
  return Phrases::Say(Shown());
}

std::string TranslatedLabel::Shown() const { return ShownText(); }

const std::string& TranslatedLabel::ShownText() const {
  // Gives the returned reference something lasting to point at when the object has neither kind of
  // text.
  static const std::string none;
  if (auto* mesh = GetComponent<engine::TextMesh>()) return mesh->text;
  if (auto* ui = GetComponent<engine::ui::Text>()) return ui->text();
  return none;
}

void TranslatedLabel::Put(engine::GameObject* label, const std::string& text) {
  // Clearing the source makes the written text the phrase for later language changes.
  if (TranslatedLabel* follower = Ensure(label, nullptr, "", ""))
    follower->Write(Phrases::Say(text));
}

void TranslatedLabel::Show() {
  const std::string now = Current();
  // An unchanged text skips Write and so Fit; if seen_ differs from it, LateUpdate does the
  // fitting.
  if (now != Shown()) Write(now);
}

void TranslatedLabel::Write(const std::string& now) {
  if (auto* mesh = GetComponent<engine::TextMesh>()) {
    mesh->text = now;
    if (auto* effects = GetComponent<TextMeshEffects>())
      effects->RefreshTextOutline(false, !Phrases::IsChinese(LanguageManager::chosenLanguage),
                                  false);
  }
  if (auto* ui = GetComponent<engine::ui::Text>()) ui->SetText(now);
  Fit();
}

void TranslatedLabel::Fit() {
  seen_ = Shown();
  if (auto* mesh = GetComponent<engine::TextMesh>()) {
    if (baseSize_ <= 0) baseSize_ = mesh->characterSize;
    // An earlier fit may have shrunk characterSize, so the larger of it and the base size is
    // passed on.
    LabelFit::IntoShownBox(*mesh, std::max(mesh->characterSize, baseSize_));
  }
  if (auto* ui = GetComponent<engine::ui::Text>();
      ui && !ui->resizeTextForBestFit() && !ui->Layout().fits) {
    // Best fit may go down to half the size: 34 gives a range of 17 to 34, and size 1 stays at 1.
    // Once it is on, this block is skipped.
    const int size = ui->fontSize();
    ui->SetResizeTextMaxSize(size);
    ui->SetResizeTextMinSize(std::max(1, size / 2));
    ui->SetResizeTextForBestFit(true);
  }
}

void TranslatedLabel::Awake() {
  if (auto* mesh = GetComponent<engine::TextMesh>()) baseSize_ = mesh->characterSize;
  LanguageManager::LanguageChanged.Add(this, [this] { Show(); });
}

void TranslatedLabel::LateUpdate() {
  // Every frame: compared in place, copied only when a screen wrote a new text.
  const std::string& shown = ShownText();
  if (shown == seen_) return;
  if (!text && phrase.empty()) {
    const std::string said = Phrases::Say(shown);
    // Write ends in Fit, which stores the translated text in seen_, so the next frame does not
    // treat it as new.
    if (said != shown) return Write(said);
  }
  Fit();
}

}  // namespace game::frame
