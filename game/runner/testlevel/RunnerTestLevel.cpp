/*
 * Builds a small runner level entirely in code, from blocks, triggers and pictures set at the
 * positions in Layout, so tests can steer by the same numbers. The level frame comes first because
 * the sky and clouds hang from its camera. The terrain, liana and finish line follow, then the
 * frame is finished, and the scenery holder, kept inactive until then, is switched on last.
 */
#include "game/runner/testlevel/RunnerTestLevel.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/runner/behaviours/FinishEvent.h"
#include "game/runner/behaviours/LianaAnimationEvent.h"
#include "game/runner/player/RunnerLayers.h"
#include "game/runner/run/RunnerLevelBuilder.h"
#include "game/runner/scenery/RunWithSpeed_jednakamera.h"

namespace game::runner::testlevel {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr const char* kArt = "Runner/TestLevel/";

engine::SpriteRenderer* Draw(GameObject* obj, const char* picture, int order) {
  auto* r = obj->AddComponent<engine::SpriteRenderer>();
  r->sprite = engine::Sprite::Load(std::string(kArt) + picture);
  r->sortingOrder = order;
  return r;
}

// The offset is in the parent's units, so under a scaled parent it is multiplied by that scale.
GameObject* Node(const char* name, engine::Transform* parent, Vector3 local) {
  auto* obj = GameObject::Create(name, parent);
  obj->transform()->SetLocalPosition(local);
  return obj;
}

// A block from x0 to x1 and from y0 to y1, drawn with `picture`.
GameObject* Block(const char* name, float x0, float x1, float y0, float y1, const char* tag,
                  int layer, const char* picture) {
  auto* obj = GameObject::Create(name);
  obj->SetTag(tag);
  obj->SetLayer(layer);
  // The block is centred between its edges and its size goes into the scale. Ground A, from -30 to
  // 40 and 0 to 3, gets centre (5, 1.5) and scale (70, 3).
  obj->transform()->SetPosition({(x0 + x1) / 2, (y0 + y1) / 2, 0});
  obj->transform()->SetLocalScale({x1 - x0, y1 - y0, 1});
  obj->AddComponent<engine::BoxCollider2D>();
  Draw(obj, picture, 0);
  return obj;
}

void BuildTerrain() {
  float top = Layout::groundTop;
  // Nothing is placed between x 40 and 46, which makes the gap; B and C meet at 95 without one.
  Block("Ground A", -30, Layout::gapStart, 0, top, "Footer", kGroundLayer, "ground");
  Block("Ground B", Layout::gapEnd, 95, 0, top, "Footer", kGroundLayer, "ground");
  Block("Ground C", 95, 160, 0, top, "Footer", kGroundLayer, "ground");
  auto* platform = Block("Platform", Layout::platformX - 3, Layout::platformX + 3,
                         Layout::platformTop - 0.6f, Layout::platformTop, "Footer",
                         kPlatformLayer, "platform");
  // Markers in world units: the block is scaled, so undo it.
  auto* up = Node("TriggerPositionUp", platform->transform(), {0, 0.5f, 0});
  // Half a local unit on a block 0.6 high is 0.3 in the world, so the markers lie on its faces: up
  // at 6.5, down at 5.9.
  auto* down = Node("TriggerPositionDown", platform->transform(), {0, -0.5f, 0});
  (void)up;
  (void)down;
  auto* wall = Block("BounceWall", Layout::wallX, Layout::wallX + 1, top, top + 5,
                     "ZidZaOdbijanje", kGroundLayer, "wall");
  (void)wall;
}

void BuildLiana() {
  auto* liana = GameObject::Create("Liana");
  liana->SetTag("Lijana");
  // lianaBottom is the lower edge of the trigger: a box 4 high centred at 9 reaches from 7 to 11.
  liana->transform()->SetPosition({Layout::lianaX, Layout::lianaBottom + 2, 0});
  auto* box = liana->AddComponent<engine::BoxCollider2D>();
  box->SetSize({1.2f, 4});
  box->SetIsTrigger(true);
  auto* vine = Node("Vine", liana->transform(), {0, 4, 0});
  Draw(vine, "liana", 1);
  vine->AddComponent<engine::Animator>()->AddState("Idle", 1, true).AddState("Glide_liana", 1.2f);
  // The grip hangs at world (72.6, 7.8), inside the trigger's height, and is handed over as the
  // liana's target.
  auto* grip = Node("Grip", liana->transform(), {0.6f, -1.2f, 0});
  liana->AddComponent<behaviours::LianaAnimationEvent>()->lijanaTarget = grip->transform();
}

void BuildFinish() {
  auto* line = GameObject::Create("FinishLine");
  // Centred 2 above the ground with a height of 4, the trigger starts at ground level and reaches
  // up to 7.
  line->transform()->SetPosition({Layout::finishX, Layout::groundTop + 2, 0});
  auto* box = line->AddComponent<engine::BoxCollider2D>();
  box->SetSize({1, 4});
  box->SetIsTrigger(true);
  line->AddComponent<behaviours::FinishEvent>();
  Draw(line, "finish", 1);
}

// Woken after the monkey, which the layers look up.
GameObject* BuildScenery(engine::Transform* camera) {
  auto* holder = GameObject::Create("Scenery");
  // Inactive from the start, so the hills' scrolling component added below does not wake until the
  // caller activates the holder.
  holder->SetActive(false);
  // The sky and the clouds are children of the camera, not of the holder, so they move with the
  // view and are active at once.
  auto* sky = Node("Background", camera, {0, 0, 20});
  sky->transform()->SetLocalScale({40, 20, 1});
  Draw(sky, "sky", -20);
  // One tile over twice the view's width, its border marker at its middle:
  // from the jump to the right edge until the middle passes the left edge it
  // covers the whole view.
  auto* hills = GameObject::Create("Hills", holder->transform());
  hills->transform()->SetPosition({3, Layout::groundTop + 1.4f, 5});
  hills->transform()->SetLocalScale({7, 3, 1});
  Draw(hills, "hills", -10);
  Node("DesnaGranica", hills->transform(), {0, 0, 0});
  hills->AddComponent<scenery::RunWithSpeed_jednakamera>()->speed = 0.4f;
  for (int i = 0; i < 4; ++i) {
    // Far away: they keep to the view.
    auto* cloud = GameObject::Create("Cloud " + std::to_string(i), camera);
    // The four clouds stand at x -10, -3, 4 and 11, with heights alternating between 5 and 3.5.
    cloud->transform()->SetLocalPosition({-10 + 7.0f * i, 5 - 1.5f * (i % 2), 16});
    Draw(cloud, "cloud", -15);
  }
  return holder;
}

}  // namespace

// The order matters: BuildScenery needs the frame's camera, and its holder may be activated only
// once FinishRunnerLevel has run.
void BuildRunnerTestLevel() {
  // This level is drawn for a closer view than the full ones.
  run::RunnerLevelFrame frame = run::BuildRunnerLevelFrame({.sizeCameraByAspect = false});
  GameObject* scenery = BuildScenery(frame.camera);
  BuildTerrain();
  BuildLiana();
  BuildFinish();
  run::FinishRunnerLevel(frame);
  scenery->SetActive(true);
}

}  // namespace game::runner::testlevel
