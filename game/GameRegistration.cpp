#include "game/GameRegistration.h"

namespace game {

void RegisterAll() {}

}  // namespace game
