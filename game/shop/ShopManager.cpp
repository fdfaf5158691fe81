#include "game/shop/ShopManager.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Camera.h"
#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"

namespace game::shop {
namespace {

constexpr float kDepth = 5;  // in front of the camera

engine::Vector3 InFrontOf(engine::Camera& camera) {
  engine::Vector3 p = camera.transform()->position();
  p.z += kDepth;
  return p;
}

void Show(engine::GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

}  // namespace

// The flags are set on waking, so a menu starting in the same frame reads them.
void ShopManager::Awake() {
  instance = this;
  shopOpen = false;
  shopExists = shopCard.Get() != nullptr;
  freeCoinsExists = freeCoinsCard.Get() != nullptr;
}

void ShopManager::OnDestroy() {
  if (instance.Get() == this) {
    shopExists = freeCoinsExists = shopOpen = false;
  }
}

ShopManager* ShopManager::Instance() {
  if (!instance) instance = engine::FindObjectOfType<ShopManager>(true);
  return instance.Get();
}

void ShopManager::RescaleShop() {
  ShopManager* shop = Instance();
  engine::Camera* camera = engine::Camera::main();
  if (!shop || !camera) return;
  engine::GameObject* holder = shop->shopHolder.Get();
  if (!holder) return;
  const float scale = camera->orthographicSize() / 5;
  holder->transform()->SetLocalScale({scale, scale, 1});
  holder->transform()->SetPosition(InFrontOf(*camera));
  const float left = camera->ViewportToWorldPoint({0, 0.5f, kDepth}).x;
  const float right = camera->ViewportToWorldPoint({1, 0.5f, kDepth}).x;
  for (auto [edge, x] : {std::pair{shop->leftEdge.Get(), left}, std::pair{shop->rightEdge.Get(), right}})
    if (edge) {
      engine::Vector3 p = edge->transform()->position();
      p.x = x;
      edge->transform()->SetPosition(p);
    }
  holder->SetActive(false);
  shop->rightBorder = right;
}

engine::Routine ShopManager::OpenShopCard() { return OpenCard(true); }
engine::Routine ShopManager::OpenFreeCoinsCard() { return OpenCard(false); }

engine::Routine ShopManager::OpenCard(bool shopTab) {
  ShopManager* shop = Instance();
  engine::Camera* camera = engine::Camera::main();
  if (!shop || !shop->shopHolder || !camera) {
    engine::Log::Warning("[ShopManager] no card shop in this scene");
    co_return;
  }
  engine::Ref<ShopManager> self(shop);
  if (auto* label = shop->coinsText.Get())
    label->text = std::to_string(engine::PlayerPrefs::GetInt("TotalMoney"));
  shop->shopHolder->transform()->SetPosition(InFrontOf(*camera));
  Show(shop->shopHeader.Get(), shopTab);
  Show(shop->freeCoinsHeader.Get(), !shopTab);
  engine::GameObject* card = (shopTab ? shop->shopCard : shop->freeCoinsCard).Get();
  engine::GameObject* other = (shopTab ? shop->freeCoinsCard : shop->shopCard).Get();
  Show(other, false);
  if (card) {
    engine::Vector3 p = card->transform()->position();
    p.x = shop->rightBorder;
    card->transform()->SetPosition(p);
    card->SetActive(true);
  }
  engine::Ref<engine::GameObject> arriving(card);
  co_await engine::WaitForSeconds{0.25};
  if (!self || !self->shopHolder) co_return;
  self->shopHolder->SetActive(true);
  if (engine::GameObject* shown = arriving.Get())
    if (auto* animation = shown->GetComponent<engine::Animation>()) animation->Play("DolazakShop_A");
  shopOpen = true;
}

}  // namespace game::shop
