#pragma once
// The drag behaviour of an ingredient; switched off on the pictures in a
// customer's bubble.
//
//   icon->GetComponent<ProductMover>()->SetEnabled(false);
#include "engine/core/Component.h"

namespace game::sidegames {

class ProductMover : public engine::Behaviour<ProductMover> {
 public:

};

}  // namespace game::sidegames
