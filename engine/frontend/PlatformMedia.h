#pragma once
// The platform's web view and video player (WebKitGTK, libmpv) for the
// front end, where this build has them; see MediaBackends.h.
//
//   int main() { engine::PlatformMedia::Use(); ... }

namespace engine {

class PlatformMedia {
 public:
  // From now on, each front end that opens installs them.
  static void Use();
};

}  // namespace engine
