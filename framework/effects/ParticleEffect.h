// One instance of a particle effect: a toolkit object that simulates the emitters of its
// definition on the stage's clock and draws its particles through the toolkit's draw API,
// so every renderer shows the same picture. Particle storage is reserved up front: a
// playing effect allocates nothing per frame.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/effects/ParticleData.h"
#include "platform/toolkit/Graph.h"
#include "platform/toolkit/Object.h"
#include "platform/toolkit/Render.h"

class ParticleEffect final : public toolkit::Object {
 public:
  struct Particle {
    engine::Vector2 pos, vel;  // local units, or root units for world-space emitters
    float age = 0, life = 1;
    float size = 1;
    float rot = 0, spin = 0;  // degrees
    float flutter = 0, phase = 0;
    float scale = 1;  // the effect's scale at birth (world-space particles)
    engine::Color color;
  };

  // `def` may be null: an effect whose resource is missing, which shows nothing.
  ParticleEffect(const EffectDef* def, std::string resource);
  ~ParticleEffect() override;

  // An effect of a resource path ("Effect/flareStar"); never null.
  static std::unique_ptr<ParticleEffect> Create(std::string_view resource);

  const EffectDef* Def() const { return def_; }

  // Starts over: live particles and the trail go, every emitter restarts. The seed comes
  // from the program's random source, so a seeded run replays the same particles.
  void Play();
  void Play(uint64_t seed);
  // Emission stops; live particles run out unless `clear`.
  void Stop(bool clear = false);
  void Clear();
  // Shown and ticking, or hidden with nothing left.
  void SetActive(bool on);
  bool Playing() const { return playing_; }
  // Something is emitting or still on screen.
  bool Alive() const;
  int ParticleCount() const;
  int ParticleCount(int emitter) const;
  const Particle& ParticleAt(int emitter, int index) const;

  // The scale the effect is placed at; the file's unitScale maps it to design units.
  void SetPlacementScale(float sx, float sy);
  // A tint multiplied into every particle (bursts drawn in white and recoloured per use).
  engine::Color GetColor() const override { return tint_; }
  void SetColor(engine::Color c) override { tint_ = c; }

  // The ribbon behind the moving object, when the definition has one.
  void SetTrailEmitting(bool on) { trailEmitting_ = on; }
  bool TrailEmitting() const { return trailEmitting_; }
  void ClearTrail() { trailCount_ = 0; }
  int TrailPoints() const { return trailCount_; }

  // One simulation step in seconds; the stage calls it every frame while the effect is alive.
  void Advance(float dt);

  // Shows the effect inside an empty graph holder instead of at its own place. The effect
  // must be a later sibling of the holder (so the parent destroys it first); it then draws
  // through the holder, centred on it, and leaves the holder when it goes.
  void HostIn(toolkit::Graph& holder);
  toolkit::Graph* Host() const { return host_.holder; }
  // The effect drawing through `holder`, if one does.
  static ParticleEffect* HostedIn(const toolkit::Graph& holder);

  // The render layer asked for by CommonUtils::SetLayer. The toolkit draws in tree order and
  // has no layers, so this is only remembered.
  void SetRenderLayer(int layer) { layer_ = layer; }
  int RenderLayer() const { return layer_; }

  // The owner's pointer to this effect is cleared when the effect is destroyed (the tree owns it).
  void SetOwnerSlot(ParticleEffect** slot) { slot_ = slot; }

  void Tick(float dt) override { Advance(dt); }
  void Draw(toolkit::DrawContext& ctx, const toolkit::Affine& world, float alpha) override;
  toolkit::Object* HitTest(engine::Vector2) override { return nullptr; }

 private:
  struct EmitterState {
    std::vector<Particle> particles;
    float time = 0;
    int cycle = 0;
    uint32_t fired = 0;  // bursts fired in this cycle
    float rateCarry = 0;
    engine::Vector2 offset;
    bool done = false;
    toolkit::TextureRef texture;
    toolkit::IRasterizer* raster = nullptr;
    int texturePx = 0;
    bool textureFailed = false;
  };
  struct TrailPoint {
    engine::Vector2 pos;
    float age = 0;
  };
  class HostView final : public toolkit::GraphEffect {
   public:
    void Draw(toolkit::DrawContext& ctx, const toolkit::Affine& world, float alpha) override;
    ParticleEffect* effect = nullptr;
    toolkit::Graph* holder = nullptr;
  };

  engine::Color tint_ = engine::Color::White();
  void Step(float dt);
  void Emit(int emitter, int count, const engine::Vector2* at, const toolkit::Affine& g, float gScale);
  void StepTrail(float dt);
  void DrawParticles(toolkit::DrawContext& ctx, const toolkit::Affine& world, float alpha, bool inTree);
  void DrawTrail(toolkit::DrawContext& ctx, const toolkit::Affine& rootWorld, float alpha, float gScale);
  toolkit::TextureId TextureFor(toolkit::DrawContext& ctx, int emitter, const toolkit::Affine& base, float scale);
  void ReleaseTextures();
  toolkit::Affine SpaceTransform() const;
  float Uniform();
  float Rand(FloatRange r) { return r.min + (r.max - r.min) * Uniform(); }
  void UpdateTicking();

  const EffectDef* def_;
  std::string resource_;
  std::vector<EmitterState> states_;
  std::array<TrailPoint, 64> trail_{};
  int trailCount_ = 0;
  bool trailEmitting_ = true;
  bool playing_ = false;
  uint64_t rng_ = 0x9e3779b97f4a7c15ULL;
  HostView host_;
  int layer_ = 0;
  ParticleEffect** slot_ = nullptr;
};
