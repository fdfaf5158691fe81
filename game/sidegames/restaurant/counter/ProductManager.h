#pragma once
// The record of an orderable product, carried by its template: the base pay
// and the recipe, ingredient ids from 1 in stacking order.
//
//   auto* p = burger->AddComponent<ProductManager>();
//   p->price = 100;  p->totalIngredients = 3;  p->ingredientsIDs = {1, 4, 2};
#include <vector>

#include "engine/core/Component.h"

namespace game::sidegames::restaurant {

class ProductManager : public engine::Behaviour<ProductManager> {
 public:
  int price = 100;
  int totalIngredients = 0;
  std::vector<int> ingredientsIDs;
};

}  // namespace game::sidegames::restaurant
