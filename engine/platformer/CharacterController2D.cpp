/*
 * Moves a box by trimming the wanted movement against ray hits. Step updates velocity and calls
 * Move, which resolves the horizontal axis first, climbing a slope if it meets one, and then the
 * vertical axis from the shifted position. Both passes edit the same delta, fill state_ and
 * collect the colliders hit. Move then writes the transform once and compares those colliders with
 * the previous move's to send Enter, Stay and Exit.
 */
#include "engine/platformer/CharacterController2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactReceiver2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::platformer {
namespace {

constexpr int kRays = 3;

float AngleFromUp(Vector2 normal) {
  // Rounding can push a unit normal slightly past 1, where acos would give NaN.
  return std::acos(Mathf::Clamp(normal.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

bool InMask(int mask, int layer) { return (mask >> layer) & 1; }

// The receivers on `obj`, taken before any is called.
std::vector<std::pair<Ref<Component>, ContactReceiver2D*>> ReceiversOf(GameObject* obj) {
  std::vector<std::pair<Ref<Component>, ContactReceiver2D*>> out;
  if (!obj || !obj->activeInHierarchy()) return out;
  for (auto& c : obj->components())
    if (auto* r = dynamic_cast<ContactReceiver2D*>(c.get())) out.emplace_back(c.get(), r);
  return out;
}

enum class Phase { Enter, Stay, Exit };

void Tell(GameObject* obj, const Collision2D& c, Phase phase) {
  for (auto& [alive, r] : ReceiversOf(obj)) {
    // A receiver called earlier in this loop may have destroyed this one.
    if (!alive) continue;
    if (phase == Phase::Enter)
      r->OnCollisionEnter2D(c);
    else if (phase == Phase::Stay)
      r->OnCollisionStay2D(c);
    else
      r->OnCollisionExit2D(c);
  }
}

}  // namespace

void CharacterController2D::Awake() {
  if (auto* rb = GetComponent<Rigidbody2D>()) {
    // The casts alone decide the movement, so the simulation must not push or turn the body.
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetFreezeRotation(true);
  }
}

CharacterController2D::Box CharacterController2D::CurrentBox() const {
  Vector3 p = transform()->position();
  Vector3 s = transform()->lossyScale();
  Vector2 size{1, 1}, offset;
  if (auto* box = GetComponent<BoxCollider2D>()) {
    size = box->size();
    offset = box->offset();
  }
  // Extents need a positive scale, while the offset below keeps the sign so that it mirrors with
  // the object.
  Vector2 scale{std::fabs(s.x), std::fabs(s.y)};
  return {{p.x + offset.x * s.x, p.y + offset.y * s.y},
          {size.x * scale.x * 0.5f, size.y * scale.y * 0.5f}};
}

void CharacterController2D::Step(float dt) {
  // With gravity -30 and dt 0.02, each step adds -0.6 until the fall reaches maxFallSpeed.
  if (gravityActive) velocity.y = std::max(velocity.y + gravity * dt, -maxFallSpeed);
  Move(velocity * dt);
  // Only velocity into the blocking surface is dropped, so a jump's upward speed survives contact
  // with the ground.
  if ((state_.below && velocity.y < 0) || (state_.above && velocity.y > 0)) velocity.y = 0;
  if ((state_.left && velocity.x < 0) || (state_.right && velocity.x > 0)) velocity.x = 0;
}

Vector2 CharacterController2D::Move(Vector2 delta) {
  Box box = CurrentBox();
  // Read before state_ is reset, because the downward snap depends on the previous move's ground.
  bool wasGrounded = state_.below;
  state_ = {};
  bool climbing = false;
  if (delta.x != 0) Horizontal(box, delta, climbing);
  // Snapping is limited to a grounded character that is neither rising nor climbing; otherwise it
  // would pull a jump back down.
  Vertical(box, delta, wasGrounded && delta.y <= 0 && !climbing);
  Vector3 p = transform()->position();
  transform()->SetPosition({p.x + delta.x, p.y + delta.y, p.z});
  ReportTouches();
  return delta;
}

void CharacterController2D::Touch(const RaycastHit2D& hit) {
  // Several rays can hit one collider; the first hit supplies its contact and the others are
  // dropped.
  for (const Touched& t : touched_)
    if (t.collider.Get() == hit.collider) return;
  touched_.push_back({hit.collider, {hit.point, hit.normal, 0}});
}

void CharacterController2D::ReportTouches() {
  // Both lists are settled before any receiver runs, since a receiver may call Move and so change
  // them.
  std::vector<Touched> before = std::move(touching_);
  touching_ = std::move(touched_);
  touched_.clear();
  // A receiver may destroy this character or the other collider, so both are checked again before
  // the second side is told.
  Ref<CharacterController2D> self = this;
  auto* own = GetComponent<Collider2D>();
  auto tell = [&](const Touched& t, Phase phase) {
    Collider2D* other = t.collider.Get();
    if (!other || !self) return;
    Collision2D mine{other, nullptr, own, nullptr, {}, {}};
    if (phase != Phase::Exit) mine.contacts = {t.contact};
    Tell(gameObject(), mine, phase);
    if (!self || !t.collider) return;
    Collision2D theirs{own, nullptr, other, nullptr, {}, {}};
    if (phase != Phase::Exit)
      theirs.contacts = {{t.contact.point, {-t.contact.normal.x, -t.contact.normal.y}, 0}};
    Tell(other->gameObject(), theirs, phase);
  };
  auto in = [](const std::vector<Touched>& list, const Ref<Collider2D>& c) {
    for (const Touched& t : list)
      if (t.collider.Get() == c.Get()) return true;
    return false;
  };
  for (const Touched& t : before)
    if (!in(touching_, t.collider)) tell(t, Phase::Exit);
  std::vector<Touched> now = touching_;  // a receiver may move the character again
  for (const Touched& t : now) tell(t, in(before, t.collider) ? Phase::Stay : Phase::Enter);
}

void CharacterController2D::Teleport(Vector3 position) {
  transform()->SetPosition(position);
  // The character counts as airborne until its next move. touching_ is kept, so that move sends
  // Exit for colliders left behind.
  state_ = {};
}

void CharacterController2D::Horizontal(const Box& box, Vector2& delta, bool& climbing) {
  float dir = delta.x > 0 ? 1.0f : -1.0f;
  // Rays start one skin width inside the box, so they reach that much further. With a skin of 0.02
  // and a wall 0.05 away, the hit distance is 0.07 and the allowed movement 0.05.
  float length = std::fabs(delta.x) + skinWidth;
  float span = 2 * (box.half.y - skinWidth);
  for (int i = 0; i < kRays; ++i) {
    Vector2 origin{box.center.x + dir * (box.half.x - skinWidth),
                   box.center.y - box.half.y + skinWidth + span * i / (kRays - 1)};
    RaycastHit2D hit =
        Physics2D::Raycast(origin, {dir, 0}, length, platformMask, QueryTriggers::Ignore);
    if (!hit || hit.distance <= 0) continue;  // started inside: never stick in a wall
    float angle = AngleFromUp(hit.normal);
    // Only the lowest ray, near the feet, may start a climb.
    if (i == 0 && angle <= maxSlopeAngle) {
      // The gap up to the slope is crossed level and only the rest follows the slope. For a move
      // of 0.08 with a gap of 0.03 on a 30 degree slope, the remaining 0.05 becomes 0.043 forward
      // and 0.025 up.
      float before = hit.distance - skinWidth;
      Vector2 rest{delta.x - before * dir, delta.y};
      if (ClimbSlope(rest, angle, std::fabs(delta.x) - before)) {
        delta = {rest.x + before * dir, rest.y};
        climbing = true;
        continue;
      }
    }
    // Higher rays that meet a walkable slope must not treat it as a wall.
    if (climbing && angle <= maxSlopeAngle) continue;
    Touch(hit);
    delta.x = (hit.distance - skinWidth) * dir;
    // Later rays look no further than this hit, so the nearest wall decides.
    length = hit.distance;
    // The wall shortened the forward part, so the height is recomputed to stay on the slope.
    if (climbing) delta.y = std::tan(state_.slopeAngle * Mathf::Deg2Rad) * std::fabs(delta.x);
    (dir < 0 ? state_.left : state_.right) = true;
  }
}

bool CharacterController2D::ClimbSlope(Vector2& delta, float angle, float travelled) {
  float a = angle * Mathf::Deg2Rad;
  float climbY = std::sin(a) * travelled;
  if (delta.y > climbY) return false;  // jumping off the slope
  delta.y = climbY;
  delta.x = std::cos(a) * travelled * (delta.x < 0 ? -1.0f : 1.0f);
  state_.below = true;
  state_.slopeAngle = angle;
  return true;
}

void CharacterController2D::Vertical(const Box& box, Vector2& delta, bool snapDown) {
  float dir = delta.y > 0 ? 1.0f : -1.0f;
  // Without vertical movement the ray still reaches one skin width below the box, so resting
  // ground is found.
  float length = std::fabs(delta.y) + skinWidth * (delta.y == 0 ? 2 : 1);
  // The extra reach covers the steepest walkable drop over this move: at 50 degrees, 0.08 sideways
  // adds about 0.095 plus the skin. Without it the character would leave the ground when walking
  // downhill.
  if (dir < 0 && snapDown)
    length += std::fabs(delta.x) * std::tan(maxSlopeAngle * Mathf::Deg2Rad) + skinWidth;
  int mask = dir < 0 ? (platformMask | oneWayMask) : platformMask;
  float span = 2 * (box.half.x - skinWidth);
  for (int i = 0; i < kRays; ++i) {
    // The transform has not moved yet, so delta.x places the rays where the horizontal pass ended.
    Vector2 origin{box.center.x - box.half.x + skinWidth + span * i / (kRays - 1) + delta.x,
                   box.center.y + dir * (box.half.y - skinWidth)};
    for (const RaycastHit2D& hit :
         Physics2D::RaycastAll(origin, {0, dir}, length, mask, QueryTriggers::Ignore)) {
      if (hit.distance <= 0) continue;  // inside it: one-way platforms let the feet through
      // A layer present in both masks counts as solid.
      bool oneWay = !InMask(platformMask, hit.collider->gameObject()->layer());
      // One-way platforms hold only on faces tilted at most 60 degrees from level, as cos 60 is
      // 0.5.
      if (oneWay && hit.normal.y < 0.5f) continue;
      Touch(hit);
      // When snapping, this can be a longer drop than was asked for.
      delta.y = (hit.distance - skinWidth) * dir;
      length = hit.distance;
      if (dir < 0) {
        state_.below = true;
        state_.onOneWay = oneWay;
        state_.slopeAngle = AngleFromUp(hit.normal);
      } else {
        state_.above = true;
      }
      break;
    }
  }
}

}  // namespace engine::platformer
