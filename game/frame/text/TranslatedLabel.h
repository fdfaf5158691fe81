#pragma once
// Keeps a label in the chosen language, now and after every language change,
// on a world label (with its outline copies) or a UI text. It shows one of
// LanguageManager's texts, a given phrase, or (given neither) whatever phrase
// the label shows at the time: a screen that writes "Locked" into a label
// that follows sees it become "已锁定" at once, and at every later change.
// Whatever it shows, a world label is kept inside the box it is seen in
// (LabelFit::ShownBox) by shrinking it, a UI text inside its rect by best fit.
//
//   TranslatedLabel::Follow(caption);                          // its own text
//   TranslatedLabel::Follow(login, &LanguageManager::LogIn);   // an interface text
//   TranslatedLabel::Follow(title, "比快慢", "3 ");              // prefix + phrase
//   TranslatedLabel::Put(levelLabel, row.level_title);         // a screen's text, said now
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game::frame {

class TranslatedLabel : public engine::Behaviour<TranslatedLabel> {
 public:
  // Adds (or re-points) the follower on `label`'s object and shows the text.
  static TranslatedLabel* Follow(engine::GameObject* label);
  static TranslatedLabel* Follow(engine::GameObject* label, std::string phrase,
                                 std::string prefix = "");
  static TranslatedLabel* Follow(engine::GameObject* label, const std::string* text);
  // Shows `text` said in the chosen language and follows its phrase from then on.
  static void Put(engine::GameObject* label, const std::string& text);

  std::string phrase;                 // said through Phrases
  const std::string* text = nullptr;  // or one of LanguageManager's texts
  std::string prefix;                 // shown before it as is (a number)

  // The text in the current language.
  std::string Current() const;
  // What the label shows now.
  std::string Shown() const;
  // Writes Current() into the label.
  void Show();
  // Writes `text` into the label as it is.
  void Write(const std::string& text);

  void Awake() override;
  // A text a screen wrote since the last frame is said in the chosen language and fitted.
  void LateUpdate() override;

 private:
  void Fit();
  const std::string& ShownText() const;

  std::string seen_;    // the text last shown or fitted
  float baseSize_ = 0;  // the world label's own character size
};

}  // namespace game::frame
