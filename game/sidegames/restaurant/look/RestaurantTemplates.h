#pragma once
// The restaurant round's object templates from its menu: ingredients,
// products, drinks, the candy, the floating money text and the customer
// looks.
//
//   RestaurantTemplates t = RestaurantTemplates::Register(RestaurantMenu::Load());
//   round->customers = t.customers;
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/sidegames/restaurant/menus/RestaurantMenu.h"

namespace game::sidegames::restaurant {

struct RestaurantTemplates {
  std::vector<engine::Ref<engine::GameObject>> ingredients, products, drinks, customers;
  engine::Ref<engine::GameObject> moneyText, candy;
  RestaurantMenu menu;  // what the templates were made from

  static constexpr const char* kLooks[] = {"a", "b", "c"};
  static RestaurantTemplates Register(const RestaurantMenu& menu);
  // A child drawing `texture` (1 unit per 100 pixels), drawn at `order`.
  static engine::GameObject* AddPicture(engine::GameObject* parent, const std::string& name,
                                        const std::string& texture, int order);
};

}  // namespace game::sidegames::restaurant
