#pragma once
// Keeps the child's lesson progress in step with the server copy. Each report
// becomes one delta with its delta id, made once when it is queued (in the
// store as well, so it outlives the app): every resend carries the same id,
// so the server can apply it once. Merges go one at a time, each against the
// key the previous one returned, and the queue drains by itself; after a
// login the server copy may be fetched (always after a start whose store was
// found damaged). Results played while a report waits unsent join it, each
// as its own event (the server counts every one as an attempt), up to
// kMaxResultsPerReport; a repeated unlock is dropped.
//
//   auto& progress = game::net::PlayerProgressManager::Instance();
//   progress.RecordLevelComplete(/*mapId=*/3, /*levelId=*/2, /*stars=*/3, 120, 45000, 0);
//   progress.OnLoginSync();  // right after a successful device login
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "game/net/proto/api.pb.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::net {

class PlayerProgressManager : public engine::Behaviour<PlayerProgressManager> {
 public:
  static constexpr int kMaxSends = 3;  // per delta and routine; then it waits in the queue
  static constexpr int kMaxResultsPerReport = 50;

  // The one manager; made on first use on "__PlayerProgressManager", which
  // survives scene changes. Needs a running engine.
  static PlayerProgressManager& Instance();

  // Reports return at once; the send runs in a routine of the manager, and
  // only while a login token is held. playedAt 0 stands for now.
  void RecordLevelComplete(std::uint32_t mapId, std::uint32_t levelId, std::uint32_t stars,
                           std::uint32_t score, std::uint32_t timeMs, std::uint64_t playedAt);
  void RecordUnlockMap(std::uint32_t mapId);
  // After a login: sends the oldest queued delta, or fetches the server copy
  // when its key differs from the one seen last.
  void OnLoginSync();

  // The server key seen last, kept in the store; 0 when none is known.
  static std::uint64_t localServerKey();
  static void SetLocalServerKey(std::uint64_t key);
  // Writes the snapshot's levels into the math-level keys and saves once.
  static void ApplySnapshotToLocal(const api::player_progress_snapshot* snapshot);

  // Reports waiting for a send, oldest first (not the one in a send now).
  std::vector<api::progress_delta> pendingDeltas() const;

  void Awake() override;

 private:
  struct QueuedDelta {
    std::string deltaId;
    api::progress_delta delta;
    // Once sent, the server may have applied it: it keeps its id and content.
    bool sent = false;
    std::string stored;  // its stored form, made again only when it changes
  };

  void EnqueueAndTrySend(api::progress_delta delta);
  // Adds `delta` to a queued report not yet sent; false when none fits.
  bool MergeIntoUnsent(const api::progress_delta& delta);
  void StartDrain();
  // Sends the queue one merge at a time until it is empty or a send fails.
  engine::Routine CoDrain();
  // Up to three sends of the delta in flight; true when one was merged.
  engine::Task<bool> CoSendDelta();
  engine::Routine CoOnLoginSync();
  engine::Routine CoFetchSnapshot(std::uint64_t serverKey);
  static bool CanSend();
  void SaveQueue();
  void RestoreQueue();

  static engine::Ref<PlayerProgressManager> instance_;
  std::deque<QueuedDelta> queue_;
  // The delta taken for a send and not yet merged; stored with the queue
  // (first) so that a send cut short by the app's end is not lost.
  std::optional<QueuedDelta> inFlight_;
  bool draining_ = false;
  std::optional<std::uint64_t> baseKey_;  // the key the last merge returned
  bool storeRepaired_ = false;            // until a snapshot has been fetched
};

}  // namespace game::net
