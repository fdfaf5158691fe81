#pragma once
// The audio model made audible through SDL2_mixer: each voice the sources
// play gets a mixer channel, which follows its volume, pause and end. Music
// is a looping voice like any other, so two tunes can cross-fade.
//
//   engine::SdlAudioOutput speakers;
//   if (speakers.Open()) engine::AudioOutput::Install(&speakers);   // a window does this
//   // ... frames ...; the speakers follow AudioSystem's Sync each frame
//
// A clip whose file is missing or broken is logged once and stays silent;
// without an audio device the game plays on silently. Pitch is not heard
// (the mixer has no resampling per channel); positions restart at 0 when a
// voice reaches the mixer late.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioOutput final : public AudioOutput {
 public:
  static constexpr int kChannels = 32;

  SdlAudioOutput() = default;
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // False, logged, when no audio device opens.
  bool Open();
  bool isOpen() const { return open_; }
  void Sync(std::span<const AudioVoice> voices) override;

  // What the mixer does now, for tests and the console.
  int playingChannels() const;
  int pausedChannels() const;
  // Decoded clips kept, and their decoded bytes.
  std::size_t keptChunks() const { return chunks_.size() + encodedChunks_.size(); }
  std::size_t keptChunkBytes() const { return fileChunkBytes_; }

  // Decoded clip files are kept up to this many bytes; past it the ones
  // started longest ago and not playing go (they decode again when needed).
  // Clips decoded from memory go as soon as no one else holds their bytes.
  static constexpr std::size_t kMaxFileChunkBytes = 64 * 1024 * 1024;

  // A clip's encoded bytes as a mixer chunk (the mixer must be open), or
  // null and a logged error. A WAV's chunk lengths are checked against its
  // size first; the caller frees the chunk with Mix_FreeChunk.
  static Mix_Chunk* Decode(std::string_view bytes, const std::string& clip);

 private:
  Mix_Chunk* ChunkFor(const std::string& file, const std::string& clip);
  Mix_Chunk* ChunkFor(const std::shared_ptr<const std::string>& encoded, const std::string& clip);
  void Start(const AudioVoice& voice);
  void Follow(int channel, const AudioVoice& voice);
  void Close();
  bool OnAChannel(const Mix_Chunk* chunk) const;
  void Trim();

  bool audioStarted_ = false;
  bool open_ = false;
  std::unordered_map<std::uint64_t, int> channelOf_;  // voice -> channel
  std::vector<std::uint64_t> voiceOn_;                // channel -> voice, 0: none
  struct FileChunk {
    Mix_Chunk* chunk = nullptr;  // null: could not load
    std::uint64_t lastStarted = 0;
  };
  std::unordered_map<std::string, FileChunk> chunks_;
  std::size_t fileChunkBytes_ = 0;
  std::uint64_t starts_ = 0;
  // Clips decoded from memory, by their bytes; the bytes are held so that
  // an address is never reused for other ones while the chunk lives.
  struct EncodedChunk {
    std::shared_ptr<const std::string> bytes;
    Mix_Chunk* chunk = nullptr;
  };
  std::unordered_map<const std::string*, EncodedChunk> encodedChunks_;
  bool warnedFull_ = false;
};

}  // namespace engine
