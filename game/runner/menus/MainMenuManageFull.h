#pragma once
// The fuller runner main menu: music and sound switches that swap their
// sprites, a language-flag strip (flags 1 to 14, stored as "LanguageFlag"),
// a sliding leaderboard, the card shop's cards and play. Acts on releases.
//
//   menu->AddComponent<MainMenuManageFull>();
//   // release over "Flag3": the current flag shows flag 3, "CH", and 3 is stored
//   MainMenuManageFull::LabelOf(4);   // "ENG"
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"

namespace game::runner::menus {

class MainMenuManageFull : public engine::Behaviour<MainMenuManageFull> {
 public:
  static constexpr int kFlags = 14;
  // Label n - 1 belongs to flag n.
  static constexpr std::array<std::string_view, kFlags> JezikTekst{
      "RU", "GR", "CH", "ENG", "ESP", "SRB", "SVD", "IT", "FR", "POR", "AR", "CRO", "KO", "JPN"};
  // The label of flag n, "" outside 1..14.
  static std::string_view LabelOf(int flag);
  // n for "Flag1" .. "Flag14", else 0.
  static int FlagNumber(std::string_view name);

  std::shared_ptr<engine::Sprite> dugmeMuzikaSprite, dugmeSoundSprite, dugmeMuzikaOffSprite,
      dugmeSoundOffSprite;
  engine::Ref<engine::GameObject> dugmeMuzika, dugmeSound, dugmePlay, holderLogo, majmunLogo;
  engine::Ref<engine::GameObject> LeaderBoard, Languages, TrenutnaZastava, Zastave, nivoManager;
  engine::Ref<engine::TextMesh> TextJezik;
  bool muzikaOff = false, soundOff = false;
  engine::Ref<engine::AudioSource> MusicOn_Button, SoundOn_Button, Play_Button;
  bool LeaderBoardAktivan = false;
  std::int32_t BrojZastave = 0;
  inline static bool LanguagesAktivan = false;
  float x = 0, y = 0, z = 0;

  engine::Routine PrikaziZastave();
  engine::Routine PlayAfterAFrame();

  static void DeclareMethods(engine::MethodTable& t);
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Act(const std::string& name);
  void ToggleMusic();
  void ToggleSound();
  void ToggleLanguages();
  void ChooseFlag(int flag, const std::string& name);
  void ShowFlag(int flag, engine::GameObject* source);
  // "MainLanguageFlagsShow" forwards from its start at speed 1, or backwards from its end.
  void PlayFlagsShow(bool forwards);
  void SlideStrip(const std::string& arrowName, float step);
  static void Click(const char* what);
};

}  // namespace game::runner::menus
