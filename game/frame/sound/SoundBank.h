#pragma once
// The sound bank's object and the start-up's sound and text managers, as
// the first scene holds them.
//
//   game::frame::RegisterSoundBank();           // template "Prefab/Common/SoundBank"
//   game::frame::CreateSoundAndTextManagers();  // in the first scene's builder
//   PlaySounds::Play_Button_Play();
#include <string_view>

namespace engine {
class GameObject;
}

namespace game::frame {

inline constexpr std::string_view kSoundBankTemplate = "Prefab/Common/SoundBank";
// Where each source's clip descriptor lives: "sounds/" + child name.
inline constexpr std::string_view kSoundClipFolder = "sounds/";

// The bank: "PlaySounds" with one child per source, each holding a silent
// source with its clip; the bank itself is woken by instantiation.
engine::GameObject* BuildSoundBank();
void RegisterSoundBank();
// The bank, "SoundManager" and "LanguageManager", each kept across scenes;
// those already present are left alone.
void CreateSoundAndTextManagers();

}  // namespace game::frame
