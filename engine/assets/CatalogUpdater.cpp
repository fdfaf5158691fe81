/*
 * Fetches remote catalogues and bundles over https and keeps them in a cache on disk. Restore
 * creates that cache and applies a saved catalogue, so it must run before anything else reads
 * cache_. Catalogue files and single bundles go through FetchFor, which ties one request at a time
 * to an operation; bulk downloads call Fetch directly and share a DownloadJob, refilled as
 * requests end. Replies are checked against their SHA-256 before use, and results go back through
 * ops_, whose release function aborts what is still running.
 */
#include "engine/assets/CatalogUpdater.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/Log.h"
#include "engine/device/SystemInfo.h"
#include "engine/net/WebRequest.h"
#include "engine/util/Sha256.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// One slot for the whole process, built at first use, so it can be set before an updater exists.
CatalogUpdater::LocationTransform& TransformSlot() {
  static CatalogUpdater::LocationTransform transform;
  return transform;
}

CatalogUpdater::WebRequestHook& HookSlot() {
  static CatalogUpdater::WebRequestHook hook;
  return hook;
}

bool IsHttps(std::string_view address) {
  constexpr std::string_view scheme = "https://";
  if (address.size() <= scheme.size()) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
  return true;
}

// The hex digest a hash file holds, or nothing.
std::optional<std::string> ReadHash(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  // A SHA-256 has 256 bits, so 64 hex digits. A trailing newline is trimmed above, but a file that
  // also names what it hashes is too long and gives nothing.
  if (text.size() != 64) return std::nullopt;
  std::string hash;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    hash += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return hash;
}

// Distinct bundles of the entries (one bundle may serve several keys).
std::vector<CatalogEntry> RemoteOf(const CatalogIndex::Entries& entries) {
  // Copies, not pointers, because the index may change while a download runs. The first entry
  // found stands for its bundle.
  std::vector<CatalogEntry> out;
  std::set<std::string> seen;
  for (const CatalogEntry* e : entries)
    if (e->remote() && seen.insert(e->sha256).second) out.push_back(*e);
  return out;
}

// Runs a function handed in by the game, logging what it throws.
template <class F>
void Guarded(std::string_view what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error("[AssetCatalog] The " + std::string(what) + " threw: " + e.what());
  } catch (...) {
    Log::Error("[AssetCatalog] The " + std::string(what) + " threw");
  }
}

}  // namespace

// What the requests of one DownloadDependencies call share. The queue keeps its length and `next`
// marks the first bundle not yet started; a bundle is in `running` from its start until its reply
// or an abort.
struct CatalogUpdater::DownloadJob {
  std::vector<CatalogEntry> queue;
  std::size_t next = 0;
  std::vector<std::pair<std::string, std::shared_ptr<WebRequest>>> running;  // by digest
  std::int64_t total = 0;
  std::int64_t finished = 0;

  float Progress() const {
    // With a total of 300, 100 finished and 50 received by running requests, this gives 0.5. The
    // sum is capped at the total, since a reply may be longer than its entry states, and a total
    // of 0 gives 0.
    std::int64_t bytes = finished;
    for (const auto& [sha, request] : running)
      bytes += static_cast<std::int64_t>(request->downloadedBytes());
    return total > 0 ? static_cast<float>(std::min(bytes, total)) / static_cast<float>(total) : 0;
  }
  void Abort() {
    // Moved out first, so a callback run during an abort finds `running` empty and cannot change
    // the list being walked.
    auto stopping = std::move(running);
    running.clear();
    for (auto& [sha, request] : stopping) request->Abort();
  }
};

void CatalogUpdater::SetLocationTransform(LocationTransform transform) {
  TransformSlot() = std::move(transform);
}
void CatalogUpdater::SetWebRequestHook(WebRequestHook hook) { HookSlot() = std::move(hook); }
const CatalogUpdater::LocationTransform& CatalogUpdater::locationTransform() {
  return TransformSlot();
}
const CatalogUpdater::WebRequestHook& CatalogUpdater::webRequestHook() { return HookSlot(); }

void CatalogUpdater::Restore() {
  cache_.emplace(fs::path(SystemInfo::persistentDataPath()) / "AssetCatalog");
  // SaveCatalog is given the same digest, which ties a saved catalogue to the built-in one it was
  // fetched under.
  auto saved = cache_->LoadCatalog(index_.builtinDigest());
  if (!saved) return;
  std::string why;
  if (auto remote = CatalogFile::Parse(saved->text, "saved remote catalogue",
                                       CatalogIndex::Placeholders(), &why))
    index_.ApplyRemote(std::move(*remote), saved->hash);
  else
    Log::Error("[AssetCatalog] " + why + "; ignored");
}

// ---- fetching ----

std::shared_ptr<WebRequest> CatalogUpdater::Fetch(const ResourceLocation& location,
                                                  std::function<void(WebRequest&)> done,
                                                  std::string* error) {
  std::string address = location.internalId;
  // If the transform throws, the assignment does not happen and the address stays as the catalogue
  // states it.
  if (const LocationTransform& transform = locationTransform())
    Guarded("location transform", [&] { address = transform(location); });
  // Checked after the transform, so an address it returns has to be https too.
  if (!IsHttps(address)) {
    *error = "refused to fetch \"" + address + "\": only https locations are fetched";
    return nullptr;
  }
  auto request = WebRequest::Get(address);
  request->SetHttpsOnly(true);
  // Runs before Send, so what the hook sets on the request goes out with it.
  if (const WebRequestHook& hook = webRequestHook())
    Guarded("web-request hook", [&] { hook(*request); });
  request->Send(std::move(done));
  // Without a network manager the request ends at once and never calls back.
  if (request->IsDone()) {
    *error = request->error();
    return nullptr;
  }
  return request;
}

void CatalogUpdater::FetchFor(const Op& op, const ResourceLocation& location, std::string what,
                              std::function<void(const Op&, WebRequest&)> onSuccess) {
  std::string why;
  // The operation will own the request through the two functions set below, so the request's
  // callback holds it weakly; a strong pointer would close a cycle.
  auto request = Fetch(
      location,
      [this, weak = std::weak_ptr(op), what, onSuccess = std::move(onSuccess)](WebRequest& r) {
        Op op = weak.lock();
        if (!op || op->released) return;
        // Nothing left to stop; and the request's copy of the body can go with it.
        op->onReleased = nullptr;
        if (r.result() != WebRequest::Result::Success)
          return ops_.Fail(op, what + " failed: " + r.error());
        onSuccess(op, r);
      },
      &why);
  if (!request) return ops_.Fail(op, what + " failed: " + why);
  // Set once Fetch has returned, which relies on the reply arriving later and not inside Send. A
  // follow-up FetchFor on the same operation replaces both, so progress starts again with the
  // second request.
  op->progress = [request] { return request->downloadProgress(); };
  op->onReleased = [request] { request->Abort(); };
}

ResourceLocation CatalogUpdater::RemoteCatalogLocation(std::string_view extension) const {
  ResourceLocation location;
  location.key = index_.builtin().id;
  location.type = AssetType::Catalog;
  location.remote = true;
  std::string address = index_.builtin().remoteCatalog;
  // Swaps the last five characters: "x/main.json" with ".hash" becomes "x/main.hash". Callers rule
  // out an empty address first, for which size() - 5 would wrap round.
  address.replace(address.size() - 5, 5, extension);  // ".json" is checked when it is read
  location.internalId = std::move(address);
  return location;
}

// Returns an empty text when the bundle was stored, otherwise the reason. `result` lets a caller
// tell wrong content from a failed write: ReadBundle goes on after a failed write, while
// StartDownloads, whose purpose is to fill the cache, fails.
std::string CatalogUpdater::Keep(const CatalogEntry& entry, const WebRequest& reply,
                                 ContentCache::StoreResult* result) {
  std::string why;
  *result = cache_->StoreBundle(entry.sha256, reply.text(), &why);
  switch (*result) {
    case ContentCache::StoreResult::Stored:
      return {};
    case ContentCache::StoreResult::Mismatch:
      return "Bundle of \"" + entry.key + "\" from " + reply.url() +
             " does not match its SHA-256; discarded";
    case ContentCache::StoreResult::WriteFailed:
      break;
  }
  return "Bundle of \"" + entry.key + "\" not kept: " + why;
}

void CatalogUpdater::ReadBundle(const Op& op, const CatalogEntry& entry,
                                std::function<void(const Op&, std::string)> deliver) {
  // A cached bundle is delivered inside this call, with no request made.
  if (std::optional<std::string> cached = cache_->ReadBundle(entry.sha256))
    return deliver(op, std::move(*cached));
  FetchFor(op, entry.Location(), "Download of \"" + entry.key + "\"",
           [this, entry, deliver = std::move(deliver)](const Op& op, WebRequest& request) {
             ContentCache::StoreResult result;
             std::string why = Keep(entry, request, &result);
             if (result == ContentCache::StoreResult::Mismatch) return ops_.Fail(op, why);
             // A bundle that cannot be kept still serves this load.
             if (!why.empty()) Log::Error("[AssetCatalog] " + why);
             // Taken from the reply, not the cache, which may not hold it.
             deliver(op, request.text());
           });
}

// ---- catalogue updates ----

CatalogUpdater::Op CatalogUpdater::CheckForCatalogUpdates() {
  Op op = ops_.NewOperation();
  ops_.StartWhenReady(op, "Cannot check for catalogue updates", [this](const Op& op) {
    // Without a remote catalogue there is nothing to update, which is a success with an empty
    // list.
    if (index_.builtin().remoteCatalog.empty())
      return ops_.Succeed(op, std::make_shared<const std::vector<std::string>>());
    FetchFor(op, RemoteCatalogLocation(".hash"), "Catalogue update check",
             [this](const Op& op, WebRequest& r) {
               std::optional<std::string> hash = ReadHash(r.text());
               if (!hash)
                 return ops_.Fail(op, "Catalogue hash from " + r.url() + " is not a digest");
               auto ids = std::make_shared<std::vector<std::string>>();
               // The list holds one id or none. Nothing is applied here; that is left to
               // UpdateCatalogs.
               if (*hash != index_.knownHash()) ids->push_back(index_.builtin().id);
               ops_.Succeed(op, std::move(ids));
             });
  });
  return op;
}

CatalogUpdater::Op CatalogUpdater::UpdateCatalogs(std::vector<std::string> catalogIds) {
  Op op = ops_.NewOperation();
  ops_.StartWhenReady(
      op, "Cannot update catalogues", [this, ids = std::move(catalogIds)](const Op& op) {
        const CatalogFile& builtin = index_.builtin();
        // An empty list passes this check and updates the catalogue just as naming it does.
        for (const std::string& id : ids)
          if (id != builtin.id)
            return ops_.Fail(op, "Cannot update unknown catalogue \"" + id + "\"");
        if (builtin.remoteCatalog.empty())
          return ops_.Fail(op, "Catalogue \"" + builtin.id + "\" has no remote catalogue");

        // The hash comes first and the catalogue is held to it. If the server changes both between
        // the two requests, they no longer match and the operation fails without applying
        // anything.
        FetchFor(op, RemoteCatalogLocation(".hash"), "Catalogue hash download",
                 [this](const Op& op, WebRequest& hashReply) {
                   std::optional<std::string> hash = ReadHash(hashReply.text());
                   if (!hash)
                     return ops_.Fail(
                         op, "Catalogue hash from " + hashReply.url() + " is not a digest");
                   FetchFor(op, RemoteCatalogLocation(".json"), "Catalogue download",
                            [this, hash = *hash](const Op& op, WebRequest& reply) {
                              ApplyFetchedCatalogue(op, reply, hash);
                            });
                 });
      });
  return op;
}

void CatalogUpdater::ApplyFetchedCatalogue(const Op& op, const WebRequest& reply,
                                           const std::string& hash) {
  // Hashes the text as received, before it is parsed, so a damaged reply never reaches the index.
  if (Sha256::Hex(reply.text()) != hash)
    return ops_.Fail(
        op, "Remote catalogue from " + reply.url() + " does not match its hash; not applied");
  std::string why;
  auto remote = CatalogFile::Parse(reply.text(), reply.url(), CatalogIndex::Placeholders(), &why);
  if (!remote) return ops_.Fail(op, "Remote catalogue not applied: " + why);
  // From here on AcquireLoad compares held loads with the new entries and reloads those whose
  // identity changed. The callbacks run by Succeed already see the new index.
  index_.ApplyRemote(std::move(*remote), hash);
  cache_->SaveCatalog(reply.text(), hash, index_.builtinDigest());
  Log::Info("[AssetCatalog] Applied the remote catalogue from " + reply.url());
  ops_.Succeed(op);
}

// ---- sizes and downloads ----

CatalogUpdater::Op CatalogUpdater::GetDownloadSize(std::vector<std::string> keysOrLabels) {
  Op op = ops_.NewOperation();
  ops_.StartWhenReady(op, "Cannot compute a download size",
                      [this, keys = std::move(keysOrLabels)](const Op& op) {
                        // Bundles are counted once and cached ones not at all: two keys in one
                        // uncached bundle of 400 bytes give 400. If nothing is found the answer is
                        // 0, where DownloadDependencies would fail.
                        std::int64_t bytes = 0;
                        for (const CatalogEntry& entry :
                             RemoteOf(index_.Merge(keys, MergeMode::Union, std::nullopt)))
                          if (!cache_->HasBundle(entry.sha256, entry.size)) bytes += entry.size;
                        ops_.Succeed(op, std::make_shared<const std::int64_t>(bytes));
                      });
  return op;
}

CatalogUpdater::Op CatalogUpdater::DownloadDependencies(std::vector<std::string> keysOrLabels,
                                                        MergeMode mode, bool autoReleaseHandle) {
  Op op = ops_.NewOperation();
  // Set before the start, because Finish reads it when the operation ends.
  op->autoRelease = autoReleaseHandle;
  std::string failText = "Cannot download " + CatalogIndex::Quoted(keysOrLabels);
  ops_.StartWhenReady(
      op, std::move(failText), [this, keys = std::move(keysOrLabels), mode](const Op& op) {
        CatalogIndex::Entries found = index_.Merge(keys, mode, std::nullopt);
        if (found.empty())
          return ops_.Fail(op, "Nothing to download for " + CatalogIndex::Quoted(keys));
        auto job = std::make_shared<DownloadJob>();
        for (CatalogEntry& entry : RemoteOf(found)) {
          if (cache_->HasBundle(entry.sha256, entry.size)) continue;
          job->total += entry.size;
          job->queue.push_back(std::move(entry));
        }
        // Entries were found, but they are all local or cached, so there is nothing to wait for.
        if (job->queue.empty()) return ops_.Succeed(op);
        // These two hold the job; the request callbacks have it weakly. They are set before
        // StartDownloads, which may already fail inside the call.
        op->progress = [job] { return job->Progress(); };
        op->onReleased = [job] { job->Abort(); };
        StartDownloads(op, job);
      });
  return op;
}

void CatalogUpdater::StartDownloads(const Op& op, const std::shared_ptr<DownloadJob>& job) {
  // Fills the free places, on the first call and again after each stored bundle.
  while (job->running.size() < static_cast<std::size_t>(MaxParallelDownloads) &&
         job->next < job->queue.size()) {
    CatalogEntry entry = job->queue[job->next++];
    std::string why;
    auto done = [this, weak = std::weak_ptr(op), weakJob = std::weak_ptr(job),
                 entry](WebRequest& r) {
      Op op = weak.lock();
      auto job = weakJob.lock();
      if (!op || op->released || !job) return;
      // Takes this request out first: it frees a place for the next one, and the Abort below then
      // stops just the others.
      std::erase_if(job->running, [&](const auto& run) { return run.second.get() == &r; });
      std::string error;
      if (r.result() != WebRequest::Result::Success) {
        error = "Download of \"" + entry.key + "\" failed: " + r.error();
      } else {
        ContentCache::StoreResult result;
        error = Keep(entry, r, &result);
      }
      // One failure ends the whole job. Bundles stored so far stay in the cache, so a new attempt
      // skips those that HasBundle finds.
      if (!error.empty()) {
        job->Abort();
        return ops_.Fail(op, error);
      }
      // Adds the stated size, not the bytes received, so the finished sum reaches exactly the
      // total.
      job->finished += entry.size;
      if (job->running.empty() && job->next >= job->queue.size()) return ops_.Succeed(op);
      StartDownloads(op, job);
    };
    auto request = Fetch(entry.Location(), std::move(done), &why);
    // Fetch never calls back in this case, so the failure has to be reported here, after stopping
    // the requests started earlier.
    if (!request) {
      job->Abort();
      return ops_.Fail(op, "Download of \"" + entry.key + "\" failed: " + why);
    }
    job->running.emplace_back(entry.sha256, std::move(request));
  }
}

}  // namespace engine
