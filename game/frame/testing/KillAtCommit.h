#pragma once
// Plays an action as if the app were killed at its k-th store commit: that
// commit and every later one fail, and the store closes without saving the
// rest, as a kill leaves it. Header-only, for tests.
//
//   const int commits = KillAtCommit::Run(0, [] { FinishLesson(); });  // no kill
//   for (int k = 1; k <= commits; ++k) { Reset(); KillAtCommit::Run(k, [] { FinishLesson(); }); }
#include <sqlite3.h>

#include <functional>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"

namespace game::frame::testing {

struct KillAtCommit {
  // k = 0 kills nothing. Returns the commits the action tried.
  static int Run(int k, const std::function<void()>& action) {
    using engine::KeyValueStore;
    int commits = 0;
    KeyValueStore::SetFaultHook([&commits, k](KeyValueStore::FaultPoint point) {
      if (point != KeyValueStore::FaultPoint::Commit) return SQLITE_OK;
      return ++commits >= k && k > 0 ? SQLITE_IOERR : SQLITE_OK;
    });
    action();
    engine::PlayerPrefs::Close();
    KeyValueStore::SetFaultHook({});
    return k > 0 ? k : commits;
  }
};

}  // namespace game::frame::testing
