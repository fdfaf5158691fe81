/*
 * Holds one process-wide output pointer without owning it, so uninstall an output before
 * destroying it.
 */
#include "engine/audio/AudioOutput.h"

namespace engine {
namespace {

AudioOutput*& Slot() {
  static AudioOutput* output = nullptr;
  return output;
}

}  // namespace

void AudioOutput::Install(AudioOutput* output) { Slot() = output; }
AudioOutput* AudioOutput::installed() { return Slot(); }

}  // namespace engine
