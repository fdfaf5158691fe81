#pragma once
// Scenes of the media screens: the in-app web page ("WebView") and the video
// screen ("VideoScreen"). Registering twice is harmless, so the world maps,
// which open the web page, may ask for it on their own.
//
//   game::media::Register();   // both screens
namespace engine {
class Scene;
}

namespace game::media {

void Register();
void RegisterWebViewScene();
void BuildWebViewScene(engine::Scene& scene);
void BuildVideoScene(engine::Scene& scene);

}  // namespace game::media
