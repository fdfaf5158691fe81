#include "game/runner/menus/MenuParts.h"

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/frame/text/TextMeshEffects.h"
#include "game/shop/ShopManager.h"

namespace game::runner::menus {

engine::GameObject* Button(const std::string& name, engine::GameObject* parent,
                           engine::Vector3 position, const std::string& sprite, int order) {
  auto* obj = Drawn(name, parent, position, sprite, order);
  auto* volume = obj->AddComponent<engine::BoxCollider>();
  if (auto* renderer = obj->GetComponent<engine::SpriteRenderer>(); renderer && renderer->sprite) {
    const engine::Vector3 size = renderer->sprite->bounds().size;
    volume->size = {size.x, size.y, 0.2f};
  }
  return obj;
}

engine::GameObject* SpriteHolder(const std::string& name, const std::string& sprite) {
  auto* obj = Drawn(name, nullptr, {500, 500, 0}, sprite, 0);
  obj->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
  return obj;
}

void Backdrop() { Drawn("Sky", nullptr, {0, 0, 1}, "WorldMaps/sky", -20); }

namespace {

engine::GameObject* Card(const char* name, engine::GameObject* holder, const char* title) {
  auto* card = Drawn(name, holder, {0, 0, 0}, "RunnerMenus/card", 60);
  Label("Title", card, {0, 2.85f, -0.01f}, title, 0.42f, 61);
  Drawn("Coins", card, {0, 0.6f, -0.01f}, "Hub/coins", 61)->transform()->SetLocalScale({2, 2, 1});
  Slides(card, "DolazakShop_A", nullptr, {12, 0, 0}, {0, 0, 0});
  card->SetActive(false);
  return card;
}

}  // namespace

engine::GameObject* CardShop() {
  auto* obj = engine::GameObject::Create("ShopManager");
  obj->SetActive(false);  // wakes with its fields in place
  auto* shop = obj->AddComponent<shop::ShopManager>();
  auto* holder = Node("ShopHolder", nullptr);
  shop->shopHolder = holder;
  shop->shopCard = Card("ShopCard", holder, "Shop");
  shop->freeCoinsCard = Card("FreeCoinsCard", holder, "Free Coins");
  shop->shopHeader = Label("HeaderShop", holder, {0, 4.3f, -0.02f}, "SHOP", 0.5f, 62);
  shop->freeCoinsHeader = Label("HeaderFreeCoins", holder, {0, 4.3f, -0.02f}, "FREE COINS", 0.5f, 62);
  shop->leftEdge = Drawn("EdgeLeft", holder, {-8.6f, 0, 0}, "RunnerMenus/edge", 59);
  shop->rightEdge = Drawn("EdgeRight", holder, {8.6f, 0, 0}, "RunnerMenus/edge", 59);
  auto* coins = Label("CoinsText", holder, {0, -3.9f, -0.02f}, "0", 0.45f, 62);
  shop->coinsText = coins->GetComponent<engine::TextMesh>();
  holder->SetActive(false);  // until a card is opened
  obj->SetActive(true);
  return obj;
}

}  // namespace game::runner::menus
