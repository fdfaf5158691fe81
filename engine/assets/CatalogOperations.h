#pragma once
// The asset catalogue's operations: every handle's state from creation to
// release, and the loads of single keys and of groups. A load of one key and
// type is shared while it is held (one hold per load, counted), and its asset
// is unloaded by the last release; a released operation never calls back.
//
//   engine::CatalogOperations ops(index, whenReady, readBundle);   // as AssetCatalog wires it
//   auto op = ops.AcquireLoad("Assets/Configs/MapAll.json", engine::AssetType::Text);
//   ops.ReleaseOperation(op);
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/CatalogIndex.h"

namespace engine {

class CatalogOperations {
 public:
  using Op = std::shared_ptr<OperationState>;
  // Runs the function on a later frame once the catalogue is ready, with the
  // reason when its initialisation failed.
  using WhenReady = std::function<void(std::function<void(const std::string& initError)>)>;
  // Hands the bytes of a remote entry to `deliver`, or fails the operation.
  using BundleReader = std::function<void(
      const Op&, const CatalogEntry&, std::function<void(const Op&, std::string bytes)> deliver)>;
  using MakeList = std::function<std::shared_ptr<const void>(const std::vector<KeyedAsset<void>>&)>;

  CatalogOperations(const CatalogIndex& index, WhenReady whenReady, BundleReader readBundle);
  CatalogOperations(const CatalogOperations&) = delete;
  CatalogOperations& operator=(const CatalogOperations&) = delete;

  Op NewOperation();
  // Runs `start` once the catalogue is ready, unless the operation has been
  // released (or dropped) by then; fails it with "<failText>: the catalogue
  // is not initialised (...)" when initialisation failed.
  void StartWhenReady(const Op& op, std::string failText, std::function<void(const Op&)> start);
  // Each ends the operation (nothing once it has ended or been released)
  // and runs its callbacks.
  void Succeed(const Op& op, std::shared_ptr<const void> result = nullptr);
  void Fail(const Op& op, std::string error);

  // One hold less; the last one releases the operation.
  void ReleaseOperation(const Op& op);
  // The same for the single-key load that delivered `asset`.
  void ReleaseAsset(const void* asset);
  bool IsLoaded(const void* asset) const { return assetOps_.contains(asset); }
  // Every operation still held reads as released; none of them calls back.
  void ReleaseAll();

  Op AcquireLoad(const std::string& key, AssetType type);
  Op LoadGroup(std::vector<std::string> keysOrLabels, MergeMode mode, AssetType type,
               MakeList make);

 private:
  void Finish(const Op& op);
  void ReleaseNow(const Op& op);
  void StartLoad(const Op& op, const std::string& key, AssetType type);
  void Deliver(const Op& op, const CatalogEntry& entry, std::string bytes);
  void StartGroup(const Op& op, const std::vector<std::string>& keysOrLabels, MergeMode mode,
                  AssetType type, const MakeList& make);

  const CatalogIndex& index_;
  WhenReady whenReady_;
  BundleReader readBundle_;
  // Every operation not yet released, so that none outlives the catalogue running.
  std::unordered_map<OperationState*, std::weak_ptr<OperationState>> live_;
  std::uint64_t created_ = 0;
  std::unordered_map<std::string, Op> loadOps_;  // by slot: type and key
  std::unordered_map<const void*, Op> assetOps_;
};

}  // namespace engine
