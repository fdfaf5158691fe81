/*
 * Owns the single story player and the life of a story: Play finds or creates the object,
 * PlayInternal clears the last story, loads the new one, builds its UI and starts PlayRoutine.
 * Taps and skips reach the running node through RequestAdvance, which sets a flag and resolves the
 * completion its waits watch. StopInternal and Finish both tear down UI, sound and node routines,
 * but only Finish runs the caller's callback. The guide functions use the same path to play a
 * story once over the main scene while that scene is paused.
 */
#include "game/stories/player/StoryPlayer.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/stories/audio/StoryAudioManager.h"
#include "game/stories/data/StoryLoader.h"

namespace StoryPlayerModule {

// Defined here because the header only forward-declares StoryAudioManager, and a unique_ptr member
// needs the complete type to destroy it.
StoryPlayer::StoryPlayer() = default;
// A copy takes over the typing speed alone; the UI, audio, routines and callback of a story under
// way stay with their owner.
StoryPlayer::StoryPlayer(const StoryPlayer& other)
    : Behaviour(other), _typewriterCharsPerSecond(other._typewriterCharsPerSecond) {}
StoryPlayer::~StoryPlayer() = default;

void StoryPlayer::Awake() {
  if (StoryPlayer* live = sInstance.Get(); live && live != this) {
    engine::Destroy(gameObject());
    return;
  }
  sInstance = this;
}

void StoryPlayer::OnDestroy() {
  // A duplicate that Awake destroyed must not clear the reference to the live player.
  if (sInstance.Get() == this || !sInstance) sInstance = nullptr;
}

void StoryPlayer::Play(const std::string& storyId, std::function<void()> onFinish) {
  StoryPlayer* player = sInstance.Get();
  if (!player) {
    engine::GameObject* obj = engine::GameObject::Create("StoryPlayer");
    engine::DontDestroyOnLoad(obj);
    player = obj->AddComponent<StoryPlayer>();
    sInstance = player;
  }
  player->PlayInternal(storyId, std::move(onFinish));
}

void StoryPlayer::Stop() {
  if (StoryPlayer* player = sInstance.Get()) player->StopInternal();
}

const StoryUIConfig* StoryPlayer::Config() const {
  return _currentStoryData ? &_currentStoryData->uiConfig : nullptr;
}

float StoryPlayer::BgmFadeDuration() const {
  return Config() ? Config()->GetBgmFadeDuration() : 1.0f;
}

void StoryPlayer::PlayInternal(const std::string& storyId, std::function<void()> onFinish) {
  // Must come before the data is reset, because its music fade reads the old story's config. It
  // also unpauses the listener, so the pause has to follow it.
  StopInternal();
  _onFinish = std::move(onFinish);
  _currentStoryId = storyId;
  engine::AudioListener::SetPause(true);
  _currentStoryData.reset();  // nothing of the last story runs any more
  std::optional<StoryData> loaded = StoryLoader::Load(storyId);
  if (!loaded) {
    engine::Log::Error("[StoryPlayer] Failed to load story data: " + storyId);
    // Failure still goes through Finish, so the caller's callback runs and whatever it paused can
    // resume.
    Finish();
    return;
  }
  // Held on the heap at a fixed address: the UI keeps a pointer to uiConfig and _currentNode
  // points into the nodes.
  _currentStoryData = std::make_unique<StoryData>(std::move(*loaded));
  _ui = std::make_unique<StoryUIManager>(gameObject(), &_currentStoryData->uiConfig);
  if (!_ui->Canvas()) {
    engine::Log::Error("[StoryPlayer] Failed to create UI, cannot play story");
    Finish();
    return;
  }
  // Kept from one story to the next, unlike the UI, which is rebuilt each time.
  if (!_audio) _audio = std::make_unique<StoryAudioManager>(gameObject(), this);
  if (auto* skip = _ui->SkipButton()) skip->onClick.AddListener([this] { SkipCurrentNode(); });
  if (auto* catcher = _ui->ClickCatcher())
    catcher->onClick.AddListener([this] { OnClickAdvance(); });
  _playRoutine = StartRoutine(PlayRoutine(), "StoryPlayRoutine");
}

engine::RoutineHandle StoryPlayer::Launch(engine::Routine routine, std::string name) {
  engine::RoutineHandle h = StartRoutine(std::move(routine), std::move(name));
  _nodeRoutines.push_back(h);
  return h;
}

bool StoryPlayer::Running(engine::RoutineHandle handle) const {
  return handle && engine::Engine::Current().routines().IsRunning(handle);
}

// A node that ends early takes its effects with it, so nothing of it acts on the next one.
void StoryPlayer::StopNodeRoutines() {
  for (engine::RoutineHandle h : _nodeRoutines) StopRoutine(h);
  _nodeRoutines.clear();
  // The typewriter was started through Launch, so the loop has already stopped it; only its handle
  // is left to clear.
  _typewriter = {};
}

void StoryPlayer::StopInternal() {
  StopNodeRoutines();
  if (_playRoutine) StopRoutine(_playRoutine);
  _playRoutine = {};
  if (_audio) _audio->StopAllWithFade(BgmFadeDuration());
  if (_ui) _ui->SetDialog("", "");
  // Counting down keeps the remaining indices right whether or not Destroy detaches a child at
  // once.
  for (int i = transform()->childCount() - 1; i >= 0; --i)
    engine::Destroy(transform()->GetChild(i)->gameObject());
  _ui.reset();
  _currentNode = nullptr;
  _isTyping = false;
  engine::AudioListener::SetPause(false);
}

// Leaves _playRoutine alone, since PlayRoutine calls this from its own body and then returns.
void StoryPlayer::Finish() {
  StopNodeRoutines();
  if (_audio) _audio->StopAllWithFade(BgmFadeDuration());
  engine::AudioListener::SetPause(false);
  for (int i = transform()->childCount() - 1; i >= 0; --i)
    engine::Destroy(transform()->GetChild(i)->gameObject());
  _ui.reset();
  _currentNode = nullptr;
  _isTyping = false;
  // Moved out and run last, once the state is clear: a callback that starts another story would
  // otherwise have its new _onFinish wiped here.
  std::function<void()> callback = std::move(_onFinish);
  _onFinish = nullptr;
  _currentStoryId.clear();
  if (callback) callback();
}

void StoryPlayer::OnClickAdvance() {
  // Taps count only once the text is complete, and only on nodes with a negative duration: -1
  // waits for the tap, while 3 runs out its timer regardless.
  if (_isTyping) return;
  if (_currentNode && _currentNode->duration < 0) RequestAdvance();
}

void StoryPlayer::RequestAdvance() {
  // Set before the completion resolves, so a wait that wakes finds the flag already true and ends
  // the node.
  _requestedAdvance = true;
  _advance.Resolve(true);
}

void StoryPlayer::ClearAdvance() {
  _requestedAdvance = false;
  // A resolved completion would end the next node's waits at once, so each node gets a fresh one.
  _advance = {};
}

void StoryPlayer::SkipCurrentNode() {
  // Copied first, so the closing log names this node whatever _currentNode is by then.
  const std::string id = _currentNode ? _currentNode->nodeId : std::string();
  engine::Log::Info("[StoryPlayer] SkipCurrentNode 被调用，当前节点: " + id);
  if (_currentNode && !_currentNode->skippable) {
    engine::Log::Info("[StoryPlayer] Current node does not allow skipping");
    return;
  }
  _requestedCompleteTyping = true;
  // A typewriter stopped midway never clears this itself, and taps would stay ignored.
  _isTyping = false;
  RequestAdvance();
  engine::Log::Info(
      "[StoryPlayer] 设置跳过标志: _requestedAdvance=True, _requestedCompleteTyping=True, "
      "_isTyping=False");
  if (Running(_typewriter)) {
    StopRoutine(_typewriter);
    _typewriter = {};
    engine::Log::Info("[StoryPlayer] 已停止打字机协程");
  }
  if (_ui) {
    _ui->SetDialog("", "");
    engine::Log::Info("[StoryPlayer] 已清空对话文本");
  }
  engine::Log::Info("[StoryPlayer] 跳过当前节点完成: " + id);
}

void StoryPlayer::SkipToEnd() {
  if (_currentNode && !_currentNode->skippable) {
    engine::Log::Info("[StoryPlayer] Current node does not allow skipping");
    return;
  }
  // Stops the play routine, which Finish does not, and leaves _onFinish in place for Finish to
  // call.
  StopInternal();
  Finish();
}

void StoryPlayer::OnAnySceneLoadedForGuide(engine::Scene& scene, engine::LoadSceneMode) {
  if (scene.name() != "MainScene") return;
  if (sGuideHook) engine::SceneManager::sceneLoaded().Remove(*sGuideHook);  // acts once
  sGuideHook.reset();
  StoryPlayer* player = sInstance.Get();
  if (player && player->_playRoutine) return;
  PauseMainScene(true);
  // The callback also runs when the story fails to load, so the scene is not left frozen at time
  // scale 0.
  Play("sample_story", [] { PauseMainScene(false); });
}

void StoryPlayer::HookGuide() {
  if (sGuideHook) return;
  sGuideHook = engine::SceneManager::sceneLoaded().Add(&StoryPlayer::OnAnySceneLoadedForGuide);
}

void StoryPlayer::PauseMainScene(bool pause) {
  // Resuming sets the scale to 1, not to whatever it was before the pause.
  engine::Time::SetTimeScale(pause ? 0 : 1);
  engine::AudioListener::SetPause(pause);
  if (pause) {
    if (engine::FindObjectOfType<engine::ui::EventSystem>(true)) {
      engine::Log::Info("[StoryPlayer] EventSystem already exists");
    } else {
      engine::GameObject::Create("StoryPlayerEventSystem")
          ->AddComponent<engine::ui::EventSystem>();
      engine::Log::Info("[StoryPlayer] Created EventSystem for story guide");
    }
  }
  using game::frame::PlaySounds;
  if (!engine::FindObjectOfType<PlaySounds>(true)) return;
  auto playing = [](const game::frame::SoundSource& s) { return s && s->isPlaying(); };
  try {  // the scene's music is a courtesy: nothing here may stop the guide
  if (pause) {
    if (playing(PlaySounds::BackgroundMusic_Menu)) PlaySounds::Stop_BackgroundMusic_Menu();
    if (playing(PlaySounds::BackgroundMusic_Gameplay)) PlaySounds::Stop_BackgroundMusic_Gameplay();
  } else if (PlaySounds::musicOn && !playing(PlaySounds::BackgroundMusic_Menu)) {
    PlaySounds::Play_BackgroundMusic_Menu();
  }
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("[StoryPlayer] scene music not switched: ") + e.what());
  }
}

}  // namespace StoryPlayerModule
