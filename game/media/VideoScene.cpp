// The video screen: the picture over most of the screen, the controls in a
// bar below it, each bound to its VideoManager handler.
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIObject.h"
#include "game/frame/text/TranslatedLabel.h"
#include "game/frame/ui/FrameObjects.h"
#include "game/media/MediaControls.h"
#include "game/media/MediaScenes.h"
#include "game/media/VideoManager.h"

namespace game::media {
namespace {

using engine::GameObject;
namespace ui = engine::ui;

// The handler is a member-function pointer, so one helper serves all five buttons. The listener
// keeps m as a bare pointer: the manager has to live as long as the button can be clicked.
void OnClick(GameObject* button, VideoManager* m, void (VideoManager::*handler)()) {
  button->GetComponent<ui::Button>()->onClick.AddListener([m, handler] { (m->*handler)(); });
}

// The from and to values are fractions of the bar's width. Bar is given the vertical range only,
// so the anchors are set here to narrow the track.
ui::Slider* MakeSlider(const char* name, GameObject* bar, float from, float to) {
  auto* obj = MediaControls::Bar(name, bar, 0.35f, 0.65f, {0.2f, 0.2f, 0.2f, 1});
  auto* rt = ui::RectOf(obj);
  rt->SetAnchorMin({from, 0.35f});
  rt->SetAnchorMax({to, 0.65f});
  obj->GetComponent<ui::Image>()->SetRaycastTarget(true);
  auto* fill = MediaControls::Bar("Fill", obj, 0, 1, {1.0f, 0.78f, 0.25f, 1});
  auto* slider = obj->AddComponent<ui::Slider>();
  slider->SetFillRect(ui::RectOf(fill));
  return slider;
}

// The label box itself is the toggle; a strip along its bottom 12% serves as the mark for the on
// state.
ui::Toggle* MakeToggle(const char* name, GameObject* bar, const char* label, float from, float to) {
  auto* obj = MediaControls::LabelBox(name, bar, label, from, to);
  auto* check = MediaControls::Bar("Checkmark", obj, 0, 0.12f, {0.25f, 0.5f, 0.9f, 1});
  auto* toggle = obj->AddComponent<ui::Toggle>();
  toggle->SetGraphic(check->GetComponent<ui::Image>());
  toggle->SetIsOnWithoutNotify(false);
  return toggle;
}

// Options are added in the order of Rates(), since the chosen index is used as the index of the
// rate.
DropdownList* MakeRates(GameObject* bar, float from, float to) {
  auto* obj = MediaControls::LabelButton("RateDropdown", bar, "1x", from, to);
  auto* list = obj->AddComponent<DropdownList>();
  for (float r : VideoManager::Rates()) {
    // to_string gives six decimals: 0.5 is "0.500000" and is cut to "0.5"; 1 is "1.000000", cut to
    // "1." and then, without the point, to "1".
    std::string text = std::to_string(r);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    list->options.push_back(text + "x");
  }
  list->captionText = obj->transform()->Find("Label")->gameObject()->GetComponent<ui::Text>();
  // Index 2 is 1x, matching the caption the button was made with.
  list->SetValueWithoutNotify(VideoManager::kNormalRate);
  return list;
}

}  // namespace

// The manager is made before the controls because their listeners capture it, and the picture
// before the player that shows on it. The bars are placed by vertical fractions: settings 0 to
// 0.1, controls 0.1 to 0.2, video 0.2 to 1.
void BuildVideoScene(engine::Scene&) {
  frame::CreateSceneCamera("Main Camera");
  GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
  auto* canvas = ui::CreateCanvas("Canvas");
  MediaControls::Bar("Background", canvas, 0, 1, {0.12f, 0.14f, 0.2f, 1});
  auto* box = MediaControls::Bar("VideoBox", canvas, 0.2f, 1, {0, 0, 0, 1});
  // White: the picture shows in its own colours once the first frame arrives.
  auto* picture =
      MediaControls::Bar("VideoDisplay", box, 0, 1, {1, 1, 1, 1})->GetComponent<ui::Image>();
  picture->SetPreserveAspect(true);
  // Without a frame the white image would cover the black box, so it starts disabled.
  picture->SetEnabled(false);
  auto* bar = MediaControls::Bar("Controls", canvas, 0.1f, 0.2f, {0.35f, 0.62f, 0.3f, 1});
  auto* bar2 = MediaControls::Bar("Settings", canvas, 0, 0.1f, {0.3f, 0.55f, 0.26f, 1});

  auto* obj = GameObject::Create("VideoManager");
  auto* player = obj->AddComponent<engine::VideoPlayer>();
  player->display = picture;
  auto* m = obj->AddComponent<VideoManager>();
  m->m_MediaPlayer = player;
  // The first file matches videoIndex, which starts at 0, so the first click on next opens entry
  // 1. front() needs a list that is not empty.
  player->startPath = m->videoFiles.front();
  player->events.Add(m, [m](engine::VideoPlayer& p, engine::VideoEventType t, int code) {
    m->EventHandle(p, t, code);
  });

  OnClick(MediaControls::LabelButton("BtnPrevious", bar, "|<", 0.01f, 0.09f), m,
          &VideoManager::OnUpButtonClick);
  OnClick(MediaControls::LabelButton("BtnPlay", bar, "Play", 0.10f, 0.20f), m,
          &VideoManager::PlayMovie);
  OnClick(MediaControls::LabelButton("BtnPause", bar, "Pause", 0.21f, 0.31f), m,
          &VideoManager::PauseMovie);
  OnClick(MediaControls::LabelButton("BtnRewind", bar, "<<", 0.32f, 0.40f), m,
          &VideoManager::RewindMovie);
  OnClick(MediaControls::LabelButton("BtnNext", bar, ">|", 0.41f, 0.49f), m,
          &VideoManager::OnNextButtonClick);
  m->timeSlider = MakeSlider("TimeSlider", bar, 0.51f, 0.76f);
  // The slider's value is the fraction itself: 0.25 on a 60 s video seeks to 15 s.
  m->timeSlider->onValueChanged.AddListener([m](float v) { m->TimeSliderValueChange(v); });
  m->timeText = MediaControls::Label("TimeText", bar, "00:00 / 00:00", 0.77f, 0.99f)
                    ->GetComponent<ui::Text>();

  m->rateDropdown = MakeRates(bar2, 0.01f, 0.12f);
  m->rateDropdown->onValueChanged.AddListener([m](int i) { m->RateDropdownValueChange(i); });
  // The caption is signed up to follow the language; the time text is not, as it holds only digits
  // and signs.
  frame::TranslatedLabel::Follow(MediaControls::Label("VolumeLabel", bar2, "Volume", 0.14f, 0.26f));
  m->volumeSlider = MakeSlider("VolumeSlider", bar2, 0.27f, 0.55f);
  // Shows full volume from the start without calling the handler.
  m->volumeSlider->SetValueWithoutNotify(1);
  m->volumeSlider->onValueChanged.AddListener([m](float v) { m->VolumeSliderValueChange(v); });
  m->isMuteToggle = MakeToggle("MuteToggle", bar2, "Mute", 0.60f, 0.75f);
  m->isMuteToggle->onValueChanged.AddListener([m](bool on) { m->MuteVolume(on); });
  m->isLoopToggle = MakeToggle("LoopToggle", bar2, "Loop", 0.78f, 0.93f);
  m->isLoopToggle->onValueChanged.AddListener([m](bool on) { m->SetLoop(on); });
  frame::CreateBackButton("ButtonBackToMain");
}

}  // namespace game::media
