// The asset catalogue's remote side: fetching through the hooks, catalogue
// updates, locations, download sizes and bundle downloads.
#include <algorithm>
#include <cctype>
#include <set>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/util/Sha256.h"

namespace engine {

namespace {

// Compares the scheme without regard to case. A plain http address fails at the fifth character,
// where ':' meets 's'. Anything of eight characters or fewer, the bare scheme included, is refused
// before the loop, which also keeps address[i] in range.
bool IsHttps(std::string_view address) {
  constexpr std::string_view scheme = "https://";
  if (address.size() <= scheme.size()) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
  return true;
}

// The hex digest a hash file holds, or nothing.
std::optional<std::string> ReadHash(std::string_view text) {
  // Without the cast a byte above 127 could arrive as a negative char, for which std::isspace is
  // undefined; the same goes for the other character calls here.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  // A SHA-256 digest is 32 bytes, hence 64 hex digits. A line that also holds a file name after
  // the digest is longer and is refused.
  if (text.size() != 64) return std::nullopt;
  std::string hash;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    // Folded to lower case because the digest is later compared as plain text, with knownHash_ and
    // with the output of Sha256::Hex.
    hash += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return hash;
}

// Distinct bundles of the entries (one bundle may serve several keys).
std::vector<CatalogEntry> RemoteOf(const std::vector<const CatalogEntry*>& entries) {
  // Holds copies and not pointers, so a download queue built from it does not depend on the index
  // entries staying in place over later frames.
  std::vector<CatalogEntry> out;
  std::set<std::string> seen;
  // The digest identifies a bundle: three remote entries of which two share a digest give two
  // results. The first one met stands for both, so error messages name its key.
  for (const CatalogEntry* e : entries)
    if (e->remote() && seen.insert(e->sha256).second) out.push_back(*e);
  return out;
}

}  // namespace

// State of one bundle download operation, shared by its progress and release functions and by
// StartDownloads. `next` splits the queue: entries before it have been taken, those from it on
// still wait. `total` is fixed while the queue is built, and `finished` grows by an entry's size
// only once its bundle is stored.
struct AssetCatalog::DownloadJob {
  std::vector<CatalogEntry> queue;
  std::size_t next = 0;
  std::vector<std::pair<std::string, std::shared_ptr<WebRequest>>> running;  // by digest
  std::int64_t total = 0;
  std::int64_t finished = 0;

  // Adds what the running requests have received to the finished bytes: with total 400, finished
  // 100 and two requests at 50 and 30, the result is 180 / 400 = 0.45. The cap keeps it at 1 or
  // below when more bytes arrive than the catalogue states, and a total of 0 gives 0 instead of a
  // division by zero.
  float Progress() const {
    std::int64_t bytes = finished;
    for (const auto& [sha, request] : running)
      bytes += static_cast<std::int64_t>(request->downloadedBytes());
    return total > 0 ? static_cast<float>(std::min(bytes, total)) / static_cast<float>(total) : 0;
  }
  void Abort() {
    // The list is emptied before the requests are stopped, so a callback that changes `running`
    // from inside Abort cannot disturb this loop.
    auto stopping = std::move(running);
    running.clear();
    for (auto& [sha, request] : stopping) request->Abort();
  }
};

// Sends one GET after the process-wide transform has chosen the address and the hook has seen the
// request. A null result means that nothing is under way: `error` then holds the reason, and the
// caller must report the failure itself and not wait for `done`.
std::shared_ptr<WebRequest> AssetCatalog::Fetch(const ResourceLocation& location,
                                                std::function<void(WebRequest&)> done,
                                                std::string* error) {
  std::string address = location.internalId;
  if (const LocationTransform& transform = locationTransform()) {
    // When the transform throws, the assignment does not happen, so the fetch goes on with the
    // address from the catalogue.
    try {
      address = transform(location);
    } catch (const std::exception& e) {
      Log::Error(std::string("[AssetCatalog] The location transform threw: ") + e.what());
    } catch (...) {
      Log::Error("[AssetCatalog] The location transform threw");
    }
  }
  // Checked after the transform, so an address it returns has to meet the same rule as one from
  // the catalogue.
  if (!IsHttps(address)) {
    *error = "refused to fetch \"" + address + "\": only https locations are fetched";
    return nullptr;
  }
  auto request = WebRequest::Get(address);
  request->SetHttpsOnly(true);
  if (const WebRequestHook& hook = webRequestHook()) {
    try {
      hook(*request);
    } catch (const std::exception& e) {
      Log::Error(std::string("[AssetCatalog] The web-request hook threw: ") + e.what());
    } catch (...) {
      Log::Error("[AssetCatalog] The web-request hook threw");
    }
  }
  request->Send(std::move(done));
  // Without a network manager the request ends at once and never calls back.
  if (request->IsDone()) {
    *error = request->error();
    return nullptr;
  }
  return request;
}

// Ties one request to an operation: progress and release act on the request, a good reply goes to
// `onSuccess`, and a failure ends the operation with `what` in front of the reason. The callback
// holds the operation weakly because the operation holds the request through these functions; a
// strong pointer could keep both alive in a cycle.
void AssetCatalog::FetchFor(const Op& op, const ResourceLocation& location, std::string what,
                            std::function<void(const Op&, WebRequest&)> onSuccess) {
  std::string why;
  auto request = Fetch(
      location,
      [this, weak = std::weak_ptr(op), what, onSuccess = std::move(onSuccess)](WebRequest& r) {
        Op op = weak.lock();
        if (!op || op->released) return;
        // Nothing left to stop; and the request's copy of the body can go with it.
        op->onReleased = nullptr;
        if (r.result() != WebRequest::Result::Success)
          return Fail(op, what + " failed: " + r.error());
        onSuccess(op, r);
      },
      &why);
  if (!request) return Fail(op, what + " failed: " + why);
  // A chained fetch, as in UpdateCatalogs, replaces both functions, so progress then counts the
  // second request alone.
  op->progress = [request] { return request->downloadProgress(); };
  op->onReleased = [request] { request->Abort(); };
}

ResourceLocation AssetCatalog::RemoteCatalogLocation(std::string_view extension) const {
  ResourceLocation location;
  location.key = builtin_.id;
  location.type = AssetType::Catalog;
  location.remote = true;
  std::string address = builtin_.remoteCatalog;
  // Swaps the last five characters: "list.json" becomes "list.hash" in the same place. On a
  // shorter address size() - 5 would wrap around, so callers first rule out an empty
  // remoteCatalog.
  address.replace(address.size() - 5, 5, extension);  // ".json" is checked when it is read
  location.internalId = std::move(address);
  return location;
}

// ---- catalogue updates ----

AsyncOperationHandle<std::vector<std::string>> AssetCatalog::CheckForCatalogUpdates() {
  Op op = NewOperation();
  // Waiting does not keep the operation alive. After the wait it may be gone or released, and then
  // it must not be ended or call back, which is why the other waiters here begin with the same
  // test.
  WhenReady([this, weak = std::weak_ptr(op)](const std::string& initError) {
    Op op = weak.lock();
    if (!op || op->released) return;
    if (!initError.empty())
      return Fail(op, "Cannot check for catalogue updates: the catalogue is not initialised (" +
                          initError + ")");
    // Without a remote file nothing can have changed, so this succeeds with an empty list, whereas
    // UpdateCatalogs fails in the same case.
    if (builtin_.remoteCatalog.empty())
      return Succeed(op, std::make_shared<const std::vector<std::string>>());
    FetchFor(op, RemoteCatalogLocation(".hash"), "Catalogue update check",
             [this](const Op& op, WebRequest& r) {
               std::optional<std::string> hash = ReadHash(r.text());
               if (!hash) return Fail(op, "Catalogue hash from " + r.url() + " is not a digest");
               auto ids = std::make_shared<std::vector<std::string>>();
               // The check only compares and changes nothing itself; fetching and applying are
               // left to UpdateCatalogs.
               if (*hash != knownHash_) ids->push_back(builtin_.id);
               Succeed(op, std::move(ids));
             });
  });
  return AsyncOperationHandle<std::vector<std::string>>(op);
}

AsyncOperationHandle<> AssetCatalog::UpdateCatalogs(std::vector<std::string> catalogIds) {
  Op op = NewOperation();
  WhenReady([this, weak = std::weak_ptr(op),
             ids = std::move(catalogIds)](const std::string& initError) {
    Op op = weak.lock();
    if (!op || op->released) return;
    if (!initError.empty())
      return Fail(op,
                  "Cannot update catalogues: the catalogue is not initialised (" + initError + ")");
    // An empty list passes straight through and so means the one catalogue there is. A single
    // unknown id fails the whole call before any request is sent.
    for (const std::string& id : ids)
      if (id != builtin_.id) return Fail(op, "Cannot update unknown catalogue \"" + id + "\"");
    if (builtin_.remoteCatalog.empty())
      return Fail(op, "Catalogue \"" + builtin_.id + "\" has no remote catalogue");

    // The hash is fetched first and the catalogue from inside its callback, both under the same
    // operation, so the caller sees one end for the two downloads.
    FetchFor(op, RemoteCatalogLocation(".hash"), "Catalogue hash download",
             [this](const Op& op, WebRequest& hashReply) {
               std::optional<std::string> hash = ReadHash(hashReply.text());
               if (!hash)
                 return Fail(op, "Catalogue hash from " + hashReply.url() + " is not a digest");
               FetchFor(
                   op, RemoteCatalogLocation(".json"), "Catalogue download",
                   [this, hash = *hash](const Op& op, WebRequest& reply) {
                     // Hashed before it is parsed, so a file that was cut short, or replaced
                     // between the two downloads, is turned away and the catalogue in use stays as
                     // it is.
                     if (Sha256::Hex(reply.text()) != hash)
                       return Fail(op, "Remote catalogue from " + reply.url() +
                                           " does not match its hash; not applied");
                     std::string why;
                     auto remote =
                         CatalogFile::Parse(reply.text(), reply.url(), Placeholders(), &why);
                     if (!remote) return Fail(op, "Remote catalogue not applied: " + why);
                     // Reached only after the digest and the parse have passed. The parsed form is
                     // moved away here, and what gets saved is the text as received, which is what
                     // the digest belongs to.
                     ApplyRemote(std::move(*remote), hash);
                     cache_->SaveCatalog(reply.text(), hash, builtinDigest_);
                     Log::Info("[AssetCatalog] Applied the remote catalogue from " + reply.url());
                     Succeed(op);
                   });
             });
  });
  return AsyncOperationHandle<>(op);
}

// ---- locations and sizes ----

AsyncOperationHandle<std::vector<ResourceLocation>> AssetCatalog::LoadResourceLocationsAsync(
    const std::string& keyOrLabel, std::optional<AssetType> type) {
  return LoadResourceLocationsAsync(std::vector<std::string>{keyOrLabel}, MergeMode::UseFirst,
                                    type);
}

AsyncOperationHandle<std::vector<ResourceLocation>> AssetCatalog::LoadResourceLocationsAsync(
    const std::vector<std::string>& keysOrLabels, MergeMode mode, std::optional<AssetType> type) {
  Op op = NewOperation();
  WhenReady([this, weak = std::weak_ptr(op), keys = keysOrLabels, mode,
             type](const std::string& initError) {
    Op op = weak.lock();
    if (!op || op->released) return;
    if (!initError.empty())
      return Fail(op,
                  "Cannot look up locations: the catalogue is not initialised (" + initError + ")");
    auto locations = std::make_shared<std::vector<ResourceLocation>>();
    for (const CatalogEntry* entry : Merge(keys, mode, type))
      locations->push_back(entry->Location());
    Succeed(op, std::move(locations));
  });
  return AsyncOperationHandle<std::vector<ResourceLocation>>(op);
}

AsyncOperationHandle<std::int64_t> AssetCatalog::GetDownloadSizeAsync(
    const std::string& keyOrLabel) {
  return GetDownloadSizeAsync(std::vector<std::string>{keyOrLabel});
}

AsyncOperationHandle<std::int64_t> AssetCatalog::GetDownloadSizeAsync(
    const std::vector<std::string>& keysOrLabels) {
  Op op = NewOperation();
  WhenReady([this, weak = std::weak_ptr(op), keys = keysOrLabels](const std::string& initError) {
    Op op = weak.lock();
    if (!op || op->released) return;
    if (!initError.empty())
      return Fail(op, "Cannot compute a download size: the catalogue is not initialised (" +
                          initError + ")");
    std::int64_t bytes = 0;
    // Each bundle counts once: two keys in one bundle of 300 bytes add 300 and not 600, and a
    // bundle already in the cache adds nothing.
    for (const CatalogEntry& entry : RemoteOf(Merge(keys, MergeMode::Union, std::nullopt)))
      if (!cache_->HasBundle(entry.sha256, entry.size)) bytes += entry.size;
    Succeed(op, std::make_shared<const std::int64_t>(bytes));
  });
  return AsyncOperationHandle<std::int64_t>(op);
}

// ---- downloads ----

AsyncOperationHandle<> AssetCatalog::DownloadDependenciesAsync(const std::string& keyOrLabel,
                                                               bool autoReleaseHandle) {
  return DownloadDependenciesAsync(std::vector<std::string>{keyOrLabel}, MergeMode::UseFirst,
                                   autoReleaseHandle);
}

AsyncOperationHandle<> AssetCatalog::DownloadDependenciesAsync(
    const std::vector<std::string>& keysOrLabels, MergeMode mode, bool autoReleaseHandle) {
  Op op = NewOperation();
  // Set before the wait, so it holds however the operation ends, a failed initialisation included.
  op->autoRelease = autoReleaseHandle;
  WhenReady(
      [this, weak = std::weak_ptr(op), keys = keysOrLabels, mode](const std::string& initError) {
        Op op = weak.lock();
        if (!op || op->released) return;
        if (!initError.empty())
          return Fail(op, "Cannot download " + Quoted(keys) +
                              ": the catalogue is not initialised (" + initError + ")");
        Entries found = Merge(keys, mode, std::nullopt);
        // Finding no entry is a failure, but entries that are local or already stored just leave
        // the queue empty, which succeeds below.
        if (found.empty()) return Fail(op, "Nothing to download for " + Quoted(keys));
        auto job = std::make_shared<DownloadJob>();
        for (CatalogEntry& entry : RemoteOf(found)) {
          if (cache_->HasBundle(entry.sha256, entry.size)) continue;
          job->total += entry.size;
          job->queue.push_back(std::move(entry));
        }
        if (job->queue.empty()) return Succeed(op);
        // The operation owns the job through these two functions, while the download callbacks
        // hold both weakly, so the job goes when the operation does.
        op->progress = [job] { return job->Progress(); };
        op->onReleased = [job] { job->Abort(); };
        StartDownloads(op, job);
      });
  return AsyncOperationHandle<>(op);
}

// Fills the free slots and returns; each stored bundle calls it again for the next one. With a
// limit of 2 and three bundles, two would start at once and the third when one of them is done.
void AssetCatalog::StartDownloads(const Op& op, const std::shared_ptr<DownloadJob>& job) {
  while (job->running.size() < static_cast<std::size_t>(MaxParallelDownloads) &&
         job->next < job->queue.size()) {
    CatalogEntry entry = job->queue[job->next++];
    std::string why;
    auto done = [this, weak = std::weak_ptr(op), weakJob = std::weak_ptr(job),
                 entry](WebRequest& r) {
      Op op = weak.lock();
      auto job = weakJob.lock();
      if (!op || op->released || !job) return;
      // Taken out before `finished` grows, or Progress would count its bytes twice; this also
      // frees the slot for the next entry.
      std::erase_if(job->running, [&](const auto& run) { return run.second.get() == &r; });
      std::string error;
      if (r.result() != WebRequest::Result::Success) {
        error = "Download of \"" + entry.key + "\" failed: " + r.error();
      } else {
        std::string why;
        switch (cache_->StoreBundle(entry.sha256, r.text(), &why)) {
          case ContentCache::StoreResult::Stored:
            break;
          case ContentCache::StoreResult::Mismatch:
            error = "Bundle of \"" + entry.key + "\" from " + r.url() +
                    " does not match its SHA-256; discarded";
            break;
          case ContentCache::StoreResult::WriteFailed:
            error = "Bundle of \"" + entry.key + "\" not kept: " + why;
            break;
        }
      }
      // One failed bundle ends the whole operation and stops the others still running. Bundles
      // stored before it stay in the cache, so a later call skips them through HasBundle.
      if (!error.empty()) {
        job->Abort();
        return Fail(op, error);
      }
      job->finished += entry.size;
      // Both tests are needed: the queue may be used up while other requests still run, and
      // nothing may be running while entries still wait. In the first case the call below starts
      // nothing and the last request to finish succeeds the operation.
      if (job->running.empty() && job->next >= job->queue.size()) return Succeed(op);
      StartDownloads(op, job);
    };
    auto request = Fetch(entry.Location(), std::move(done), &why);
    // No callback will report a request that Fetch did not start, so the failure is handled here,
    // with the same stop of the others.
    if (!request) {
      job->Abort();
      return Fail(op, "Download of \"" + entry.key + "\" failed: " + why);
    }
    job->running.emplace_back(entry.sha256, std::move(request));
  }
}

}  // namespace engine
