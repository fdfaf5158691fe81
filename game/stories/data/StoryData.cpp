/*
 * Clamps two settings as they are read and finds nodes by a linear scan; the pointers returned
 * point into nodes and dangle once that vector reallocates.
 */
#include "game/stories/data/StoryData.h"

#include <algorithm>

namespace StoryPlayerModule {

float StoryUIConfig::GetDialogPanelHeight() const {
  // A stored 0.95 comes back as 0.8; the field keeps 0.95.
  return std::clamp(dialogPanelHeight, 0.1f, 0.8f);
}

float StoryUIConfig::GetBgmVolume() const { return std::clamp(bgmVolume, 0.0f, 1.0f); }

const StoryNode* StoryData::GetStartNode() const {
  if (!startNodeId.empty()) return FindNodeById(startNodeId);
  return nodes.empty() ? nullptr : &nodes.front();
}

const StoryNode* StoryData::FindNodeById(const std::string& nodeId) const {
  for (const StoryNode& node : nodes)
    if (!node.nodeId.empty() && node.nodeId == nodeId) return &node;
  return nullptr;
}

}  // namespace StoryPlayerModule
