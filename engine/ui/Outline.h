#pragma once
// An outline round a graphic: shadow copies at (+x, +y), (+x, -y), (-x, +y)
// and (-x, -y) of effectDistance.
//
//   auto* o = label->gameObject()->AddComponent<engine::ui::Outline>();
//   o->SetEffectColor(engine::Color::black());  o->SetEffectDistance({2, 2});
#include "engine/ui/Shadow.h"

namespace engine::ui {

class Outline : public Behaviour<Outline, Shadow> {};

}  // namespace engine::ui
