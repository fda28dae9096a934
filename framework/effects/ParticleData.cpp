/*
 * Turns the JSON text of an effect into an EffectDef and evaluates the result: curves and colours
 * over life, looping and total length. Find serves a resource from a process-wide cache and on a
 * miss hands the file's text to Parse, which drives Reader. Reader goes field by field, logs what
 * is wrong and falls back to a default, so one bad field does not cost the whole effect. Links
 * between emitters are resolved in a second pass, once the names are known. Lifetimes, looping
 * durations and particle limits are bounded here because the player divides by them or reserves
 * memory from them.
 */
#include "framework/effects/ParticleData.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/Log.h"
#include "platform/engine/Player.h"
#include "platform/engine/Resources.h"

using engine::Color;
using engine::Vector2;
using nlohmann::json;

// Needs the keys in rising t, which CurveOf ensures. Before the first key and after the last the
// end values hold. With keys (0, 1) and (0.5, 3), t = 0.25 lies halfway, so the result is 1 + 2 *
// 0.5 = 2. Two keys at the same t make a step: at exactly that t the earlier one counts, just
// after it the later one.
float Curve::Eval(float t) const {
  if (count == 0) return 1;
  if (t <= keys[0].t) return keys[0].v;
  for (int i = 1; i < count; ++i) {
    if (t <= keys[i].t) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      float span = b.t - a.t;
      float f = span > 0 ? (t - a.t) / span : 1;
      return a.v + (b.v - a.v) * f;
    }
  }
  return keys[count - 1].v;
}

// Between keys the curve is straight, so its peak is always at a key and no sampling is needed.
// The player sizes its textures by this value.
float Curve::Max() const {
  if (count == 0) return 1;
  float m = keys[0].v;
  for (int i = 1; i < count; ++i) m = std::max(m, keys[i].v);
  return m;
}

// Works like Curve::Eval, with each of the four channels, alpha included, interpolated by the same
// fraction.
Color Gradient::Eval(float t) const {
  if (count == 0) return Color::White();
  if (t <= keys[0].t) return keys[0].c;
  for (int i = 1; i < count; ++i) {
    if (t <= keys[i].t) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      float span = b.t - a.t;
      float f = span > 0 ? (t - a.t) / span : 1;
      return {a.c.r + (b.c.r - a.c.r) * f, a.c.g + (b.c.g - a.c.g) * f, a.c.b + (b.c.b - a.c.b) * f,
              a.c.a + (b.c.a - a.c.a) * f};
    }
  }
  return keys[count - 1].c;
}

// A looping emitter marked subOnly does not count: it never runs a window of its own, it only
// answers to deaths in another emitter.
bool EffectDef::Loops() const {
  for (const auto& e : emitters) {
    if (e.loop && !e.subOnly) return true;
  }
  return false;
}

// An upper bound: each emitter is taken to give birth at the very end of its window to a particle
// with the longest life.
float EffectDef::Length() const {
  float len = 0;
  for (const auto& e : emitters) {
    float end = e.delay + e.duration + e.life.max;
    // A sub-emitter's particles start when a parent particle dies.
    if (e.subOnly) end = 0;
    len = std::max(len, end);
  }
  // The last parent may die at the end of its own life and only then start a child. With duration
  // 1, parent life up to 2 and child life up to 0.5, the effect lasts 3.5 s.
  for (const auto& e : emitters) {
    if (e.subEmitter >= 0) len = std::max(len, e.delay + e.duration + e.life.max + emitters[e.subEmitter].life.max);
  }
  // A ribbon point laid down at the last moment still needs its full time to fade.
  if (trail.enabled) len += trail.time;
  return len;
}

namespace {

// Reads one effect file and reports its faults with the effect's name.
class Reader {
 public:
  Reader(std::string_view name, const std::filesystem::path& root) : name_(name), res_(root) {}

  void Warn(const std::string& where, const std::string& what) const {
    engine::log::Warn("effect {}: {}: {}", name_, where, what);
  }

  // A missing field takes the default silently; a field of the wrong type takes it too, but is
  // logged. Bool, Range and Vec keep the same rule.
  float Number(const json& j, const char* key, float def, const std::string& where) const {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_number()) {
      Warn(where, std::string(key) + " is not a number");
      return def;
    }
    return it->get<float>();
  }

  bool Bool(const json& j, const char* key, bool def, const std::string& where) const {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_boolean()) {
      Warn(where, std::string(key) + " is not true or false");
      return def;
    }
    return it->get<bool>();
  }

  // A number, or [min, max].
  FloatRange Range(const json& j, const char* key, FloatRange def, const std::string& where) const {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (it->is_number()) {
      float v = it->get<float>();
      return {v, v};
    }
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
      float a = (*it)[0].get<float>(), b = (*it)[1].get<float>();
      // The pair may come in either order: [30, 10] is read as 10 to 30, so min is never above
      // max.
      return {std::min(a, b), std::max(a, b)};
    }
    Warn(where, std::string(key) + " is neither a number nor [min, max]");
    return def;
  }

  Vector2 Vec(const json& j, const char* key, Vector2 def, const std::string& where) const {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
      return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    Warn(where, std::string(key) + " is not [x, y]");
    return def;
  }

  // Unlike the readers above it has no default to give: the callers drop a colour that comes back
  // empty.
  std::optional<Color> ColorOf(const json& v, const std::string& where) const {
    if (v.is_string()) {
      if (auto c = engine::ParseHtmlColor(v.get<std::string>())) return c;
    }
    Warn(where, "colour " + v.dump() + " is not #RRGGBB or #AARRGGBB");
    return std::nullopt;
  }

  // [[t, v], ...] with t in 0..1, in rising order.
  Curve CurveOf(const json& j, const char* key, const std::string& where) const {
    Curve c;
    auto it = j.find(key);
    if (it == j.end()) return c;
    if (!it->is_array()) {
      Warn(where, std::string(key) + " is not a list of [t, value]");
      return c;
    }
    for (const auto& k : *it) {
      if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
        Warn(where, std::string(key) + " has a key that is not [t, value]");
        continue;
      }
      // This runs before the sort, so the eight keys kept are the first eight usable ones in file
      // order, not the eight with the lowest t.
      if (c.count == Curve::kMaxKeys) {
        Warn(where, std::string(key) + " has more than 8 keys; the rest are left out");
        break;
      }
      c.keys[c.count++] = {std::clamp(k[0].get<float>(), 0.0f, 1.0f), k[1].get<float>()};
    }
    // Eval walks the keys in order and relies on this. The sort is stable so that two keys with
    // the same t keep their file order, which decides the direction of a step.
    std::stable_sort(c.keys.begin(), c.keys.begin() + c.count, [](const auto& a, const auto& b) { return a.t < b.t; });
    return c;
  }

  Gradient GradientOf(const json& j, const char* key, const std::string& where) const {
    Gradient g;
    auto it = j.find(key);
    if (it == j.end()) return g;
    if (!it->is_array()) {
      Warn(where, std::string(key) + " is not a list of [t, colour]");
      return g;
    }
    for (const auto& k : *it) {
      if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
        Warn(where, std::string(key) + " has a key that is not [t, colour]");
        continue;
      }
      // The colour is checked before the count, so an unreadable one takes up no slot.
      auto c = ColorOf(k[1], where);
      if (!c) continue;
      if (g.count == Gradient::kMaxKeys) {
        Warn(where, std::string(key) + " has more than 8 keys; the rest are left out");
        break;
      }
      g.keys[g.count++] = {std::clamp(k[0].get<float>(), 0.0f, 1.0f), *c};
    }
    std::stable_sort(g.keys.begin(), g.keys.begin() + g.count, [](const auto& a, const auto& b) { return a.t < b.t; });
    return g;
  }

  // Only logs. Without it a misspelt field would quietly act as if it had been left out.
  void UnknownKeys(const json& j, std::initializer_list<std::string_view> known, const std::string& where) const {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (std::find(known.begin(), known.end(), it.key()) == known.end()) Warn(where, "unknown field " + it.key());
    }
  }

  std::string Texture(const std::string& name) const {
    auto file = res_.Find(name, {".svg", ".png"});
    return file ? file->string() : std::string();
  }

  // Returns false only when the element is no object; other faults are logged and replaced by
  // defaults. On false, Parse leaves the emitter out.
  bool Emitter(const json& j, int index, EmitterDef& e) const {
    std::string where = "emitter " + std::to_string(index);
    if (!j.is_object()) {
      Warn(where, "is not an object; left out");
      return false;
    }
    // Read first so that the log lines that follow can call the emitter by name instead of by
    // index.
    if (auto n = j.find("name"); n != j.end() && n->is_string()) {
      e.name = n->get<std::string>();
      where = "emitter " + e.name;
    }
    UnknownKeys(j,
                {"name",    "texture",      "maxParticles",  "space",         "delay",   "duration",        "loop",
                 "rate",    "bursts",       "shape",         "origin",        "jitter",  "radius",          "box",
                 "arc",     "outward",      "angle",         "life",          "speed",   "gravity",         "drag",
                 "size",    "sizeOverLife", "aspect",        "rotation",      "spin",    "alignToVelocity", "stretch",
                 "flutter", "colors",       "colorPerBurst", "colorOverLife", "onDeath", "subOnly"},
                where);
    if (auto t = j.find("texture"); t != j.end()) {
      if (t->is_string()) {
        e.textureName = t->get<std::string>();
        e.texture = Texture(e.textureName);
        // An empty path alone would mean flat quads; the flag tells a lost picture from an emitter
        // that never named one.
        if (e.texture.empty()) {
          e.textureMissing = true;
          Warn(where, "texture " + e.textureName + " not found; the emitter shows nothing");
        }
      } else {
        Warn(where, "texture is not a resource path");
      }
    }
    // A fraction is cut off, so 32.9 gives 32. The player reserves room for this many particles
    // per emitter when the effect object is made, hence the upper bound.
    e.maxParticles = static_cast<int>(Number(j, "maxParticles", 32, where));
    if (e.maxParticles < 1 || e.maxParticles > 4096) {
      Warn(where, "maxParticles must be 1 to 4096");
      e.maxParticles = std::clamp(e.maxParticles, 1, 4096);
    }
    if (auto s = j.find("space"); s != j.end()) {
      if (*s == "world") {
        e.space = SimSpace::World;
      } else if (*s != "local") {
        Warn(where, "space is neither local nor world");
      }
    }
    e.delay = std::max(0.0f, Number(j, "delay", 0, where));
    e.duration = Number(j, "duration", 1, where);
    e.loop = Bool(j, "loop", false, where);
    // The player divides by the duration to find the current cycle, so a looping emitter gets 1 s
    // instead of 0. A one-shot emitter may keep 0: its window is then a single moment, in which
    // bursts at time 0 still fire.
    if (e.duration <= 0) {
      if (e.loop) Warn(where, "a looping emitter needs a duration above 0");
      e.duration = e.loop ? 1 : 0;
    }
    e.rate = std::max(0.0f, Number(j, "rate", 0, where));
    if (auto b = j.find("bursts"); b != j.end()) {
      if (!b->is_array()) {
        Warn(where, "bursts is not a list");
      } else {
        for (const auto& burst : *b) {
          if (!burst.is_object()) {
            Warn(where, "a burst is not an object");
            continue;
          }
          BurstDef d;
          d.time = std::max(0.0f, Number(burst, "time", 0, where));
          d.count = Range(burst, "count", {1, 1}, where);
          e.bursts.push_back(d);
        }
        // Sorting comes before the cut below, so the bursts dropped are the latest ones.
        std::stable_sort(e.bursts.begin(), e.bursts.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
        // The player remembers the bursts already fired as bits of a 32-bit mask, one per index; a
        // longer list would not fit it.
        if (e.bursts.size() > 32) {
          Warn(where, "more than 32 bursts; the rest are left out");
          e.bursts.resize(32);
        }
      }
    }
    for (const auto& b : e.bursts) {
      // A burst exactly at the end of the window still fires, hence "above" and not "at or above".
      if (!e.loop && b.time > e.duration)
        Warn(where, "a burst at " + std::to_string(b.time) + " s is past the emission window; it never fires");
    }
    if (auto s = j.find("shape"); s != j.end()) {
      if (*s == "point") {
        e.shape = EmitShape::Point;
      } else if (*s == "circle") {
        e.shape = EmitShape::Circle;
      } else if (*s == "ring") {
        e.shape = EmitShape::Ring;
      } else if (*s == "box") {
        e.shape = EmitShape::Box;
      } else {
        Warn(where, "shape is not point, circle, ring or box");
      }
    }
    e.origin = Vec(j, "origin", {}, where);
    e.jitter = Vec(j, "jitter", {}, where);
    e.radius = std::max(0.0f, Number(j, "radius", 0, where));
    e.box = Vec(j, "box", {}, where);
    e.arc = Range(j, "arc", {0, 360}, where);
    e.outward = Bool(j, "outward", false, where);
    // Depends on "outward", which must be read first. There the angle is a turn added to the
    // outward direction, so 0 leaves it straight; otherwise it is the direction itself and
    // defaults to the full circle.
    e.angle = Range(j, "angle", e.outward ? FloatRange{0, 0} : FloatRange{0, 360}, where);
    e.life = Range(j, "life", {1, 1}, where);
    // Age is divided by life when drawing, so zero must not get through. [-1, 2] becomes 0.01 to
    // 2, and a plain 0 becomes 0.01 for both ends.
    if (e.life.min <= 0) {
      Warn(where, "life must be above 0");
      e.life.min = std::max(e.life.min, 0.01f);
      e.life.max = std::max(e.life.max, e.life.min);
    }
    e.speed = Range(j, "speed", {0, 0}, where);
    e.gravity = Vec(j, "gravity", {}, where);
    e.drag = std::max(0.0f, Number(j, "drag", 0, where));
    e.size = Range(j, "size", {16, 16}, where);
    e.sizeOverLife = CurveOf(j, "sizeOverLife", where);
    e.aspect = Number(j, "aspect", 1, where);
    e.rotation = Range(j, "rotation", {0, 0}, where);
    e.spin = Range(j, "spin", {0, 0}, where);
    e.alignToVelocity = Bool(j, "alignToVelocity", false, where);
    e.stretch = std::max(0.0f, Number(j, "stretch", 0, where));
    e.flutter = Range(j, "flutter", {0, 0}, where);
    // Accepts one colour or a list of them.
    if (auto c = j.find("colors"); c != j.end()) {
      std::vector<Color> colors;
      if (c->is_array()) {
        for (const auto& v : *c) {
          if (auto col = ColorOf(v, where)) colors.push_back(*col);
        }
      } else if (auto col = ColorOf(*c, where)) {
        colors.push_back(*col);
      }
      // When no colour could be read the default white stays, so the list is never empty; the
      // player picks from it without checking.
      if (!colors.empty()) e.colors = std::move(colors);
    }
    e.colorPerBurst = Bool(j, "colorPerBurst", false, where);
    e.colorOverLife = GradientOf(j, "colorOverLife", where);
    e.subOnly = Bool(j, "subOnly", false, where);
    return true;
  }

  // "onDeath": {"emitter": name, "count": n or [min, max]}, resolved once all emitters are read.
  void SubEmitters(const json& list, EffectDef& def) const {
    // Element i of `list` must be the JSON of def.emitters[i], which is why Parse passes only the
    // elements it kept.
    for (size_t i = 0; i < def.emitters.size(); ++i) {
      EmitterDef& e = def.emitters[i];
      const json& j = list[i];
      auto d = j.find("onDeath");
      if (d == j.end()) continue;
      std::string where = "emitter " + (e.name.empty() ? std::to_string(i) : e.name);
      if (!d->is_object() || !d->contains("emitter") || !(*d)["emitter"].is_string()) {
        Warn(where, "onDeath needs {\"emitter\": name}");
        continue;
      }
      std::string target = (*d)["emitter"].get<std::string>();
      int found = -1;
      for (size_t k = 0; k < def.emitters.size(); ++k) {
        // The search does not stop at a hit, so of several emitters with the same name the last
        // one is taken.
        if (def.emitters[k].name == target) found = static_cast<int>(k);
      }
      if (found < 0 || found == static_cast<int>(i)) {
        Warn(where, "onDeath names no other emitter: " + target);
        continue;
      }
      // The child starts at the raw position of the dead particle, which has the same meaning only
      // when both emitters use the same space.
      if (def.emitters[found].space != e.space) {
        Warn(where, "onDeath emitter " + target + " lives in another space");
        continue;
      }
      e.subEmitter = found;
      // Set only after every check has passed; until then subEmitter stays -1 and deaths start
      // nothing.
      e.subCount = Range(*d, "count", {8, 8}, where);
    }
  }

 private:
  std::string name_;
  engine::Resources res_;  // where textures are looked up
};

}  // namespace

std::unique_ptr<EffectDef> EffectLibrary::Parse(std::string_view name, std::string_view text,
                                                const std::filesystem::path& resourceRoot) {
  // The last argument turns exceptions off: malformed text gives a discarded value, which is
  // tested next.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::log::Warn("effect {}: not a JSON object; the effect shows nothing", name);
    return nullptr;
  }
  Reader r(name, resourceRoot);
  auto def = std::make_unique<EffectDef>();
  def->name = std::string(name);
  r.UnknownKeys(j, {"unitScale", "emitters", "trail", "comment"}, "effect");
  def->unitScale = r.Number(j, "unitScale", 1, "effect");
  // Placement scales are divided by this value, so zero or less is replaced by 1.
  if (!(def->unitScale > 0)) {
    r.Warn("effect", "unitScale must be above 0");
    def->unitScale = 1;
  }
  json emitters = j.value("emitters", json::array());
  if (!emitters.is_array()) {
    r.Warn("effect", "emitters is not a list");
    emitters = json::array();
  }
  // Holds the JSON of the accepted emitters in step with def->emitters. If element 0 of three is
  // refused, kept[0] is the old element 1, just like def->emitters[0].
  json kept = json::array();
  for (size_t i = 0; i < emitters.size(); ++i) {
    EmitterDef e;
    if (!r.Emitter(emitters[i], static_cast<int>(i), e)) continue;
    def->emitters.push_back(std::move(e));
    kept.push_back(emitters[i]);
  }
  r.SubEmitters(kept, *def);
  if (auto t = j.find("trail"); t != j.end()) {
    if (!t->is_object()) {
      r.Warn("trail", "is not an object");
    } else {
      r.UnknownKeys(*t, {"time", "width", "minDistance", "colorOverLife"}, "trail");
      // The presence of the object is enough: an empty one gives a trail with 0.3 s, width 12 and
      // distance 4.
      def->trail.enabled = true;
      // Ages are divided by this time when the ribbon is drawn, so it is kept above zero.
      def->trail.time = std::max(0.02f, r.Number(*t, "time", 0.3f, "trail"));
      def->trail.width = std::max(0.0f, r.Number(*t, "width", 12, "trail"));
      def->trail.minDistance = std::max(0.5f, r.Number(*t, "minDistance", 4, "trail"));
      def->trail.color = r.GradientOf(*t, "colorOverLife", "trail");
    }
  }
  return def;
}

const EffectDef* EffectLibrary::Find(std::string_view resource) {
  // Process-wide: a definition is data of a file, not state of a run; effects made from
  // it may outlive any one world.
  static std::unordered_map<std::string, std::unique_ptr<EffectDef>> loaded;
  // Paths that failed before; they are neither read nor logged again.
  static std::unordered_set<std::string> missing;
  const engine::Resources* res = nullptr;
  if (auto* player = engine::Player::Current()) res = &player->Res();
  std::filesystem::path root = res ? res->Root() : std::filesystem::path();
  std::string file = std::string(resource) + ".json";
  // The full path is the key, so the same resource under two roots gives two entries. Without a
  // root the bare name is used, and a miss noted then does not block a later lookup under a real
  // root.
  std::string key = root.empty() ? std::string(resource) : (root / file).string();
  if (auto it = loaded.find(key); it != loaded.end()) return it->second.get();
  if (missing.count(key)) return nullptr;
  std::optional<std::string> text = res ? res->LoadText(file) : std::nullopt;
  if (!text) {
    engine::log::Warn("effect {} not found; it shows nothing", resource);
    missing.insert(key);
    return nullptr;
  }
  auto def = Parse(resource, *text, root);
  if (!def) {
    missing.insert(key);
    return nullptr;
  }
  // Entries are never removed, and the definition sits behind its own pointer, so callers may keep
  // the address.
  return loaded.emplace(key, std::move(def)).first->second.get();
}
