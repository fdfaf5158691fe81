#pragma once
// The runner's closing scene "LastScene" and the promotion screen
// "ScenaReklama" as scenes.
//
//   game::runner::endscene::Register();
//   engine::SceneManager::LoadScene(game::runner::endscene::kLastScene);
namespace game::runner::endscene {

inline constexpr const char* kLastScene = "LastScene";
inline constexpr const char* kPromotionScene = "ScenaReklama";

void Register();

}  // namespace game::runner::endscene
