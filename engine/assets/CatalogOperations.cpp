/*
 * Carries an asset load from request to release. AcquireLoad hands out an operation at once and
 * StartWhenReady defers its start; StartLoad then finds the entry and gets its bytes, Deliver
 * decodes them, and Succeed or Fail passes to Finish, which runs the callbacks. A group is one
 * operation over several such loads, counting down as they end. Ending and releasing are separate:
 * a result stays reachable through loadOps_ and assetOps_ until ReleaseNow takes it out, while
 * live_ holds weak pointers through which ReleaseAll finds what is still held.
 */
#include "engine/assets/CatalogOperations.h"

#include "engine/assets/AssetDecoder.h"
#include "engine/core/Log.h"
#include "engine/util/Files.h"

namespace engine {
namespace fs = std::filesystem;

namespace detail {
void RunCallback(const std::function<void()>& callback) {
  try {
    callback();
  } catch (const std::exception& e) {
    Log::Error(std::string("[AssetCatalog] A completion callback threw: ") + e.what());
  } catch (...) {
    Log::Error("[AssetCatalog] A completion callback threw");
  }
}
}  // namespace detail

CatalogOperations::CatalogOperations(const CatalogIndex& index, WhenReady whenReady,
                                     BundleReader readBundle)
    : index_(index), whenReady_(std::move(whenReady)), readBundle_(std::move(readBundle)) {}

// ---- the life of an operation ----

CatalogOperations::Op CatalogOperations::NewOperation() {
  // Operations whose handles were all dropped unreleased leave empty entries.
  if (++created_ % 256 == 0)
    std::erase_if(live_, [](const auto& item) { return item.second.expired(); });
  auto op = std::make_shared<OperationState>();
  // The weak pointer leaves ownership with the handles and the load maps. A stale entry at a
  // reused address is overwritten here.
  live_[op.get()] = op;
  return op;
}

void CatalogOperations::StartWhenReady(const Op& op, std::string failText,
                                       std::function<void(const Op&)> start) {
  whenReady_([this, weak = std::weak_ptr(op), failText = std::move(failText),
              start = std::move(start)](const std::string& initError) {
    Op op = weak.lock();
    if (!op || op->released) return;
    if (!initError.empty())
      return Fail(op, failText + ": the catalogue is not initialised (" + initError + ")");
    start(op);
  });
}

void CatalogOperations::Succeed(const Op& op, std::shared_ptr<const void> result) {
  if (op->released || op->done) return;
  op->status = AsyncOperationStatus::Succeeded;
  op->result = std::move(result);
  // A slot is set for single loads, not for groups, so a group's list is not found by ReleaseAsset
  // or IsLoaded. The entry is made before Finish, so a callback can already release by asset.
  if (!op->slot.empty() && op->result) assetOps_[op->result.get()] = op;
  Finish(op);
}

// The slot is checked for this very operation, not just by name: a stale load may have been
// replaced there by a newer one, which must stay. Clearing it before Finish lets a callback ask
// for the key again and get a new load.
void CatalogOperations::Fail(const Op& op, std::string error) {
  if (op->released || op->done) return;
  Log::Error("[AssetCatalog] " + error);
  op->status = AsyncOperationStatus::Failed;
  op->error = std::move(error);
  // A failed load is not kept for the next caller: that one tries again.
  if (auto it = loadOps_.find(op->slot); it != loadOps_.end() && it->second == op)
    loadOps_.erase(it);
  Finish(op);
}

void CatalogOperations::Finish(const Op& op) {
  op->done = true;
  op->progress = nullptr;
  // Taken out first, so a callback that adds to or releases this operation does not change the
  // list being walked.
  auto callbacks = std::move(op->onCompleted);
  op->onCompleted.clear();
  for (const auto& callback : callbacks) {
    if (op->released) return;  // a callback released it: the rest are never called
    detail::RunCallback(callback);
  }
  if (op->autoRelease && !op->released) ReleaseOperation(op);
}

void CatalogOperations::ReleaseAsset(const void* asset) {
  if (!asset) return;
  auto it = assetOps_.find(asset);
  if (it == assetOps_.end()) {
    Log::Warning("[AssetCatalog] Release of an asset that is not loaded ignored");
    return;
  }
  // A copy, since ReleaseNow erases the map entry that `it` points to.
  Op op = it->second;
  ReleaseOperation(op);
}

void CatalogOperations::ReleaseOperation(const Op& op) {
  if (op->released) return;
  if (--op->refCount <= 0) ReleaseNow(op);
}

void CatalogOperations::ReleaseNow(const Op& op) {
  Op keep = op;  // the maps below may hold the last pointer
  // Set before the clean-up, so that anything it calls that comes back to this operation returns
  // early.
  op->released = true;
  op->refCount = 0;
  op->onCompleted.clear();
  op->progress = nullptr;
  if (auto it = loadOps_.find(op->slot); it != loadOps_.end() && it->second == op)
    loadOps_.erase(it);
  if (op->result) assetOps_.erase(op->result.get());
  op->result.reset();
  live_.erase(op.get());
  // Runs last, on an operation already out of the maps; for a group it gives back the holds on its
  // parts.
  auto onReleased = std::move(op->onReleased);
  op->onReleased = nullptr;
  if (onReleased) onReleased();
}

void CatalogOperations::ReleaseAll() {
  // Strong pointers are gathered first because ReleaseNow erases from live_. Releasing a group may
  // already have released a part further down the list, hence the second check. Holds still
  // counted do not delay this release.
  std::vector<Op> held;
  for (auto& [raw, weak] : live_)
    if (Op op = weak.lock()) held.push_back(std::move(op));
  for (const Op& op : held)
    if (!op->released) ReleaseNow(op);
}

// ---- single loads ----

CatalogOperations::Op CatalogOperations::AcquireLoad(const std::string& key, AssetType type) {
  // A key asked for under another type gets a slot of its own, and StartLoad then fails it on the
  // type.
  std::string slot = std::string(AssetTypeName(type)) + "|" + key;
  if (auto it = loadOps_.find(slot); it != loadOps_.end()) {
    const Op& held = it->second;
    // After a catalogue update the key may name other content (or none).
    const bool ready = index_.IsLoaded();
    const CatalogEntry* entry = ready ? index_.Find(key) : nullptr;
    // The identity is empty until StartLoad runs, so a load still waiting is shared. A stale one
    // loses its slot to the new load below, but its holders keep it.
    bool stale =
        ready && !held->identity.empty() && (!entry || entry->Identity() != held->identity);
    if (!stale) {
      ++held->refCount;
      return held;
    }
  }
  Op op = NewOperation();
  op->slot = slot;
  loadOps_[slot] = op;
  StartWhenReady(op, "Cannot load \"" + key + "\"",
                 [this, key, type](const Op& op) { StartLoad(op, key, type); });
  return op;
}

void CatalogOperations::StartLoad(const Op& op, const std::string& key, AssetType type) {
  const CatalogEntry* found = index_.Find(key);
  if (!found) return Fail(op, "Unknown key \"" + key + "\"");
  if (found->type != type)
    return Fail(op, "Key \"" + key + "\" holds a " + std::string(AssetTypeName(found->type)) +
                        " asset, not a " + std::string(AssetTypeName(type)) + " asset");
  CatalogEntry entry = *found;  // the index may change while a download runs
  op->identity = entry.Identity();

  if (entry.type == AssetType::Template) return Deliver(op, entry, {});
  if (!entry.remote()) {
    fs::path file = index_.LocalFile(entry.file);
    std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) return Fail(op, "Cannot read " + file.string() + " for \"" + key + "\"");
    return Deliver(op, entry, std::move(*bytes));
  }
  readBundle_(op, entry, [this, entry](const Op& op, std::string bytes) {
    Deliver(op, entry, std::move(bytes));
  });
}

void CatalogOperations::Deliver(const Op& op, const CatalogEntry& entry, std::string bytes) {
  std::string why;
  std::shared_ptr<const void> asset = AssetDecoder::Decode(entry, std::move(bytes), &why);
  if (!asset) return Fail(op, "Cannot load \"" + entry.key + "\": " + why);
  Succeed(op, std::move(asset));
}

// ---- group loads ----

CatalogOperations::Op CatalogOperations::LoadGroup(std::vector<std::string> keysOrLabels,
                                                   MergeMode mode, AssetType type, MakeList make) {
  Op op = NewOperation();
  // Built before the keys are moved into the start function.
  std::string failText = "Cannot load " + CatalogIndex::Quoted(keysOrLabels);
  StartWhenReady(op, std::move(failText),
                 [this, keys = std::move(keysOrLabels), mode, type, make = std::move(make)](
                     const Op& op) { StartGroup(op, keys, mode, type, make); });
  return op;
}

void CatalogOperations::StartGroup(const Op& op, const std::vector<std::string>& keysOrLabels,
                                   MergeMode mode, AssetType type, const MakeList& make) {
  CatalogIndex::Entries found = index_.Merge(keysOrLabels, mode, type);
  if (found.empty())
    return Fail(op, "No " + std::string(AssetTypeName(type)) + " asset found for " +
                        CatalogIndex::Quoted(keysOrLabels));

  struct Part {
    std::string key;
    Op load;
  };
  auto parts = std::make_shared<std::vector<Part>>();
  for (const CatalogEntry* entry : found)
    parts->push_back({entry->key, AcquireLoad(entry->key, type)});

  auto releaseParts = [this, parts] {
    // Emptying the list first makes a second call do nothing: once a failed part has led to the
    // holds being given back, the group's own release finds an empty list.
    auto held = std::move(*parts);
    parts->clear();
    for (const Part& part : held) ReleaseOperation(part.load);
  };
  op->onReleased = releaseParts;
  op->progress = [parts] {
    float sum = 0;
    // The mean of the parts: one at 1.0 and one at 0.5 give 0.75.
    for (const Part& part : *parts) sum += AsyncOperationHandle<>(part.load).PercentComplete();
    return parts->empty() ? 0.0f : sum / static_cast<float>(parts->size());
  };

  auto remaining = std::make_shared<std::size_t>(parts->size());
  // Holds the group weakly, since the parts store this function and may outlive it.
  auto partDone = [this, weak = std::weak_ptr(op), parts, remaining, make, releaseParts] {
    Op op = weak.lock();
    if (!op || op->released || --*remaining > 0) return;
    std::vector<KeyedAsset<void>> assets;
    for (const Part& part : *parts) {
      if (part.load->status != AsyncOperationStatus::Succeeded) {
        // Built before releaseParts, which empties the list that `part` refers into.
        std::string error = "Cannot load \"" + part.key + "\" of the group: " + part.load->error;
        releaseParts();
        return Fail(op, error);
      }
      assets.push_back({part.key, part.load->result});
    }
    Succeed(op, make(assets));
  };
  // Walks a copy, because the last partDone may end the group and empty the list. The count starts
  // at the full size, so parts already done cannot end the group early: with 3 parts and 2 done, 1
  // remains until the third ends.
  for (const Part& part : std::vector<Part>(*parts)) {
    if (part.load->done)
      partDone();
    else
      part.load->onCompleted.push_back(partDone);
  }
}

}  // namespace engine
