/*
 * Simulates one particle effect described by an EffectDef and draws it. Play seeds the random
 * numbers and resets the emitters; Advance then cuts the elapsed time into short steps, in which
 * Step ages and moves particles, starts new ones through Emit and feeds the trail. Drawing reads
 * that state and changes only the cached textures. states_ runs parallel to the definition's
 * emitters, index by index. An effect either draws itself in the tree or, after HostIn, is drawn
 * by its holder through HostView. UpdateTicking keeps the ticker registered just while something
 * is alive.
 */
#include "framework/effects/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/core/Random.h"
#include "platform/toolkit/Draw.h"
#include "platform/toolkit/Stage.h"

using engine::Color;
using engine::Vector2;
using toolkit::Affine;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDeg = kPi / 180.0f;
constexpr float kMaxStep = 1.0f / 20.0f;  // longer frames are simulated in pieces
// With steps of 0.05 s, one Advance covers at most 0.5 s; the rest of a longer pause is dropped.
constexpr int kMaxSteps = 10;

// Applies the matrix without its translation, as velocities, gravity and offsets need; positions
// go through Apply.
Vector2 Linear(const Affine& m, Vector2 v) {
  return {m.a * v.x + m.c * v.y, m.b * v.x + m.d * v.y};
}
// The root of the area factor, so one number stands for an uneven scale: 2 by 8 gives 4. The
// absolute value covers mirrored transforms.
float ScaleOf(const Affine& m) {
  return std::sqrt(std::abs(m.a * m.d - m.b * m.c));
}
Color Mul(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Texture sizes in powers of two, so a few sizes cover every use.
int Bucket(float px) {
  // 100 px gives 128, and anything above 256 stays at 256 and is stretched.
  int b = 16;
  while (b < px && b < 256) b *= 2;
  return b;
}

// Moves x on and returns a well mixed value, so that neighbouring seeds such as 1 and 2 start
// unrelated sequences.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

// A null definition is allowed: the object then exists, never plays and draws nothing.
ParticleEffect::ParticleEffect(const EffectDef* def, std::string resource)
    : Object(toolkit::Kind::Graph), def_(def), resource_(std::move(resource)) {
  SetName("fx:" + resource_);
  SetTouchable(false);
  host_.effect = this;
  if (!def_) return;
  states_.resize(def_->emitters.size());
  // Emit stops at maxParticles, so the list does not have to grow while the effect runs.
  for (size_t i = 0; i < states_.size(); ++i) states_[i].particles.reserve(def_->emitters[i].maxParticles);
}

ParticleEffect::~ParticleEffect() {
  ReleaseTextures();
  // The holder is an earlier sibling and still exists when the parent destroys this
  // effect; one that has left the parent is not touched.
  if (host_.holder && Parent() && Parent()->GetChildIndex(host_.holder) >= 0 && host_.holder->Effect() == &host_) {
    // Reached only if the holder still shows this effect; a view set there since then is left
    // alone.
    host_.holder->SetEffect(nullptr);
  }
  // The slot may point to a newer effect by now, so it is cleared only if it still names this one.
  if (slot_ && *slot_ == this) *slot_ = nullptr;
}

std::unique_ptr<ParticleEffect> ParticleEffect::Create(std::string_view resource) {
  return std::make_unique<ParticleEffect>(EffectLibrary::Find(resource), std::string(resource));
}

float ParticleEffect::Uniform() {
  // xorshift64*: small, fast, and the same on every platform.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  // Keeps the top 24 bits and divides by 2^24. A float holds 24 bits exactly, so the result lies
  // in 0..1 and never reaches 1.
  return static_cast<float>((rng_ * 0x2545F4914F6CDD1DULL) >> 40) / 16777216.0f;
}

void ParticleEffect::Play() {
  Play(Random::Engine()());
}

// Restarts from nothing. The same seed followed by the same Advance times under the same
// transforms gives the same particles.
void ParticleEffect::Play(uint64_t seed) {
  uint64_t s = seed;
  // The generator would stay at zero forever if it started there; setting the lowest bit rules
  // that out.
  rng_ = SplitMix(s) | 1;
  Clear();
  playing_ = def_ != nullptr;
  if (def_) {
    for (size_t i = 0; i < states_.size(); ++i) {
      EmitterState& st = states_[i];
      const EmitterDef& d = def_->emitters[i];
      st.time = 0;
      st.cycle = 0;
      st.fired = 0;
      st.rateCarry = 0;
      // A sub-emitter has no window of its own. Marked done from the start, it is skipped by the
      // emission part of Step and does not keep Alive true.
      st.done = d.subOnly;
      st.offset = {(Uniform() * 2 - 1) * d.jitter.x, (Uniform() * 2 - 1) * d.jitter.y};
    }
  }
  UpdateTicking();
}

// Without `clear` the living particles finish their lives, and their deaths still start
// sub-emitter particles; only the emission windows end.
void ParticleEffect::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
  UpdateTicking();
}

// Leaves the ticker alone, so callers follow it with UpdateTicking.
void ParticleEffect::Clear() {
  for (auto& st : states_) st.particles.clear();
  trailCount_ = 0;
}

// Turning on only makes the object visible; Play has to be called to start it.
void ParticleEffect::SetActive(bool on) {
  SetVisible(on);
  if (!on) Stop(true);
}

bool ParticleEffect::Alive() const {
  if (trailCount_ > 0) return true;
  for (size_t i = 0; i < states_.size(); ++i) {
    if (!states_[i].particles.empty()) return true;
    // An emitter still in its delay or between bursts has no particles, yet the effect is not
    // over.
    if (playing_ && !states_[i].done) return true;
  }
  return false;
}

int ParticleEffect::ParticleCount() const {
  int n = 0;
  for (const auto& st : states_) n += static_cast<int>(st.particles.size());
  return n;
}

int ParticleEffect::ParticleCount(int emitter) const {
  if (emitter < 0 || emitter >= static_cast<int>(states_.size())) return 0;
  return static_cast<int>(states_[static_cast<size_t>(emitter)].particles.size());
}

// Does no range check: both indices must lie within what ParticleCount reports.
const ParticleEffect::Particle& ParticleEffect::ParticleAt(int emitter, int index) const {
  return states_[static_cast<size_t>(emitter)].particles[static_cast<size_t>(index)];
}

void ParticleEffect::SetPlacementScale(float sx, float sy) {
  float unit = def_ ? def_->unitScale : 1;
  // With a unitScale of 100, a placement scale of 50 becomes an object scale of 0.5.
  SetScale(sx / unit, sy / unit);
}

// From here on Draw does nothing and the holder paints the particles through host_.
void ParticleEffect::HostIn(toolkit::Graph& holder) {
  host_.holder = &holder;
  holder.SetEffect(&host_);
}

ParticleEffect* ParticleEffect::HostedIn(const toolkit::Graph& holder) {
  auto* view = dynamic_cast<HostView*>(holder.Effect());
  return view ? view->effect : nullptr;
}

// To be called after each change to playing_ or to the particles. It also ends playing once
// nothing is left.
void ParticleEffect::UpdateTicking() {
  if (Alive()) {
    RegisterTicker(true);
  } else {
    playing_ = false;
    RegisterTicker(false);
  }
}

Affine ParticleEffect::SpaceTransform() const {
  // World-space particles live in the root's units; a hosted effect has no place of its own.
  if (host_.holder || !Parent()) return LocalTransform();
  return GlobalTransform();
}

void ParticleEffect::Advance(float dt) {
  if (!def_ || dt <= 0) {
    UpdateTicking();
    return;
  }
  // 0.12 s runs as 0.05, 0.05 and 0.02.
  for (int i = 0; i < kMaxSteps && dt > 0; ++i) {
    float step = std::min(dt, kMaxStep);
    Step(step);
    dt -= step;
  }
  UpdateTicking();
}

void ParticleEffect::Step(float dt) {
  const Affine g = SpaceTransform();
  const float gScale = ScaleOf(g);
  for (size_t i = 0; i < states_.size(); ++i) {
    const EmitterDef& d = def_->emitters[i];
    EmitterState& st = states_[i];
    // World particles move in the root's units, so the file's gravity is turned and scaled into
    // them.
    Vector2 gravity = d.space == SimSpace::World ? Linear(g, d.gravity) : d.gravity;
    // The floor at 0 lets strong drag stop a particle instead of reversing it: drag 30 over 0.05 s
    // would otherwise give -0.5.
    float keep = std::max(0.0f, 1.0f - d.drag * dt);
    // Stable compaction keeps the drawing order of the survivors.
    size_t w = 0;
    for (size_t r = 0; r < st.particles.size(); ++r) {
      // A copy, so the position passed to Emit below does not depend on the list being compacted.
      Particle p = st.particles[r];
      p.age += dt;
      if (p.age >= p.life) {
        if (d.subEmitter >= 0) {
          int n = static_cast<int>(std::lround(Rand(d.subCount)));
          Emit(d.subEmitter, n, &p.pos, g, gScale);
        }
        continue;
      }
      p.vel = (p.vel + gravity * dt) * keep;
      p.pos = p.pos + p.vel * dt;
      p.rot += p.spin * dt;
      st.particles[w++] = p;
    }
    st.particles.resize(w);

    // Everything above also runs after Stop, which lets the remaining particles play out; below is
    // emission only.
    if (!playing_ || st.done) continue;
    st.time += dt;
    float t = st.time - d.delay;
    if (t < 0) continue;
    // For duration 2 and t = 5 the cycle is 2 and the time within it is 1. A new cycle clears the
    // burst mask and draws a new jitter.
    if (d.loop) {
      int cycle = static_cast<int>(t / d.duration);
      if (cycle != st.cycle) {
        st.cycle = cycle;
        st.fired = 0;
        st.offset = {(Uniform() * 2 - 1) * d.jitter.x, (Uniform() * 2 - 1) * d.jitter.y};
      }
    }
    float tc = t - static_cast<float>(st.cycle) * d.duration;
    for (size_t k = 0; k < d.bursts.size(); ++k) {
      uint32_t bit = 1u << k;
      if ((st.fired & bit) || d.bursts[k].time > tc || d.bursts[k].time > d.duration) continue;
      st.fired |= bit;
      Emit(static_cast<int>(i), static_cast<int>(std::lround(Rand(d.bursts[k].count))), nullptr, g, gScale);
    }
    if (d.rate > 0 && (d.loop || tc <= d.duration)) {
      // Fractions of a particle are carried over: rate 30 over 0.05 s gives 1.5, so one starts now
      // and, with the 0.5 left, two in the next step.
      st.rateCarry += d.rate * dt;
      int n = static_cast<int>(st.rateCarry);
      st.rateCarry -= static_cast<float>(n);
      Emit(static_cast<int>(i), n, nullptr, g, gScale);
    }
    // Comes after bursts and rate, so a step that jumps past the end still fires the bursts that
    // were due.
    if (!d.loop && tc >= d.duration) st.done = true;
  }
  StepTrail(dt);
}

void ParticleEffect::Emit(int emitter, int count, const Vector2* at, const Affine& g, float gScale) {
  const EmitterDef& d = def_->emitters[static_cast<size_t>(emitter)];
  EmitterState& st = states_[static_cast<size_t>(emitter)];
  if (count <= 0) return;
  bool world = d.space == SimSpace::World;
  // One pick for the whole call, used when the particles of a burst share a colour. The modulo
  // keeps the index in the list whatever the rounding.
  size_t colorPick = d.colors.size() > 1 ? static_cast<size_t>(Uniform() * d.colors.size()) % d.colors.size() : 0;
  for (int n = 0; n < count; ++n) {
    // A full emitter drops the rest of the count; nothing is made up for later.
    if (static_cast<int>(st.particles.size()) >= d.maxParticles) return;
    Particle p;
    Vector2 off;
    // Drawn for the point shape as well: it gives no offset there, but outward particles still
    // need a direction.
    float outAngle = Rand(d.arc) * kDeg;
    switch (d.shape) {
      case EmitShape::Point:
        break;
      case EmitShape::Circle: {
        // The square root spreads the particles evenly over the area; a plain factor would crowd
        // them at the centre.
        float r = d.radius * std::sqrt(Uniform());
        off = {std::cos(outAngle) * r, std::sin(outAngle) * r};
        break;
      }
      case EmitShape::Ring:
        off = {std::cos(outAngle) * d.radius, std::sin(outAngle) * d.radius};
        break;
      case EmitShape::Box: {
        off = {(Uniform() - 0.5f) * d.box.x, (Uniform() - 0.5f) * d.box.y};
        // Outward means from the centre through the birth point. Exactly at the centre there is no
        // such direction, and the one from the arc stays.
        if (off.x != 0 || off.y != 0) outAngle = std::atan2(off.y, off.x);
        break;
      }
    }
    float dir = d.outward ? outAngle + Rand(d.angle) * kDeg : Rand(d.angle) * kDeg;
    float speed = Rand(d.speed);
    Vector2 vel{std::cos(dir) * speed, std::sin(dir) * speed};
    if (at) {
      // A sub-emitter starts where its parent particle died, already in the right space.
      p.pos = *at + (world ? Linear(g, off) : off);
      p.vel = world ? Linear(g, vel) : vel;
    } else if (world) {
      p.pos = g.Apply(d.origin + st.offset + off);
      p.vel = Linear(g, vel);
    } else {
      p.pos = d.origin + st.offset + off;
      p.vel = vel;
    }
    // World particles keep the scale the object had at their birth, even if it is scaled later.
    p.scale = world ? gScale : 1;
    p.life = Rand(d.life);
    p.size = Rand(d.size);
    p.rot = Rand(d.rotation);
    p.spin = Rand(d.spin);
    p.flutter = Rand(d.flutter);
    p.phase = Uniform() * 2 * kPi;
    size_t pick = d.colorPerBurst || d.colors.size() == 1
                      ? colorPick
                      : static_cast<size_t>(Uniform() * d.colors.size()) % d.colors.size();
    p.color = d.colors[pick];
    st.particles.push_back(p);
  }
}

void ParticleEffect::StepTrail(float dt) {
  if (!def_->trail.enabled) return;
  const TrailDef& t = def_->trail;
  // Age and drop the oldest points.
  int keep = 0;
  for (int i = 0; i < trailCount_; ++i) {
    trail_[static_cast<size_t>(i)].age += dt;
    if (trail_[static_cast<size_t>(i)].age < t.time)
      trail_[static_cast<size_t>(keep++)] = trail_[static_cast<size_t>(i)];
  }
  trailCount_ = keep;
  // A stopped trail still ages and fades above but gets no new points; a hosted effect has no
  // ribbon.
  if (!trailEmitting_ || !playing_ || host_.holder) return;
  Vector2 here = SpaceTransform().Apply({0, 0});
  if (trailCount_ > 0 && Vector2::Distance(trail_[static_cast<size_t>(trailCount_ - 1)].pos, here) < t.minDistance) {
    return;
  }
  // When full, the oldest point makes room. The order stays oldest first, which DrawTrail relies
  // on.
  if (trailCount_ == static_cast<int>(trail_.size())) {
    std::move(trail_.begin() + 1, trail_.end(), trail_.begin());
    --trailCount_;
  }
  trail_[static_cast<size_t>(trailCount_++)] = {here, 0};
}

void ParticleEffect::ReleaseTextures() {
  for (auto& st : states_) {
    // A texture goes back to the rasterizer it came from, which must therefore still exist.
    if (st.texture && st.raster) st.raster->Release(st.texture.id);
    st.texture = {};
    st.raster = nullptr;
    st.texturePx = 0;
  }
}

toolkit::TextureId ParticleEffect::TextureFor(toolkit::DrawContext& ctx, int emitter, const Affine& base, float scale) {
  const EmitterDef& d = def_->emitters[static_cast<size_t>(emitter)];
  EmitterState& st = states_[static_cast<size_t>(emitter)];
  if (d.texture.empty()) return 0;
  toolkit::IRasterizer* r = ctx.Rasterizer();
  if (!r) return 0;
  // The largest size any particle can reach, in pixels. Size 16, curve peak 2 and a transform of
  // 1.5 give 48, so a 64 px picture.
  float px = d.size.max * d.sizeOverLife.Max() * scale * ScaleOf(base) * std::max(1.0f, d.aspect);
  int want = Bucket(px);
  // Grow at once, shrink only for a much smaller drawing: no rasterising every frame.
  bool fits = st.texturePx > 0 && want <= st.texturePx && want * 4 > st.texturePx;
  // A 64 px picture is kept for wishes of 64 and 32 but replaced at 16, since 16 * 4 is not above
  // 64. A failed picture is not tried again on the same rasterizer.
  if (r == st.raster && (fits || st.textureFailed)) return st.texture.id;
  if (st.texture && st.raster) st.raster->Release(st.texture.id);
  st.raster = r;
  st.texturePx = want;
  int h = std::max(1, static_cast<int>(std::lround(want * std::max(0.05f, d.aspect))));
  st.texture = r->AcquirePicture({d.texture, want, h, false, resource_});
  st.textureFailed = !st.texture;
  return st.texture.id;
}

void ParticleEffect::Draw(toolkit::DrawContext& ctx, const Affine& world, float alpha) {
  if (host_.holder) return;  // drawn by its holder
  DrawParticles(ctx, world, alpha, true);
}

void ParticleEffect::HostView::Draw(toolkit::DrawContext& ctx, const Affine& world, float alpha) {
  if (!effect->Visible()) return;
  Vector2 s = effect->Scale();
  // The effect sits at the centre of the holder with its own scale and alpha; its position and
  // rotation are not used.
  Affine m = world * Affine::Translate(holder->Width() / 2, holder->Height() / 2) * Affine::Scale(s.x, s.y);
  effect->DrawParticles(ctx, m, alpha * effect->Alpha(), false);
}

void ParticleEffect::DrawParticles(toolkit::DrawContext& ctx, const Affine& world, float alpha, bool inTree) {
  if (!def_) return;
  // `world` already contains the effect's own place. Undoing that leaves the transform of the
  // root, where world particles and trail points live.
  Affine rootWorld = inTree ? world * SpaceTransform().Inverse() : world;
  for (size_t i = 0; i < states_.size(); ++i) {
    const EmitterDef& d = def_->emitters[i];
    EmitterState& st = states_[i];
    if (st.particles.empty() || d.textureMissing) continue;
    bool worldSpace = d.space == SimSpace::World && inTree;
    const Affine& base = worldSpace ? rootWorld : world;
    float maxScale = 1;
    if (worldSpace) {
      for (const auto& p : st.particles) maxScale = std::max(maxScale, p.scale);
    }
    toolkit::TextureId tex = TextureFor(ctx, static_cast<int>(i), base, maxScale);
    // A picture was named but is not available, so nothing is drawn rather than flat quads.
    if (!d.texture.empty() && tex == 0) continue;
    for (const auto& p : st.particles) {
      float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
      float sz = p.size * d.sizeOverLife.Eval(t) * (worldSpace ? p.scale : 1);
      if (sz <= 0.01f) continue;
      Color c = Mul(Mul(p.color, tint_), d.colorOverLife.Eval(t));
      c.a *= alpha;
      if (c.a <= 0.002f) continue;
      float w = sz, h = sz * d.aspect;
      float angle = p.rot * kDeg;
      if (d.alignToVelocity) {
        float speed = p.vel.Length();
        // A particle almost at rest has no usable direction and keeps just its own rotation.
        if (speed > 0.001f) angle = std::atan2(p.vel.y, p.vel.x) + p.rot * kDeg;
        // The width lies along the direction of flight: speed 100 with stretch 0.1 adds 10 units.
        w += speed * d.stretch;
      }
      if (p.flutter != 0) {
        // The height swings through zero to negative, like paper turning over. The lower bound of
        // 8 % keeps it visible when edge-on.
        float f = std::cos(p.phase + 2 * kPi * p.flutter * p.age);
        if (std::abs(f) < 0.08f) f = f < 0 ? -0.08f : 0.08f;
        h *= f;
      }
      float cs = std::cos(angle), sn = std::sin(angle);
      // Maps the unit square around the origin to width by height, turned by the angle and moved
      // to the particle.
      Affine m{cs * w, sn * w, -sn * h, cs * h, p.pos.x, p.pos.y};
      ctx.Quad(tex, base * m, {-0.5f, -0.5f, 1, 1}, {0, 0, 1, 1}, c);
    }
  }
  if (def_->trail.enabled && trailCount_ > 0 && inTree) DrawTrail(ctx, rootWorld, alpha, ScaleOf(SpaceTransform()));
}

void ParticleEffect::DrawTrail(toolkit::DrawContext& ctx, const Affine& rootWorld, float alpha, float gScale) {
  const TrailDef& t = def_->trail;
  // The ribbon runs from the oldest point to the object's place now.
  std::array<Vector2, 65> pts;
  std::array<float, 65> ages;
  int n = 0;
  for (int i = 0; i < trailCount_; ++i) {
    pts[static_cast<size_t>(n)] = trail_[static_cast<size_t>(i)].pos;
    ages[static_cast<size_t>(n++)] = trail_[static_cast<size_t>(i)].age;
  }
  Vector2 head = SpaceTransform().Apply({0, 0});
  // Joins the ribbon to the moving object. The caller makes sure there is at least one point, so n
  // - 1 is valid.
  if (playing_ && trailEmitting_ && Vector2::Distance(pts[static_cast<size_t>(n - 1)], head) > 0.5f) {
    pts[static_cast<size_t>(n)] = head;
    ages[static_cast<size_t>(n++)] = 0;
  }
  if (n < 2) return;
  // Perpendicular to the line between both neighbours, which smooths the bends; the ends use their
  // single neighbour.
  auto normal = [&](int i) {
    Vector2 a = pts[static_cast<size_t>(std::max(0, i - 1))];
    Vector2 b = pts[static_cast<size_t>(std::min(n - 1, i + 1))];
    Vector2 d = b - a;
    float len = d.Length();
    return len > 0.0001f ? Vector2{-d.y / len, d.x / len} : Vector2{0, 0};
  };
  // Full width at age 0, nothing at the end of the trail's time: width 12 at half the time gives 3
  // to each side.
  auto halfWidth = [&](int i) {
    float f = 1 - ages[static_cast<size_t>(i)] / t.time;
    return 0.5f * t.width * gScale * std::max(0.0f, f);
  };
  Vector2 n0 = normal(0);
  float w0 = halfWidth(0);
  for (int i = 0; i + 1 < n; ++i) {
    Vector2 n1 = normal(i + 1);
    float w1 = halfWidth(i + 1);
    float mid = 0.5f * (ages[static_cast<size_t>(i)] + ages[static_cast<size_t>(i + 1)]) / t.time;
    Color c = t.color.Eval(std::clamp(mid, 0.0f, 1.0f));
    c.a *= alpha;
    Vector2 a = pts[static_cast<size_t>(i)], b = pts[static_cast<size_t>(i + 1)];
    // The corners go round the piece in order. The next piece starts on this end edge, so no gap
    // opens between them.
    const Vector2 quad[4] = {a + n0 * w0, b + n1 * w1, b - n1 * w1, a - n0 * w0};
    ctx.Polygon(quad, rootWorld, c);
    n0 = n1;
    w0 = w1;
  }
}
