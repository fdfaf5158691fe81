// Linked into every test program: after each test, the process-wide state a
// fixture may leave behind goes back to how a fresh process starts, so that
// each program passes unfiltered and in any order in one process.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/device/Application.h"
#include "engine/storage/PlayerPrefs.h"

namespace engine::testing {
namespace {

class OneProcessReset : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    // A store left open keeps the data folder of the test that opened it;
    // the next test names its own.
    PlayerPrefs::Close();
    // The app's switches (audio paused, quitting, opened pages) as at start,
    // and the listener's pause and volume with them.
    Application::Reset();
    AudioListener::SetPause(false);
    AudioListener::SetVolume(1);
  }
};

const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new OneProcessReset);
  return true;
}();

}  // namespace
}  // namespace engine::testing
