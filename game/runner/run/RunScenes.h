#pragma once
// Scenes on the way into a runner level: the loading scene, the tutorial and
// the bonus level.
namespace game::runner::run {

void Register();

}  // namespace game::runner::run
