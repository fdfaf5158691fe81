/*
 * Plays voices through SDL_mixer by comparing the wanted list with what is already on channels.
 * Sync starts voices that have no channel, updates those that have one, halts those no longer
 * listed, and then lets Trim free decoded chunks. Chunks are cached by file or by encoded bytes,
 * so repeated starts share one decode. channelOf_ maps voices to channels and voiceOn_ maps back,
 * so a new pairing must be written to both. Sync does nothing until Open has succeeded.
 */
#include "engine/frontend/SdlAudioOutput.h"

#include <climits>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "engine/audio/WavHeader.h"
#include "engine/core/Log.h"
#include "engine/util/Files.h"

namespace engine {
namespace {

// Clamps first, then scales to the mixer's range of 0 to 128, so 0.5 becomes 64.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioOutput::~SdlAudioOutput() { Close(); }

bool SdlAudioOutput::Open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Error(std::string("[Audio] No audio: ") + SDL_GetError());
    return false;
  }
  // Set before the device is opened, so that Close shuts the subsystem down again if opening
  // fails.
  audioStarted_ = true;
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Error(std::string("[Audio] Cannot open the audio device: ") + Mix_GetError());
    Close();
    return false;
  }
  Mix_AllocateChannels(kChannels);
  // One slot per channel; 0 means that no voice holds it.
  voiceOn_.assign(kChannels, 0);
  open_ = true;
  Log::Info(std::string("[Audio] Playing through ") + SDL_GetCurrentAudioDriver());
  return true;
}

// Channels are halted before their chunks are freed, since the mixer reads from them while
// playing. The two flags are handled apart so that a half-finished Open is undone as well.
void SdlAudioOutput::Close() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [file, kept] : chunks_)
      if (kept.chunk) Mix_FreeChunk(kept.chunk);
    chunks_.clear();
    fileChunkBytes_ = 0;
    for (auto& [bytes, held] : encodedChunks_)
      if (held.chunk) Mix_FreeChunk(held.chunk);
    encodedChunks_.clear();
    Mix_CloseAudio();
    open_ = false;
  }
  if (audioStarted_) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted_ = false;
  }
  channelOf_.clear();
}

Mix_Chunk* SdlAudioOutput::Decode(std::string_view bytes, const std::string& clip) {
  std::string why;
  if (!WavHeader::Check(bytes, &why)) {
    Log::Error("[Audio] Cannot decode clip " + clip + ": " + why + "; it stays silent");
    return nullptr;
  }
  // SDL takes the size as an int, so a larger buffer gets no source and ends as a failed decode.
  SDL_RWops* source = bytes.size() <= static_cast<std::size_t>(INT_MAX)
                          ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))
                          : nullptr;
  // The mixer leaves the source open when a decoder refuses it, so it is
  // closed here in every case.
  Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 0) : nullptr;
  if (source) SDL_RWclose(source);
  if (!chunk)
    Log::Error("[Audio] Cannot decode clip " + clip + ": " + Mix_GetError() + "; it stays silent");
  return chunk;
}

Mix_Chunk* SdlAudioOutput::ChunkFor(const std::string& file, const std::string& clip) {
  auto it = chunks_.find(file);
  if (it == chunks_.end()) {
    // A failure is cached as a null chunk. Its voice never gets a channel, so each Sync comes back
    // here, and without the entry the file would be read and the error logged every time.
    Mix_Chunk* chunk = nullptr;
    if (std::optional<std::string> bytes = ReadWholeFile(file))
      chunk = Decode(*bytes, clip);
    else
      Log::Error("[Audio] Cannot load " + file + " for clip " + clip + "; it stays silent");
    if (chunk) fileChunkBytes_ += chunk->alen;
    it = chunks_.emplace(file, FileChunk{chunk}).first;
  }
  // A running count of requests; Trim takes the smallest as the least recently started.
  it->second.lastStarted = ++starts_;
  return it->second.chunk;
}

Mix_Chunk* SdlAudioOutput::ChunkFor(const std::shared_ptr<const std::string>& encoded,
                                    const std::string& clip) {
  // The key is the buffer's address. The entry also holds the shared pointer, so that address
  // cannot pass to another clip while the entry exists.
  auto it = encodedChunks_.find(encoded.get());
  if (it != encodedChunks_.end()) return it->second.chunk;
  Mix_Chunk* chunk = Decode(*encoded, clip);
  encodedChunks_.emplace(encoded.get(), EncodedChunk{encoded, chunk});
  return chunk;
}

void SdlAudioOutput::Follow(int channel, const AudioVoice& voice) {
  Mix_Volume(channel, MixerVolume(voice.volume));
  const bool paused = Mix_Paused(channel) != 0;
  if (voice.paused && !paused) Mix_Pause(channel);
  if (!voice.paused && paused) Mix_Resume(channel);
}

void SdlAudioOutput::Start(const AudioVoice& voice) {
  Mix_Chunk* chunk = nullptr;
  if (!voice.file.empty())
    chunk = ChunkFor(voice.file, voice.clip);
  else if (voice.encoded && !voice.encoded->empty())
    chunk = ChunkFor(voice.encoded, voice.clip);
  else
    return;  // a clip with neither a file nor bytes is silent by design
  if (!chunk) return;
  const int channel = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
  // The voice gets no entry in channelOf_, so the next Sync tries it again if it is still listed.
  if (channel < 0 || channel >= kChannels) {
    if (!warnedFull_)
      Log::Warning("[Audio] Every mixer channel is busy; " + voice.clip + " dropped");
    warnedFull_ = true;
    return;
  }
  // A channel that ended on its own may be handed out again: its old voice
  // must no longer steer it.
  if (std::uint64_t previous = voiceOn_[channel]) channelOf_.erase(previous);
  voiceOn_[channel] = voice.id;
  channelOf_[voice.id] = channel;
  Follow(channel, voice);
}

void SdlAudioOutput::Sync(std::span<const AudioVoice> voices) {
  if (!open_) return;
  std::unordered_set<std::uint64_t> heard;
  for (const AudioVoice& voice : voices) {
    heard.insert(voice.id);
    // A sound that ended by itself keeps its entry until its voice leaves the list or its channel
    // is handed on, so a listed voice is followed, not replayed.
    auto it = channelOf_.find(voice.id);
    if (it == channelOf_.end())
      Start(voice);
    else
      Follow(it->second, voice);
  }
  for (auto it = channelOf_.begin(); it != channelOf_.end();) {
    if (heard.contains(it->first)) {
      ++it;
      continue;
    }
    Mix_HaltChannel(it->second);
    voiceOn_[it->second] = 0;
    it = channelOf_.erase(it);
  }
  // Waiting until under half the channels are taken keeps the warning from repeating while the
  // count hovers near full.
  if (channelOf_.size() < kChannels / 2) warnedFull_ = false;
  Trim();
}

// Mix_Playing is asked first because a finished channel may still report its last chunk. It also
// counts paused channels, so their chunks are kept.
bool SdlAudioOutput::OnAChannel(const Mix_Chunk* chunk) const {
  for (int c = 0; c < kChannels; ++c)
    if (Mix_Playing(c) && Mix_GetChunk(c) == chunk) return true;
  return false;
}

void SdlAudioOutput::Trim() {
  // A clip's bytes held by us alone: the clip is gone and cannot play again.
  for (auto it = encodedChunks_.begin(); it != encodedChunks_.end();) {
    if (it->second.bytes.use_count() > 1 || (it->second.chunk && OnAChannel(it->second.chunk))) {
      ++it;
      continue;
    }
    if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
    it = encodedChunks_.erase(it);
  }
  // Drops the idle chunk started longest ago until the total fits. With starts 4, 6 and 9 and the
  // first still playing, 6 goes. A dropped file is decoded again at its next start.
  while (fileChunkBytes_ > kMaxFileChunkBytes) {
    auto oldest = chunks_.end();
    for (auto it = chunks_.begin(); it != chunks_.end(); ++it)
      if (it->second.chunk && !OnAChannel(it->second.chunk) &&
          (oldest == chunks_.end() || it->second.lastStarted < oldest->second.lastStarted))
        oldest = it;
    if (oldest == chunks_.end()) return;  // all playing: they go when they end
    fileChunkBytes_ -= oldest->second.chunk->alen;
    Mix_FreeChunk(oldest->second.chunk);
    chunks_.erase(oldest);
  }
}

// Mix_Playing counts paused channels too: 5 active with 2 paused gives 3.
int SdlAudioOutput::playingChannels() const { return open_ ? Mix_Playing(-1) - Mix_Paused(-1) : 0; }

int SdlAudioOutput::pausedChannels() const { return open_ ? Mix_Paused(-1) : 0; }

}  // namespace engine
