#include "game/frame/text/TextMeshEffects.h"

#include <map>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/text/TextMeshExtensions.h"

namespace game::frame {
namespace {

// One material per font, shared by every label drawn with it.
std::shared_ptr<engine::Material> FontMaterial(const std::string& fontName) {
  static std::map<std::string, std::shared_ptr<engine::Material>> materials;
  auto& m = materials[fontName];
  if (!m) m = std::make_shared<engine::Material>(fontName);
  return m;
}

}  // namespace

void TextMeshEffects::Awake() { Cache(); }

void TextMeshEffects::Cache() {
  thisComponent = GetComponent<engine::TextMesh>();
  myTransform = transform();
}

std::string_view TextMeshEffects::LanguageFontName(std::string_view language) {
  if (language == "_en" || language == "_us") return "SOUPOFJUSTICE";
  if (language == "_th") return "Angsana New Bold";
  return "ARIBLK";
}

bool TextMeshEffects::ApplyLanguageFont(engine::TextMesh& label) {
  // Looked up once per font and content folder: every screen refreshes many
  // labels, and a font missing from one folder may be in the next.
  static std::map<std::string, std::optional<engine::FontInfo>, std::less<>> fonts;
  std::string_view name = LanguageFontName(LanguageManager::chosenLanguage);
  std::string key = engine::Resources::contentDir().string();
  key.append(1, '\0').append(name);
  auto it = fonts.find(key);
  if (it == fonts.end()) it = fonts.emplace(key, engine::Resources::LoadFont(name)).first;
  const std::optional<engine::FontInfo>& font = it->second;
  if (!font) return false;  // Resources has logged the missing font
  label.font = font->name;
  label.SetSharedMaterial(FontMaterial(font->name));
  return true;
}

void TextMeshEffects::RefreshTextOutline(bool adjustTextSize, bool hasWhiteSpaces,
                                         bool increaseFont) {
  if (!thisComponent) Cache();  // called before this object ever woke
  engine::TextMesh* label = thisComponent.Get();
  if (!label) return;

  if (!neMenjajFont) ApplyLanguageFont(*label);
  if (adjustTextSize) TextMeshExtensions::AdjustFontSize(label, true, hasWhiteSpaces, increaseFont);

  const auto& children = label->transform()->children();
  if (children.size() != 8) return;
  for (engine::Transform* child : children) {
    auto* copy = child->gameObject()->GetComponent<engine::TextMesh>();
    if (!copy) continue;
    if (!neMenjajFont) {
      copy->font = label->font;
      copy->SetSharedMaterial(label->sharedMaterial());
    }
    copy->text = label->text;
    if (adjustTextSize) copy->characterSize = label->characterSize;
  }
}

}  // namespace game::frame
