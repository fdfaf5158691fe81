#pragma once
// Screens call RefreshTextOutline right after setting a label's text: the
// label takes the language's font, optionally refits its size to its box,
// and its eight outline copies follow its text (and size).
//
//   label->text = LanguageManager::Play;
//   label->GetComponent<TextMeshEffects>()->RefreshTextOutline(true, true, true);
//   score->GetComponent<TextMeshEffects>()->RefreshTextOutline(false, true, true);
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"

namespace game::frame {

class TextMeshEffects : public engine::Behaviour<TextMeshEffects> {
 public:
  engine::Ref<engine::TextMesh> thisComponent;
  engine::Ref<engine::Transform> myTransform;
  bool neMenjajFont = false;  // keep the label's own font

  void RefreshTextOutline(bool adjustTextSize, bool hasWhiteSpaces, bool increaseFont);

  // The font resource name for a language suffix.
  static std::string_view LanguageFontName(std::string_view language);
  // Puts the current language's font and its shared material on `label`;
  // false (label untouched) when the font resource is missing.
  static bool ApplyLanguageFont(engine::TextMesh& label);

  void Awake() override;

 private:
  void Cache();
};

}  // namespace game::frame
