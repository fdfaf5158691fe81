/*
 * On Start, finds the label's TextMesh and adds the one effect selected by textEffect; an object
 * without a TextMesh is left alone.
 */
#include "game/frame/text/TextMeshPlugin.h"

#include "game/frame/text/TextMeshExtensions.h"

namespace game::frame {

void TextMeshPlugin::Start() {
  thisComponent = GetComponent<engine::TextMesh>();
  engine::TextMesh* label = thisComponent.Get();
  if (!label) return;
  // Adding copies destroys this plugin, so keep work on its members ahead of the switch.
  switch (textEffect) {
    case TextEffect::None:
      break;
    case TextEffect::Shadow:
      TextMeshExtensions::AddShadow(label, effectColor, shadowPosition);
      break;
    case TextEffect::Outline:
      TextMeshExtensions::AddOutline(label, effectColor, outlineOffset);
      break;
    case TextEffect::SingleOutline:
      TextMeshExtensions::AddSingleOutline(label, effectColor, singleOutlineOffset);
      break;
  }
}

}  // namespace game::frame
