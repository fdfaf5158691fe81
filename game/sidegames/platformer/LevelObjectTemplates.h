#pragma once
// Templates of the knight level's objects: the pooled gem, wood splinters,
// throwing star and enemy-hit effect, and the coin, enemy, princess, wooden
// box, TNT and checkpoint flag a level places.
//
//   RegisterLevelObjectTemplates();
//   engine::Templates::Instantiate(kStarTemplate);
namespace game::sidegames::platformer {

inline constexpr const char* kGemTemplate = "Platformer/Gem";
inline constexpr const char* kWoodParTemplate = "Platformer/WoodPar";
inline constexpr const char* kStarTemplate = "Platformer/Star";
inline constexpr const char* kAIBloodTemplate = "Platformer/AIBlood";
inline constexpr const char* kCoinTemplate = "Platformer/Coin";
inline constexpr const char* kEnemyTemplate = "Platformer/Enemy";
inline constexpr const char* kPrincessTemplate = "Platformer/Princess";
inline constexpr const char* kWoodBoxTemplate = "Platformer/WoodBox";
inline constexpr const char* kTntTemplate = "Platformer/Tnt";
inline constexpr const char* kCheckpointFlagTemplate = "Platformer/CheckpointFlag";

void RegisterLevelObjectTemplates();

}  // namespace game::sidegames::platformer
