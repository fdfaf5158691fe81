#pragma once
// Templates of the knight level's objects: the pooled gem, wood splinters,
// throwing star and enemy-hit effect, and the coin, enemy, princess, wooden
// box, TNT, checkpoint flag, switch, bridge, moving platform and crumbling
// block a level places.
//
//   RegisterLevelObjectTemplates();
//   engine::Templates::Instantiate(kStarTemplate);
namespace engine {
class GameObject;
}

namespace game::sidegames::platformer::objects {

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
inline constexpr const char* kSwitchTemplate = "Platformer/Switch";
inline constexpr const char* kBridgeTemplate =
    "Platformer/Bridge";  // a unit long: see SetBridgeLength
inline constexpr const char* kMovingPlatformTemplate = "Platformer/MovingPlatform";
inline constexpr const char* kCrumbleBlockTemplate = "Platformer/CrumbleBlock";

void RegisterLevelObjectTemplates();
// A bridge's plank reaches `length` cells from its hinge (the object's position).
void SetBridgeLength(engine::GameObject* bridge, float length);

}  // namespace game::sidegames::platformer::objects
