// Particle effects described as data: one JSON file per effect (resources/Effect/flareStar.json
// and the like), a list of emitters plus an optional trail. The format is documented in
// resources/Effect/README.md. Loaded definitions are immutable and cached for the process.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

struct FloatRange {
  float min = 0, max = 0;
};

// A piecewise linear function of life (0..1); no keys means 1 everywhere.
struct Curve {
  struct Key {
    float t = 0, v = 1;
  };
  static constexpr int kMaxKeys = 8;
  std::array<Key, kMaxKeys> keys{};
  int count = 0;
  float Eval(float t) const;
  float Max() const;
};

// Colour over life, multiplied into a particle's start colour; no keys means white.
struct Gradient {
  struct Key {
    float t = 0;
    engine::Color c = engine::Color::White();
  };
  static constexpr int kMaxKeys = 8;
  std::array<Key, kMaxKeys> keys{};
  int count = 0;
  engine::Color Eval(float t) const;
};

enum class EmitShape : uint8_t { Point, Circle, Ring, Box };
// Local particles move with the effect object; world particles stay in the root's space
// where they were born (sparks left behind by a moving star).
enum class SimSpace : uint8_t { Local, World };

struct BurstDef {
  float time = 0;
  FloatRange count{1, 1};
};

struct EmitterDef {
  std::string name;
  std::string textureName;      // resource path as written, for log lines
  std::string texture;          // the picture file; empty draws flat quads
  bool textureMissing = false;  // named but not found: the emitter draws nothing
  int maxParticles = 32;
  SimSpace space = SimSpace::Local;

  float delay = 0;     // seconds after Play before the emitter starts
  float duration = 1;  // emission window (one cycle when looping)
  bool loop = false;
  float rate = 0;  // particles per second within the window
  std::vector<BurstDef> bursts;

  EmitShape shape = EmitShape::Point;
  engine::Vector2 origin;
  engine::Vector2 jitter;  // the origin moves by up to this much, anew every cycle
  float radius = 0;
  engine::Vector2 box;
  FloatRange arc{0, 360};    // degrees of the circle or ring that emit
  bool outward = false;      // travel away from the origin, turned by `angle`
  FloatRange angle{0, 360};  // degrees, clockwise from +x on screen (y grows downward)

  FloatRange life{1, 1};
  FloatRange speed{0, 0};
  engine::Vector2 gravity;
  float drag = 0;  // velocity lost per second, as a fraction

  FloatRange size{16, 16};
  Curve sizeOverLife;
  float aspect = 1;  // height over width
  FloatRange rotation{0, 0};
  FloatRange spin{0, 0};  // degrees per second
  bool alignToVelocity = false;
  float stretch = 0;         // aligned particles grow this many units in length per unit of speed
  FloatRange flutter{0, 0};  // turns per second of a paper-like flip about the particle's axis

  std::vector<engine::Color> colors{engine::Color::White()};
  bool colorPerBurst = false;  // one colour for all particles of a burst
  Gradient colorOverLife;

  // When a particle of this emitter dies, `subCount` particles of emitter `subEmitter`
  // start where it was (a firework shell bursting).
  int subEmitter = -1;
  FloatRange subCount{0, 0};
  bool subOnly = false;  // emits only as another emitter's sub-emitter
};

// A ribbon left behind by the moving effect object.
struct TrailDef {
  bool enabled = false;
  float time = 0.3f;  // seconds a point of the ribbon lives
  float width = 12;
  float minDistance = 4;
  Gradient color;
};

struct EffectDef {
  std::string name;
  float unitScale = 1;  // the placement scale at which one unit of the file is one design unit
  std::vector<EmitterDef> emitters;
  TrailDef trail;

  bool Loops() const;
  // Seconds from Play until a non-looping effect has no particle left.
  float Length() const;
};

class EffectLibrary {
 public:
  // The effect of a resource path ("Box/star_tx" reads Box/star_tx.json under the
  // resources folder). Null, with one log line per path, when it is missing or no JSON.
  static const EffectDef* Find(std::string_view resource);
  // Parses one effect. Faulty elements are logged with `name` and skipped or given a
  // default; text that is no JSON object gives null. Texture paths are looked up under
  // `resourceRoot` (empty: no textures are found).
  static std::unique_ptr<EffectDef> Parse(std::string_view name, std::string_view json,
                                          const std::filesystem::path& resourceRoot);
};
