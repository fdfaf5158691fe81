#pragma once
// Scenes of the application frame: the first scene and the hub.
namespace game::frame {

void Register();

}  // namespace game::frame
