/*
 * Builds the object tree that PlaySounds::Awake searches and creates the start-up managers when
 * they are absent. Children are made from PlaySounds::Slots, the table Awake also binds from, so
 * the names agree. RegisterSoundBank has to run before CreateSoundAndTextManagers, which
 * instantiates the bank by template name.
 */
#include "game/frame/sound/SoundBank.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/sound/SoundManager.h"

namespace game::frame {
namespace {

bool IsMusic(std::string_view child) {
  return child == "BackgroundMusic_Gameplay" || child == "BackgroundMusic_Menu";
}

// Sounds that last as long as the action they go with, until stopped.
bool Loops(std::string_view child) { return IsMusic(child) || child == "Run" || child == "Glide"; }

}  // namespace

engine::GameObject* BuildSoundBank() {
  engine::GameObject* bank = engine::GameObject::Create("PlaySounds");
  for (const PlaySounds::Slot& slot : PlaySounds::Slots()) {
    std::string name(slot.childName);
    engine::GameObject* child = engine::GameObject::Create(name, bank->transform());
    auto* source = child->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::Load(std::string(kSoundClipFolder) + name);
    // Keeps the sources quiet until an operation starts them.
    source->playOnAwake = false;
    source->loop = Loops(name);
    // Music plays at 0.6 so that effects at full volume stand out.
    source->volume = IsMusic(name) ? 0.6f : 1.0f;
  }
  // Added last, when the children that Awake looks up are in place.
  bank->AddComponent<PlaySounds>();
  return bank;
}

void RegisterSoundBank() {
  PlaySounds::zvukZaBabuna = 0;  // per launch: the baboon's sound alternates from the start
  engine::Templates::Register(std::string(kSoundBankTemplate), BuildSoundBank);
}

void CreateSoundAndTextManagers() {
  // A bank kept from an earlier scene is reused; a second one would rebind the shared static
  // sources to its own children.
  if (!engine::FindObjectOfType<PlaySounds>(true))
    if (engine::GameObject* bank = engine::Templates::Instantiate(kSoundBankTemplate))
      bank->SetName("PlaySounds");
  if (!engine::FindObjectOfType<SoundManager>(true))
    engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
  if (!engine::FindObjectOfType<LanguageManager>(true))
    engine::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
}

}  // namespace game::frame
