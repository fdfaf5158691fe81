#pragma once
// The hub's controller on its main camera: keeps the language flag and the
// language-dependent texts in step with the chosen language.
//
//   camera->AddComponent<MainScene>();
//   LanguageManager::chosenLanguage = "_de";
//   camera->SendMessage("PromeniZastavuNaOsnovuImena");  // flag "Zastave/11", texts reloaded
#include <string_view>

#include "engine/core/Component.h"

namespace game::maps {

class MainScene : public engine::Behaviour<MainScene> {
 public:
  // The flag picture's number of a language suffix: 1..15, 0 for any other.
  static int FlagNumber(std::string_view language);

  void PromeniZastavuNaOsnovuImena();

  static void DeclareMethods(engine::MethodTable& t);
};

}  // namespace game::maps
