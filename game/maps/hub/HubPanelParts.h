#pragma once
// Small look-ups the hub's panels share: objects below a root by path,
// labels with their outline refresh, clips by object path, and the flag.
//
//   hub::SetLabel(hub::Below(panel, "Coins Number"), "120", false, true, true);
//   hub::PlayClip("Settings i Language Scena", "SettingsDolazak");
//   hub::ShowFlag(11);   // "Zastave/11" on the object tagged "Zastava"
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game::maps::hub {

engine::GameObject* Below(engine::GameObject* root, std::string_view path);
// `path` whose first name is any descendant of `root`, hidden ones included.
engine::GameObject* BelowNamed(engine::Transform* root, std::string_view path);
// Sets the label's text and refreshes its outline (a, b, c); nothing without a label.
void SetLabel(engine::GameObject* obj, const std::string& text, bool a, bool b, bool c);
// Plays `clip` of the Animation on the object at `path`, when it has that clip.
void PlayClip(std::string_view path, const char* clip);
// Of the children of `panel`, shows `shown` and hides the other page.
void ShowOnly(std::string_view panel, const char* shown);
// The flag picture "Zastave/" + n on the object tagged "Zastava": its
// material's main texture, drawn by its sprite renderer. A missing picture
// leaves the material without a main texture.
void ShowFlag(int n);

}  // namespace game::maps::hub
