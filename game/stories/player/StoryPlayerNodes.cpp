// The play routine over the node graph, one node's sequence, its timer and
// the typewriter of StoryPlayer.
#include "engine/core/WhenAll.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/stories/audio/StoryAudioManager.h"
#include "game/stories/player/StoryPlayer.h"

namespace StoryPlayerModule {
namespace {

const char* TrueFalse(bool v) { return v ? "True" : "False"; }

}  // namespace

engine::Routine StoryPlayer::PlayRoutine() {
  if (!_currentStoryData || _currentStoryData->nodes.empty()) {
    engine::Log::Error("[StoryPlayer] No story data available");
    Finish();
    co_return;
  }
  const StoryNode* node = _currentStoryData->GetStartNode();
  if (!node) {
    engine::Log::Error("[StoryPlayer] No start node found in story data");
    Finish();
    co_return;
  }
  // A node that takes no time hands over within the same frame; more such
  // steps in one frame than the story has nodes is a cycle that never waits.
  long frame = engine::Time::frameCount();
  std::size_t stepsThisFrame = 0;
  while (node) {
    if (engine::Time::frameCount() != frame) {
      frame = engine::Time::frameCount();
      stepsThisFrame = 0;
    }
    if (++stepsThisFrame > _currentStoryData->nodes.size()) {
      engine::Log::Error("[StoryPlayer] Node " + node->nodeId +
                         " is on a cycle of nodes that takes no time; the story ends");
      Finish();
      co_return;
    }
    ClearAdvance();
    _nodeCompleted = false;
    engine::Log::Info("[StoryPlayer] 开始播放节点: " + node->nodeId);
    co_await PlayNode(node);
    engine::Log::Info("[StoryPlayer] 节点 " + node->nodeId + " 播放完成，_requestedAdvance=" +
                      TrueFalse(_requestedAdvance) + ", _nodeCompleted=" +
                      TrueFalse(_nodeCompleted));
    const bool early = _requestedAdvance && !_nodeCompleted;
    if (early)
      engine::Log::Info("[StoryPlayer] 节点 " + node->nodeId + " 被跳过，检查是否有下一个节点");
    if (node->nextNodeId.empty()) {
      engine::Log::Info(early ? "[StoryPlayer] 当前节点被跳过且无下一个节点，结束剧情"
                              : "[StoryPlayer] 当前节点正常结束且无下一个节点，结束剧情");
      Finish();
      co_return;
    }
    const StoryNode* next = _currentStoryData->FindNodeById(node->nextNodeId);
    if (!next) {
      engine::Log::Warning(early ? "[StoryPlayer] 跳过后的nextNodeId not found, end story"
                                 : "[StoryPlayer] nextNodeId not found, end story");
      Finish();
      co_return;
    }
    engine::Log::Info(std::string(early ? "[StoryPlayer] 跳转到下一个节点: "
                                        : "[StoryPlayer] 正常切换到下一个节点: ") +
                      next->nodeId);
    node = next;
  }
}

engine::Routine StoryPlayer::SkippableWait(engine::RoutineHandle routine, std::string name) {
  if (!Running(routine)) co_return;
  if (co_await engine::WhenAny(_advance, routine) == 0)
    engine::Log::Info("[StoryPlayer] 在" + name + "过程中被跳过，立即中断");
}

engine::Routine StoryPlayer::PlayNode(const StoryNode* node) {
  StopNodeRoutines();  // what the previous node left running
  _currentNode = node;
  _isTyping = _requestedCompleteTyping = _nodeCompleted = false;
  ClearAdvance();
  const StoryUIConfig* config = Config();
  if (_ui) {
    _ui->SetDialog("", "");
    if (auto* skip = _ui->SkipButton()) skip->gameObject()->SetActive(node->skippable);
  }
  engine::RoutineHandle timer = Launch(HandleNodeDuration(node->duration), "StoryNodeTimer");

  std::shared_ptr<engine::Sprite> picture;
  if (!node->background.empty()) {
    if (auto info = engine::Resources::LoadSprite(node->background))
      picture = engine::Sprite::FromInfo(*info);
    else
      engine::Log::Warning("[StoryPlayer] Background sprite not found: " + node->background);
  }
  engine::Ref<engine::ui::Image> background = _ui ? _ui->BackgroundImage() : nullptr;
  if (_ui) _ui->SetBackgroundSprite(picture);
  if (background) background->transform()->SetLocalScale({1, 1, 1});
  SetupCharacters(node->characters);
  engine::RoutineHandle bgFade = Launch(
      FadeImage(background, 1, config ? config->backgroundFadeDuration : 0.25f), "StoryBgFade");
  engine::RoutineHandle charsIn = Launch(FadeCharactersIn(), "StoryCharactersIn");
  const std::string bgm = !node->bgm.empty() ? node->bgm
                          : config          ? config->GetDefaultBgm()
                                            : std::string();
  if (!bgm.empty() && _audio)
    _audio->PlayBgmWithFade(bgm, config ? config->GetBgmFadeDuration() : 1.0f,
                            config ? config->GetBgmVolume() : 1.0f);
  if (_ui && _ui->DialogPanel()) _ui->DialogPanel()->SetActive(node->showDialog);
  if (node->showDialog) {
    if (_audio) _audio->PlayVoiceOrNarration(node->voice, node->narration);
    _typewriter = Launch(TypeDialog(node->dialog, node->typewriterSpeed), "StoryTypewriter");
  }

  auto skipped = [this] {
    if (!_requestedAdvance) return false;
    engine::Log::Info("[StoryPlayer] 节点被跳过，提前结束");
    return true;
  };
  co_await SkippableWait(bgFade, "背景淡入");
  if (skipped()) co_return;
  if (node->bgZoomDuration > 0) {
    engine::RoutineHandle zoom =
        Launch(ZoomBackground(node->bgZoom, node->bgZoomDuration), "StoryBgZoom");
    co_await SkippableWait(zoom, "背景缩放");
    if (skipped()) co_return;
  }
  co_await SkippableWait(charsIn, "角色入场");
  if (skipped()) co_return;
  // Not skippable: the skip button stops the typewriter, which ends this wait.
  co_await _typewriter;
  _typewriter = {};
  if (skipped()) co_return;
  co_await HandleCharacterDurations(node->characters);
  if (skipped()) co_return;
  co_await SkippableWait(timer, "节点计时");
  if (skipped()) co_return;
  co_await FadeCharactersOut(0.2);
  if (skipped()) co_return;
  _nodeCompleted = true;
}

engine::Routine StoryPlayer::HandleNodeDuration(float duration) {
  // A copy: the wait keeps this node's advance even when the next node clears it.
  if (duration < 0) {
    ClearAdvance();
    engine::Completion<bool> advance = _advance;
    co_await advance;
    co_return;
  }
  if (duration == 0 || _requestedAdvance) co_return;  // no time to wait
  engine::Completion<bool> advance = _advance;
  co_await engine::WithTimeout(advance, engine::RealSeconds{duration});
}

engine::Routine StoryPlayer::TypeDialog(StoryDialog dialog, float customSpeed) {
  if (_ui) _ui->SetDialog(dialog.speaker, "");
  _isTyping = true;
  _requestedCompleteTyping = false;
  if (dialog.text.empty()) {
    _isTyping = false;
    co_return;
  }
  const StoryUIConfig* config = Config();
  const float speed = customSpeed > 0 ? customSpeed
                      : config        ? config->GetDefaultTypewriterSpeed()
                                      : _typewriterCharsPerSecond;
  const double pause = 1.0 / std::max(speed, 1.0f);
  const std::u16string units = engine::Strings::ToUtf16(dialog.text);
  std::u16string shown;
  // Pauses are kept on a schedule of the real clock, so a fast speed is not
  // slowed to one character a frame: a late frame shows the characters it owes.
  double due = engine::Time::unscaledTime();
  // The label is set only before a wait: the characters one frame owes are
  // shown at once, so a long text at a high speed stays linear in a frame.
  for (std::size_t i = 0; i < units.size(); ++i) {
    shown += units[i];
    // A pair outside the basic plane is one character on screen: one step.
    const bool high = units[i] >= 0xD800 && units[i] <= 0xDBFF;
    if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
      shown += units[++i];
    due += pause;
    if (engine::Time::unscaledTime() >= due - 1e-9) continue;
    if (_ui) _ui->SetDialog(dialog.speaker, engine::Strings::FromUtf16(shown));
    while (engine::Time::unscaledTime() < due - 1e-9) co_await engine::NextFrame{};
  }
  if (_ui) _ui->SetDialog(dialog.speaker, engine::Strings::FromUtf16(shown));
  _isTyping = false;
}

}  // namespace StoryPlayerModule
