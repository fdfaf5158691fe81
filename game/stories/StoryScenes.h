#pragma once
// The stories' registration: the player is made by its first Play, and the
// first-visit guide stays unhooked, so nothing plays by itself.
//
//   game::stories::Register();   // from game::RegisterAll
//   StoryPlayerModule::StoryPlayer::Play("sample_story");
namespace game::stories {

void Register();

}  // namespace game::stories
