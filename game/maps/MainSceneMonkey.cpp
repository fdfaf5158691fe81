// The hub's tap-name resolution, the monkey's diagnostics and its touch.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/maps/MainScene.h"

namespace game::maps {

using engine::Log;

namespace {

// Turns a screen point into the name of the object tapped, and plays the monkey's answer to a
// touch. RaycastFunction asks the 2D colliders first and climbs from the one hit to a recognised
// ancestor; a ray against the monkey's drawn bounds is the fallback when no collider lies under
// the point. The transform that was hit is kept in lastHit_, apart from the returned name.
// OnMonkeyTouched starts a coroutine that shakes the model and then plays a voice clip, while
// CheckMonkeyObjectSetup just logs how the monkey's objects are set up. These steps depend on
// exact object names in the scene tree.
constexpr const char* kTag = "[MainScene] ";

std::string Bool(bool b) { return b ? "True" : "False"; }

// Looks one level down, not deeper. A null parent gives null, so the result of GameObject::Find
// can be passed in unchecked.
engine::GameObject* DirectChild(engine::GameObject* parent, std::string_view name) {
  if (!parent) return nullptr;
  for (engine::Transform* child : parent->transform()->children())
    if (child->gameObject()->name() == name) return child->gameObject();
  return nullptr;
}

// The distance along the ray at which it enters the box; none when it misses.
std::optional<float> Enters(const engine::Ray& ray, const engine::Bounds& box) {
  const engine::Vector3 lo = box.min(), hi = box.max();
  // near starts at 0, so a box wholly behind the origin ends with far below near and counts as a
  // miss, and an origin inside the box gives distance 0.
  float near = 0, far = std::numeric_limits<float>::infinity();
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const float a[3] = {lo.x, lo.y, lo.z}, b[3] = {hi.x, hi.y, hi.z};
  for (int i = 0; i < 3; ++i) {
    // A ray almost parallel to this pair of faces would divide by nearly zero. It can hit only if
    // its origin already lies between them, and then this axis sets no limit.
    if (std::abs(d[i]) < 1e-8f) {
      if (o[i] < a[i] || o[i] > b[i]) return std::nullopt;
      continue;
    }
    float t0 = (a[i] - o[i]) / d[i], t1 = (b[i] - o[i]) / d[i];
    // A negative direction meets the high face first; the swap keeps t0 as the entry and t1 as the
    // exit.
    if (t0 > t1) std::swap(t0, t1);
    near = std::max(near, t0);
    far = std::min(far, t1);
    // The ray must be between the faces of every axis at once. With x giving 2..4 and y giving
    // 5..6, near is 5 and far is 4, so it misses.
    if (near > far) return std::nullopt;
  }
  return near;
}

// Each axis adds its gap to the nearer face, or 0 between the faces, so a point inside gives 0.
// For a box from 0 to 2 on x, a point at x = 3 gives dx = 1.
float SquaredDistance(const engine::Bounds& box, engine::Vector3 p) {
  const engine::Vector3 lo = box.min(), hi = box.max();
  const float dx = std::max({lo.x - p.x, 0.f, p.x - hi.x});
  const float dy = std::max({lo.y - p.y, 0.f, p.y - hi.y});
  const float dz = std::max({lo.z - p.z, 0.f, p.z - hi.z});
  return dx * dx + dy * dy + dz * dz;
}

std::string ColliderLine(const engine::Collider2D& c) {
  return "类型=" + c.TypeName() + ", 启用=" + Bool(c.enabled()) + ", IsTrigger=" + Bool(c.isTrigger());
}

// The drawing order of a collider's object: its own renderer's, else the
// nearest ancestor's; lowest when none draws.
int DrawOrder(const engine::Collider2D& c) {
  for (const engine::Transform* t = c.transform(); t; t = t->parent())
    if (auto* r = t->gameObject()->GetComponent<engine::Renderer>()) return r->sortingOrder;
  // Such a collider loses to one that has a renderer with a higher order, yet TopmostAt can still
  // return it when it is the sole hit.
  return std::numeric_limits<int>::min();
}

// Of the colliders under the point, the one drawn on top (a panel over the
// hub takes the tap, not what lies behind it).
engine::Collider2D* TopmostAt(engine::Vector2 point) {
  engine::Collider2D* best = nullptr;
  // The strict comparison keeps the earlier collider when two share an order, so a tie follows the
  // order OverlapPointAll returns.
  for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll(point))
    if (!best || DrawOrder(*c) > DrawOrder(*best)) best = c;
  return best;
}

}  // namespace

// ---- tap names ----

std::string MainScene::RaycastFunction(engine::Vector3 screen) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return "";
  const engine::Vector3 world = camera->ScreenToWorldPoint(screen);
  // Cleared before the test, so after a miss it does not still point at the object of an earlier
  // call.
  lastHit_ = nullptr;
  if (engine::Collider2D* hit = TopmostAt({world.x, world.y})) {
    engine::Transform* t = hit->transform();
    // This is the collider's own transform, while the name returned below may belong to an
    // ancestor.
    lastHit_ = t;
    Log::Info(std::string(kTag) + "Raycast 命中物体: " + t->gameObject()->name() + ", 路径: " +
              GetTransformPath(t));
    std::string name = NormalizeClickedObjectName(t);
    Log::Info(std::string(kTag) + "规范化后的名称: " + name);
    return name;
  }
  Log::Info(std::string(kTag) +
            "Raycast 未命中任何有碰撞器的物体，尝试使用 bounds 检测猴子对象");
  // Reached when no collider was hit. A collider with an ordinary name over the monkey therefore
  // takes the tap, and the bounds are not tried.
  std::string monkey = CheckMonkeyByBounds(camera->ScreenPointToRay(screen));
  if (monkey.empty()) {
    Log::Info(std::string(kTag) + "Bounds 检测也未命中猴子对象");
    return "";
  }
  Log::Info(std::string(kTag) + "Bounds 检测到猴子对象: " + monkey);
  return monkey;
}

// Climbs from the hit object towards the root and returns at the first special name, so a collider
// on any part below KNIGHT HOLDER yields "KNIGHT HOLDER". Press and release on two different parts
// then still give the same name. Without a match the object's own name comes back unchanged.
std::string MainScene::NormalizeClickedObjectName(engine::Transform* target) {
  if (!target) {
    Log::Warning(std::string(kTag) + "NormalizeClickedObjectName: targetTransform 为 null");
    return "";
  }
  const std::string own = target->gameObject()->name();
  Log::Info(std::string(kTag) + "NormalizeClickedObjectName 开始处理: " + own + ", 完整路径: " +
            GetTransformPath(target));
  // The chest is its own target: a tap on the ready chest collects it (the
  // castle beside it is the way to the platformer).
  bool holderSeen = false;
  engine::Transform* t = target;
  // Looks at 20 objects at most, the hit one being level 0.
  for (int level = 0; t && level < 20; ++level, t = t->parent()) {
    const std::string& name = t->gameObject()->name();
    Log::Info(std::string(kTag) + "检查层级 " + std::to_string(level) + ": " + name);
    std::string monkey;
    if (name == "MonkeyHolder") {
      Log::Info(std::string(kTag) + "找到 MonkeyHolder");
      // The holder itself stands for the monkey; its other children do not.
      if (level == 0 && DirectChild(t->gameObject(), "VaziduZivivaz"))
        monkey = "MonkeyHolder 包含 VaziduZivivaz，确认为猴子对象";
      else
        holderSeen = true;
    } else if (name == "VaziduZivivaz") {
      monkey = "找到 VaziduZivivaz，确认为猴子对象";
    } else if (name == kMonkey) {
      monkey = "找到 ZozedorIdediva_LP，确认为猴子对象";
    } else if (name == "KNIGHT HOLDER") {
      Log::Info(std::string(kTag) + "找到 KNIGHT HOLDER，返回规范化名称");
      return "KNIGHT HOLDER";
    }
    // The text doubles as the match flag: it is filled just when this level stands for the monkey.
    if (!monkey.empty()) {
      Log::Info(std::string(kTag) + monkey);
      return kMonkey;
    }
  }
  // holderSeen affects the log alone; the returned name is the same either way.
  if (holderSeen)
    Log::Info(std::string(kTag) +
              "找到 MonkeyHolder 但未找到 VaziduZivivaz 或 ZozedorIdediva_LP，可能是 MonkeyHolder "
              "的其他子对象，不识别为猴子点击");
  Log::Info(std::string(kTag) + "未找到特殊对象，返回原始名称: " + own);
  return own;
}

// Lets the monkey be tapped by what is drawn, without a collider. An empty string means no hit,
// which RaycastFunction passes on as no target.
std::string MainScene::CheckMonkeyByBounds(const engine::Ray& ray) {
  engine::GameObject* model = DirectChild(engine::GameObject::Find("MonkeyHolder"), "VaziduZivivaz");
  if (!model) return "";
  engine::Renderer* renderer = model->GetComponent<engine::Renderer>();
  // The model's own renderer is preferred; the mesh directly below it is the second choice.
  if (!renderer)
    if (engine::GameObject* mesh = DirectChild(model, kMonkey))
      renderer = mesh->GetComponent<engine::Renderer>();
  if (!renderer) {
    Log::Warning(std::string(kTag) + "未找到 VaziduZivivaz 或其子对象的 Renderer 组件");
    return "";
  }
  const engine::Bounds box = renderer->bounds();
  const std::optional<float> distance = Enters(ray, box);
  if (!distance) return "";
  Log::Info(std::string(kTag) + "射线与猴子 bounds 相交，距离: " + std::to_string(*distance));
  const engine::Vector3 p = ray.origin + ray.direction * *distance;
  // p lies on the box's surface, or at the origin when the ray starts inside, but rounding can
  // leave it just outside. A gap under 1 unit is accepted: 0.01 outside gives 0.0001 and passes.
  if (!box.Contains(p) && SquaredDistance(box, p) >= 1.0f) return "";
  Log::Info(std::string(kTag) + "确认点击在猴子 bounds 内");
  return kMonkey;
}

// ---- diagnostics ----

void MainScene::CheckMonkeyObjectSetup() {
  Log::Info(std::string(kTag) + "========== 开始检查猴子对象设置 ==========");
  // Each way out goes through this lambda, so the log block always gets its closing line.
  const auto done = [] { Log::Info(std::string(kTag) + "========== 猴子对象设置检查完成 =========="); };
  engine::GameObject* holder = engine::GameObject::Find("MonkeyHolder");
  if (!holder) {
    Log::Warning(std::string(kTag) + "未找到 MonkeyHolder 对象！");
    return done();
  }
  Log::Info(std::string(kTag) + "找到 MonkeyHolder: " + GetTransformPath(holder->transform()));
  engine::GameObject* model = DirectChild(holder, "VaziduZivivaz");
  if (!model) {
    Log::Warning(std::string(kTag) + "MonkeyHolder 下未找到 VaziduZivivaz 对象！");
    Log::Info(std::string(kTag) + "MonkeyHolder 的子对象列表：");
    for (engine::Transform* child : holder->transform()->children())
      Log::Info(std::string(kTag) + "  - " + child->gameObject()->name());
    return done();
  }
  Log::Info(std::string(kTag) + "找到 VaziduZivivaz: " + GetTransformPath(model->transform()));
  // Searches the whole subtree, whereas CheckMonkeyByBounds looks for the mesh among direct
  // children. Found here does not mean found there.
  engine::Transform* mesh = FindChildRecursive(model->transform(), kMonkey);
  if (!mesh) {
    Log::Warning(std::string(kTag) + "VaziduZivivaz 下未找到 ZozedorIdediva_LP 对象！");
    Log::Info(std::string(kTag) + "VaziduZivivaz 的子对象列表：");
    PrintChildrenRecursive(model->transform(), 0);
    return done();
  }
  Log::Info(std::string(kTag) + "找到 ZozedorIdediva_LP: " + GetTransformPath(mesh));
  if (auto* own = mesh->gameObject()->GetComponent<engine::Collider2D>())
    Log::Info(std::string(kTag) + "ZozedorIdediva_LP 碰撞器信息: " + ColliderLine(*own));
  else
    Log::Warning(std::string(kTag) + "ZozedorIdediva_LP 上未找到 Collider 组件！");
  const std::vector<engine::Collider2D*> all =
      mesh->gameObject()->GetComponentsInChildren<engine::Collider2D>(true);
  Log::Info(std::string(kTag) + "ZozedorIdediva_LP 及其子对象共有 " + std::to_string(all.size()) +
            " 个碰撞器：");
  for (const engine::Collider2D* c : all)
    Log::Info(std::string(kTag) + "  - " + GetTransformPath(c->transform()) + ": " + ColliderLine(*c));
  done();
}

// ---- the monkey ----

void MainScene::OnMonkeyTouched() {
  engine::GameObject* holder = engine::GameObject::Find("MonkeyHolder");
  if (!holder) {
    Log::Warning(std::string(kTag) + "未找到 MonkeyHolder 对象，无法触发猴子眩晕效果。");
    return;
  }
  engine::GameObject* model = DirectChild(holder, "VaziduZivivaz");
  if (!model) {
    Log::Warning(std::string(kTag) + "未找到 VaziduZivivaz 对象，无法触发猴子眩晕效果。");
    return;
  }
  // The Animator is a condition for the shake, not its source: MonkeyDizzyEffect moves the
  // transform itself. Without one the shake is skipped but the voice below can still play.
  if (auto* animator = model->GetComponent<engine::Animator>()) {
    const std::string controller = animator->controllerName.empty()
                                       ? "null"
                                       : animator->controllerName;
    Log::Info(std::string(kTag) + "找到 Animator 组件，Controller: " + controller);
    StartRoutine(MonkeyDizzyEffect(engine::Ref<engine::GameObject>(model)));
    Log::Info(std::string(kTag) + "启动猴子眩晕旋转效果");
  } else {
    Log::Warning(std::string(kTag) + "VaziduZivivaz 上未找到 Animator 组件，无法播放眩晕效果。");
  }
  // Checked after the shake has started, so muting the sound leaves the movement in place.
  if (!frame::PlaySounds::soundOn) return;
  // The monkey answers in its own voice from the sound bank (the game ships
  // no separate touch clip).
  engine::AudioSource* voice = frame::PlaySounds::VoiceJump1.Get();
  if (!voice || !voice->clip) {
    Log::Warning(std::string(kTag) + "音效库中没有猴子的声音 VoiceJump1");
    return;
  }
  voice->Play();
  Log::Info(std::string(kTag) + "播放触碰音效 VoiceJump1");
}

// Swings the model about z and jitters it in x and y for two seconds, fading out linearly. The Ref
// is a by-value parameter, so the coroutine holds its own copy between frames.
engine::Routine MainScene::MonkeyDizzyEffect(engine::Ref<engine::GameObject> model) {
  if (!model) co_return;
  // Every frame is computed from this starting pose, not from the previous frame, so the offsets
  // do not add up.
  const engine::Quaternion rest = model->transform()->localRotation();
  const engine::Vector3 home = model->transform()->localPosition();
  constexpr float kDuration = 2, kShake = 0.1f;
  constexpr float kDegrees = 3.14159265f / 180;
  float elapsed = 0;
  Log::Info(std::string(kTag) + "开始猴子眩晕效果，持续时间: 2秒");
  while (elapsed < kDuration) {
    elapsed += static_cast<float>(engine::Time::deltaTime());
    const float f = 1 - elapsed / kDuration;
    // One full swing per second, up to 15 degrees times the fade. At 0.25 s, f is 0.875 and the
    // sine is 1, giving 13.125 degrees.
    const float angle = f * 15 * std::sin(elapsed * 360 * kDegrees);
    engine::Transform* t = model->transform();
    t->SetLocalRotation(rest * engine::Quaternion::Euler(0, 0, angle));
    t->SetLocalPosition(home + engine::Vector3(f * kShake * std::sin(20 * elapsed),
                                               f * kShake * std::cos(18 * elapsed), 0));
    co_await engine::NextFrame{};
    // The model may be destroyed while the routine is suspended. This check covers both the next
    // pass and the lines after the loop.
    if (!model) co_return;
  }
  // The last pass seldom lands on exactly 2 seconds: at 2.01, f is -0.005 and a small offset
  // remains, so the pose is set back explicitly.
  model->transform()->SetLocalRotation(rest);
  model->transform()->SetLocalPosition(home);
  Log::Info(std::string(kTag) + "猴子眩晕效果结束，已恢复原始状态");
}

// ---- tree utilities ----

std::string MainScene::GetTransformPath(const engine::Transform* t) {
  if (!t) return "";
  // Built from the leaf upwards by putting each ancestor in front, which gives for example
  // "MonkeyHolder/VaziduZivivaz" when the holder is a root.
  std::string path = t->gameObject()->name();
  for (const engine::Transform* p = t->parent(); p; p = p->parent())
    path = p->gameObject()->name() + "/" + path;
  return path;
}

// Depth first, in child order, and the starting object is tested too, so the result can be parent
// itself. Null when nothing matches.
engine::Transform* MainScene::FindChildRecursive(engine::Transform* parent, std::string_view name) {
  if (!parent) return nullptr;
  if (parent->gameObject()->name() == name) return parent;
  for (engine::Transform* child : parent->children())
    if (engine::Transform* found = FindChildRecursive(child, name)) return found;
  return nullptr;
}

// Logs an object before its children, indented two spaces per level: depth 0 has none, a
// grandchild four.
void MainScene::PrintChildrenRecursive(const engine::Transform* parent, int depth) {
  if (!parent) return;
  Log::Info(std::string(kTag) + std::string(2 * depth, ' ') + "- " + parent->gameObject()->name());
  for (const engine::Transform* child : parent->children()) PrintChildrenRecursive(child, depth + 1);
}

}  // namespace game::maps
