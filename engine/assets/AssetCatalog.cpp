#include "engine/assets/AssetCatalog.h"

#include <algorithm>

#include "engine/assets/AssetDecoder.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Settings.h"
#include "engine/device/SystemInfo.h"
#include "engine/net/WebRequest.h"
#include "engine/util/Files.h"
#include "engine/util/Sha256.h"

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

namespace {

AssetCatalog::LocationTransform& TransformSlot() {
  static AssetCatalog::LocationTransform transform;
  return transform;
}

AssetCatalog::WebRequestHook& HookSlot() {
  static AssetCatalog::WebRequestHook hook;
  return hook;
}

}  // namespace

std::map<std::string, std::string> AssetCatalog::Placeholders() {
  std::string base = Settings::GetString("remoteContentBase");
  while (base.ends_with('/')) base.pop_back();
  return {{"remoteContentBase", base}};
}

std::string AssetCatalog::Quoted(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "\"" : ", \"") + item + "\"";
  return out.empty() ? "(nothing)" : out;
}

AssetCatalog* AssetCatalog::Current() {
  if (!Engine::HasCurrent()) return nullptr;
  return &Engine::Current().Service<AssetCatalog>();
}

AssetCatalog::~AssetCatalog() {
  deferred_.clear();
  std::vector<Op> held;
  for (auto& [raw, weak] : live_)
    if (Op op = weak.lock()) held.push_back(std::move(op));
  for (const Op& op : held)
    if (!op->released) ReleaseNow(op);
}

fs::path AssetCatalog::catalogFile() const {
  return catalogFile_.empty() ? Resources::contentDir() / "catalog.json" : catalogFile_;
}

void AssetCatalog::SetLocationTransform(LocationTransform transform) {
  TransformSlot() = std::move(transform);
}
void AssetCatalog::SetWebRequestHook(WebRequestHook hook) { HookSlot() = std::move(hook); }
const AssetCatalog::LocationTransform& AssetCatalog::locationTransform() { return TransformSlot(); }
const AssetCatalog::WebRequestHook& AssetCatalog::webRequestHook() { return HookSlot(); }

// ---- operations ----

AssetCatalog::Op AssetCatalog::NewOperation() {
  // Operations whose handles were all dropped unreleased leave empty entries.
  if (++created_ % 256 == 0)
    std::erase_if(live_, [](const auto& item) { return item.second.expired(); });
  auto op = std::make_shared<OperationState>();
  live_[op.get()] = op;
  return op;
}

void AssetCatalog::Defer(std::function<void()> work) { deferred_.push_back(std::move(work)); }

void AssetCatalog::OnInput() {
  // Work queued while this runs waits for the next frame.
  std::vector<std::function<void()>> due;
  due.swap(deferred_);
  for (auto& work : due) work();
}

void AssetCatalog::Succeed(const Op& op, std::shared_ptr<const void> result) {
  if (op->released || op->done) return;
  op->status = AsyncOperationStatus::Succeeded;
  op->result = std::move(result);
  if (!op->slot.empty() && op->result) assetOps_[op->result.get()] = op;
  Finish(op);
}

void AssetCatalog::Fail(const Op& op, std::string error) {
  if (op->released || op->done) return;
  Log::Error("[AssetCatalog] " + error);
  op->status = AsyncOperationStatus::Failed;
  op->error = std::move(error);
  // A failed load is not kept for the next caller: that one tries again.
  if (auto it = loadOps_.find(op->slot); it != loadOps_.end() && it->second == op)
    loadOps_.erase(it);
  Finish(op);
}

void AssetCatalog::Finish(const Op& op) {
  op->done = true;
  op->progress = nullptr;
  auto callbacks = std::move(op->onCompleted);
  op->onCompleted.clear();
  for (const auto& callback : callbacks) {
    if (op->released) return;  // a callback released it: the rest are never called
    detail::RunCallback(callback);
  }
  if (op->autoRelease && !op->released) ReleaseOperation(op);
}

void AssetCatalog::Release(const AsyncOperationHandle<>& handle) {
  if (!handle.IsValid()) {
    Log::Warning("[AssetCatalog] Release of an invalid handle ignored");
    return;
  }
  ReleaseOperation(handle.state());
}

void AssetCatalog::ReleaseAsset(const void* asset) {
  if (!asset) return;
  auto it = assetOps_.find(asset);
  if (it == assetOps_.end()) {
    Log::Warning("[AssetCatalog] Release of an asset that is not loaded ignored");
    return;
  }
  Op op = it->second;
  ReleaseOperation(op);
}

void AssetCatalog::ReleaseOperation(const Op& op) {
  if (op->released) return;
  if (--op->refCount <= 0) ReleaseNow(op);
}

void AssetCatalog::ReleaseNow(const Op& op) {
  Op keep = op;  // the maps below may hold the last pointer
  op->released = true;
  op->refCount = 0;
  op->onCompleted.clear();
  op->progress = nullptr;
  if (auto it = loadOps_.find(op->slot); it != loadOps_.end() && it->second == op)
    loadOps_.erase(it);
  if (op->result) assetOps_.erase(op->result.get());
  op->result.reset();
  live_.erase(op.get());
  auto onReleased = std::move(op->onReleased);
  op->onReleased = nullptr;
  if (onReleased) onReleased();
}

// ---- initialisation ----

AsyncOperationHandle<> AssetCatalog::InitializeAsync() {
  Op op = NewOperation();
  if (initialized_) {
    Succeed(op);  // nothing to wait for: done inside the call
    return AsyncOperationHandle<>(op);
  }
  WhenReady([this, weak = std::weak_ptr(op)](const std::string& initError) {
    Op op = weak.lock();
    if (!op) return;
    if (initError.empty())
      Succeed(op);
    else
      Fail(op, "Initialisation failed: " + initError);
  });
  return AsyncOperationHandle<>(op);
}

void AssetCatalog::WhenReady(std::function<void(const std::string&)> then) {
  if (initialized_) {
    Defer([then = std::move(then)] { then({}); });
    return;
  }
  waiters_.push_back(std::move(then));
  if (initializing_) return;
  initializing_ = true;
  Defer([this] { RunInitialization(); });
}

void AssetCatalog::RunInitialization() {
  fs::path file = catalogFile();
  std::string error;
  std::optional<CatalogFile> parsed;
  std::optional<std::string> text = ReadWholeFile(file);
  std::map<std::string, std::string> placeholders = Placeholders();
  if (!text)
    error = "cannot read the catalogue " + file.string();
  else
    parsed = CatalogFile::Parse(*text, file.string(), placeholders, &error);

  if (parsed) {
    catalogFolder_ = file.parent_path();
    builtin_ = std::move(*parsed);
    builtinDigest_ = Sha256::Hex(*text);
    knownHash_ = builtinDigest_;
    remote_.reset();
    cache_.emplace(fs::path(SystemInfo::persistentDataPath()) / "AssetCatalog");
    if (auto saved = cache_->LoadCatalog(builtinDigest_)) {
      std::string why;
      if (auto remote =
              CatalogFile::Parse(saved->text, "saved remote catalogue", placeholders, &why)) {
        remote_ = std::move(*remote);
        knownHash_ = saved->hash;
      } else {
        Log::Error("[AssetCatalog] " + why + "; ignored");
      }
    }
    Rebuild();
    initialized_ = true;
    locators_ = {builtin_.id};
    Log::Info("[AssetCatalog] Initialised from " + file.string() + " with " +
              std::to_string(entries_.size()) + " entries");
  } else {
    Log::Error("[AssetCatalog] Cannot initialise: " + error);
  }
  initializing_ = false;
  auto waiting = std::move(waiters_);
  waiters_.clear();
  for (auto& then : waiting) then(error);
}

// ---- the index ----

void AssetCatalog::ApplyRemote(CatalogFile remote, std::string hash) {
  remote_ = std::move(remote);
  knownHash_ = std::move(hash);
  Rebuild();
}

void AssetCatalog::Rebuild() {
  entries_.clear();
  std::unordered_map<std::string, std::size_t> remoteKeys;
  std::vector<bool> placed;
  if (remote_) {
    for (std::size_t i = 0; i < remote_->entries.size(); ++i)
      remoteKeys[remote_->entries[i].key] = i;
    placed.assign(remote_->entries.size(), false);
  }
  // Built-in order first, remote entries in place of the keys they replace.
  for (const CatalogEntry& entry : builtin_.entries) {
    if (auto it = remoteKeys.find(entry.key); it != remoteKeys.end()) {
      entries_.push_back(remote_->entries[it->second]);
      placed[it->second] = true;
    } else if (!(remote_ && entry.remote())) {
      entries_.push_back(entry);
    }
  }
  for (std::size_t i = 0; i < placed.size(); ++i)
    if (!placed[i]) entries_.push_back(remote_->entries[i]);

  keyIndex_.clear();
  labelIndex_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    keyIndex_[entries_[i].key] = i;
    for (const std::string& label : entries_[i].labels) {
      auto& list = labelIndex_[label];
      if (list.empty() || list.back() != i) list.push_back(i);
    }
  }
}

const CatalogEntry* AssetCatalog::Find(const std::string& key) const {
  auto it = keyIndex_.find(key);
  return it == keyIndex_.end() ? nullptr : &entries_[it->second];
}

AssetCatalog::Entries AssetCatalog::Resolve(const std::string& keyOrLabel,
                                            std::optional<AssetType> type) const {
  std::vector<std::size_t> found;
  if (auto it = keyIndex_.find(keyOrLabel); it != keyIndex_.end()) found.push_back(it->second);
  if (auto it = labelIndex_.find(keyOrLabel); it != labelIndex_.end())
    found.insert(found.end(), it->second.begin(), it->second.end());
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  Entries out;
  for (std::size_t i : found)
    if (!type || entries_[i].type == *type) out.push_back(&entries_[i]);
  return out;
}

AssetCatalog::Entries AssetCatalog::Merge(const std::vector<std::string>& keysOrLabels,
                                          MergeMode mode, std::optional<AssetType> type) const {
  Entries out;
  if (keysOrLabels.empty()) return out;
  switch (mode) {
    case MergeMode::UseFirst:
      for (const std::string& item : keysOrLabels)
        if (Entries found = Resolve(item, type); !found.empty()) return found;
      break;
    case MergeMode::Union:
      for (const std::string& item : keysOrLabels)
        for (const CatalogEntry* e : Resolve(item, type))
          if (std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
      break;
    case MergeMode::Intersection: {
      out = Resolve(keysOrLabels.front(), type);
      for (std::size_t i = 1; i < keysOrLabels.size(); ++i) {
        Entries other = Resolve(keysOrLabels[i], type);
        std::erase_if(out, [&](const CatalogEntry* e) {
          return std::find(other.begin(), other.end(), e) == other.end();
        });
      }
      break;
    }
  }
  return out;
}

// ---- loads ----

AssetCatalog::Op AssetCatalog::AcquireLoad(const std::string& key, AssetType type) {
  std::string slot = std::string(AssetTypeName(type)) + "|" + key;
  if (auto it = loadOps_.find(slot); it != loadOps_.end()) {
    const Op& held = it->second;
    // After a catalogue update the key may name other content (or none).
    const CatalogEntry* entry = initialized_ ? Find(key) : nullptr;
    bool stale =
        initialized_ && !held->identity.empty() && (!entry || entry->Identity() != held->identity);
    if (!stale) {
      ++held->refCount;
      return held;
    }
  }
  Op op = NewOperation();
  op->slot = slot;
  loadOps_[slot] = op;
  WhenReady([this, weak = std::weak_ptr(op), key, type](const std::string& initError) {
    if (Op op = weak.lock()) StartLoad(op, key, type, initError);
  });
  return op;
}

void AssetCatalog::StartLoad(const Op& op, const std::string& key, AssetType type,
                             const std::string& initError) {
  if (op->released) return;
  if (!initError.empty())
    return Fail(
        op, "Cannot load \"" + key + "\": the catalogue is not initialised (" + initError + ")");
  const CatalogEntry* found = Find(key);
  if (!found) return Fail(op, "Unknown key \"" + key + "\"");
  if (found->type != type)
    return Fail(op, "Key \"" + key + "\" holds a " + std::string(AssetTypeName(found->type)) +
                        " asset, not a " + std::string(AssetTypeName(type)) + " asset");
  CatalogEntry entry = *found;  // the index may change while a download runs
  op->identity = entry.Identity();

  if (entry.type == AssetType::Template) return Deliver(op, entry, {});
  if (!entry.remote()) {
    fs::path file = catalogFolder_ / entry.file;
    std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) return Fail(op, "Cannot read " + file.string() + " for \"" + key + "\"");
    return Deliver(op, entry, std::move(*bytes));
  }
  if (std::optional<std::string> cached = cache_->ReadBundle(entry.sha256))
    return Deliver(op, entry, std::move(*cached));
  FetchFor(op, entry.Location(), "Download of \"" + key + "\"",
           [this, entry](const Op& op, WebRequest& request) {
             std::string why;
             switch (cache_->StoreBundle(entry.sha256, request.text(), &why)) {
               case ContentCache::StoreResult::Stored:
                 break;
               case ContentCache::StoreResult::Mismatch:
                 return Fail(op, "Bundle of \"" + entry.key + "\" from " + request.url() +
                                     " does not match its SHA-256; discarded");
               case ContentCache::StoreResult::WriteFailed:
                 Log::Error("[AssetCatalog] Bundle of \"" + entry.key + "\" not kept: " + why);
                 break;
             }
             Deliver(op, entry, request.text());
           });
}

void AssetCatalog::Deliver(const Op& op, const CatalogEntry& entry, std::string bytes) {
  std::string why;
  std::shared_ptr<const void> asset = AssetDecoder::Decode(entry, std::move(bytes), &why);
  if (!asset) return Fail(op, "Cannot load \"" + entry.key + "\": " + why);
  Succeed(op, std::move(asset));
}

AssetCatalog::Op AssetCatalog::LoadGroup(std::vector<std::string> keysOrLabels, MergeMode mode,
                                         AssetType type, MakeList make) {
  Op op = NewOperation();
  WhenReady([this, weak = std::weak_ptr(op), keys = std::move(keysOrLabels), mode, type,
             make = std::move(make)](const std::string& initError) {
    Op op = weak.lock();
    if (!op || op->released) return;
    if (!initError.empty())
      return Fail(op, "Cannot load " + Quoted(keys) + ": the catalogue is not initialised (" +
                          initError + ")");
    StartGroup(op, keys, mode, type, make);
  });
  return op;
}

void AssetCatalog::StartGroup(const Op& op, const std::vector<std::string>& keysOrLabels,
                              MergeMode mode, AssetType type, const MakeList& make) {
  Entries found = Merge(keysOrLabels, mode, type);
  if (found.empty())
    return Fail(
        op, "No " + std::string(AssetTypeName(type)) + " asset found for " + Quoted(keysOrLabels));

  struct Part {
    std::string key;
    Op load;
  };
  auto parts = std::make_shared<std::vector<Part>>();
  for (const CatalogEntry* entry : found)
    parts->push_back({entry->key, AcquireLoad(entry->key, type)});

  auto releaseParts = [this, parts] {
    auto held = std::move(*parts);
    parts->clear();
    for (const Part& part : held) ReleaseOperation(part.load);
  };
  op->onReleased = releaseParts;
  op->progress = [parts] {
    float sum = 0;
    for (const Part& part : *parts) sum += AsyncOperationHandle<>(part.load).PercentComplete();
    return parts->empty() ? 0.0f : sum / static_cast<float>(parts->size());
  };

  auto remaining = std::make_shared<std::size_t>(parts->size());
  auto partDone = [this, weak = std::weak_ptr(op), parts, remaining, make, releaseParts] {
    Op op = weak.lock();
    if (!op || op->released || --*remaining > 0) return;
    std::vector<KeyedAsset<void>> assets;
    for (const Part& part : *parts) {
      if (part.load->status != AsyncOperationStatus::Succeeded) {
        std::string error = "Cannot load \"" + part.key + "\" of the group: " + part.load->error;
        releaseParts();
        return Fail(op, error);
      }
      assets.push_back({part.key, part.load->result});
    }
    Succeed(op, make(assets));
  };
  for (const Part& part : std::vector<Part>(*parts)) {
    if (part.load->done)
      partDone();
    else
      part.load->onCompleted.push_back(partDone);
  }
}

}  // namespace engine
