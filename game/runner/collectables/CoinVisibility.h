#pragma once
// Draws a coin only while some camera sees it; one that comes into view is
// shown again only while respawning is allowed.
//
//   coin->AddComponent<CoinVisibility>();   // beside the coin's renderer
#include "engine/core/Component.h"

namespace game::runner::collectables {

class CoinVisibility : public engine::Behaviour<CoinVisibility> {
 public:
  void OnBecameInvisible();
  void OnBecameVisible();

  void Start() override;
  void LateUpdate() override;

 private:
  bool seen_ = false;
  bool InAnyView() const;
};

}  // namespace game::runner::collectables
