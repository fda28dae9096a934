/*
 * Turns a folder with a package.json and pictures into live UI object trees. Loading puts the
 * component definitions, kept as JSON, and a table of pictures into a process-wide registry under
 * the package's name; objects are built from them later, on request. Building recurses:
 * CreateObject makes a component, Build reads its definition, and MakeChild makes each child and
 * may call CreateObject again. Within one build, controllers come first, then children, then
 * gears, starting pages and transitions, because later steps look up earlier ones by name.
 * Definitions are read through Fields, which logs a value of the wrong type and uses a default.
 */
#include "platform/toolkit/Package.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <climits>
#include <cstdint>
#include <fstream>
#include <optional>
#include <map>
#include <sstream>
#include <unordered_map>

#include "platform/engine/Log.h"
#include "platform/engine/Player.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Graph.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/List.h"
#include "platform/toolkit/Loader.h"
#include "platform/toolkit/ProgressBar.h"
#include "platform/toolkit/TextField.h"

namespace toolkit {

namespace fs = std::filesystem;
using nlohmann::json;

// ---- factory ----

namespace {

// The table is made on first use, so a Register call from another file's static initialisation
// finds it ready. Registering a name that is already here replaces its maker. The transparent
// std::less<> lets find take a string_view without building a string.
std::map<std::string, ObjectFactory::Maker, std::less<>>& Makers() {
  static std::map<std::string, ObjectFactory::Maker, std::less<>> makers = [] {
    std::map<std::string, ObjectFactory::Maker, std::less<>> m;
    m["component"] = [] { return std::make_unique<Component>(); };
    m["image"] = [] { return std::make_unique<Image>(); };
    m["loader"] = [] { return std::make_unique<Loader>(); };
    m["text"] = [] { return std::make_unique<TextField>(); };
    m["richtext"] = [] { return std::make_unique<RichTextField>(); };
    m["button"] = [] { return std::make_unique<Button>(); };
    m["list"] = [] { return std::make_unique<List>(); };
    m["progress"] = [] { return std::make_unique<ProgressBar>(); };
    m["graph"] = [] { return std::make_unique<Graph>(); };
    m["movieclip"] = [] { return std::make_unique<MovieClip>(); };
    return m;
  }();
  return makers;
}

std::map<std::string, std::function<std::unique_ptr<Component>()>, std::less<>>& Extensions() {
  static std::map<std::string, std::function<std::unique_ptr<Component>()>, std::less<>> ext;
  return ext;
}

// Owns the loaded packages. Pointers from Load, Get and FindPicture point into it and end when the
// package is removed or replaced, so objects that show its pictures have to go first.
std::map<std::string, std::unique_ptr<Package>, std::less<>>& Registry() {
  static std::map<std::string, std::unique_ptr<Package>, std::less<>> packages;
  return packages;
}

}  // namespace

void ObjectFactory::Register(std::string kind, Maker maker) { Makers()[std::move(kind)] = std::move(maker); }

bool ObjectFactory::Has(std::string_view kind) { return Makers().find(kind) != Makers().end(); }

// Gives null for an unknown kind; CreateObject counts on that to fall back to a plain component.
std::unique_ptr<Object> ObjectFactory::Make(std::string_view kind) {
  auto it = Makers().find(kind);
  return it == Makers().end() ? nullptr : it->second();
}

// ---- helpers ----

bool SplitUrl(std::string_view url, std::string_view& package, std::string_view& item) {
  if (!url.starts_with("ui://")) return false;
  url.remove_prefix(5);
  auto slash = url.find('/');
  // Refuses an address with no slash, with an empty package name, or with nothing after the slash.
  if (slash == std::string_view::npos || slash == 0 || slash + 1 >= url.size()) return false;
  package = url.substr(0, slash);
  item = url.substr(slash + 1);
  return true;
}

namespace {

// Words for a JSON type that fit into the log sentences of this file, as in "should be a number,
// not a list".
const char* KindName(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "a list";
    case json::value_t::string: return "a text";
    case json::value_t::boolean: return "a flag";
    case json::value_t::discarded: return "nothing";
    default: return "a number";
  }
}

// The leading space in the pattern keeps "width" from matching inside "stroke-width". The 3 added
// to the offset covers that space, the equals sign and the quote. stof stops at the first
// character that is no part of a number, so "24px" reads as 24; a missing or unreadable value
// gives 0.
float SvgLength(const std::string& head, const std::string& attr) {
  auto at = head.find(" " + attr + "=\"");
  if (at == std::string::npos) return 0;
  try {
    return std::stof(head.substr(at + attr.size() + 3));
  } catch (...) {
    return 0;
  }
}

}  // namespace

// Finds the natural size from the first 4096 bytes, without decoding the picture; an SVG's opening
// tag therefore has to start within them. A file that cannot be opened or understood gives a
// default Vector2.
Vector2 PictureFileSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  char buf[4096] = {};
  in.read(buf, sizeof buf);
  std::string head(buf, static_cast<size_t>(in.gcount()));
  // A PNG starts with an 8-byte signature, then the header chunk's length and type, 4 bytes each,
  // so width sits at offset 16 and height at 20. Comparing from offset 1 skips the signature's
  // first byte, which is not ASCII.
  if (head.size() >= 24 && head.compare(1, 3, "PNG") == 0) {
    auto be = [&](size_t at) {
      // PNG numbers are big-endian: the bytes 0, 0, 1, 44 give 256 + 44 = 300. The casts to
      // uint8_t stop bytes above 127 from turning negative where char is signed.
      return static_cast<float>((static_cast<uint8_t>(head[at]) << 24) | (static_cast<uint8_t>(head[at + 1]) << 16) |
                                (static_cast<uint8_t>(head[at + 2]) << 8) | static_cast<uint8_t>(head[at + 3]));
    };
    return {be(16), be(20)};
  }
  auto svg = head.find("<svg");
  if (svg == std::string::npos) return {};
  // If the tag's end lies beyond the buffer, find gives npos and substr cuts the huge length down
  // to what is left.
  std::string tag = head.substr(svg, head.find('>', svg) - svg);
  // Attributes often stand on lines of their own; turning line breaks and tabs into spaces lets
  // the searches for a space before the name find them.
  for (char& c : tag) {
    if (c == '\n' || c == '\t' || c == '\r') c = ' ';
  }
  float w = SvgLength(tag, "width"), h = SvgLength(tag, "height");
  if (w > 0 && h > 0) return {w, h};
  // Used when width or height is missing or not positive. The offset 10 is the length of the
  // searched text, and the four numbers have to be separated by white space: "0 0 24 24" gives
  // 24x24.
  auto vb = tag.find(" viewBox=\"");
  if (vb != std::string::npos) {
    std::istringstream ss(tag.substr(vb + 10));
    float x, y;
    if (ss >> x >> y >> w >> h) return {w, h};
  }
  return {};
}

// ---- package ----

struct Package::Impl {
  // The definitions by component name, kept for the package's whole life because Build reads them
  // again for each object made.
  json components;
  // Keyed by file stem or by the name given under "images". Images and loaders hold plain pointers
  // to these sources, so replacing an entry ends the pointers to the old one.
  std::map<std::string, std::unique_ptr<PictureSource>, std::less<>> pictures;
};

Package::Package() : impl_(std::make_unique<Impl>()) {}
Package::~Package() = default;

Package* Package::Load(std::string_view resourcePath) {
  auto* player = engine::Player::Current();
  if (!player) {
    engine::log::Error("UI package {}: no player, so no resources folder", resourcePath);
    return nullptr;
  }
  return LoadFromDir(player->Res().Root() / fs::path(resourcePath));
}

Package* Package::LoadFromDir(const fs::path& dir) {
  std::string name = dir.filename().string();
  // A path with a closing slash has an empty filename: "ui/Common/" falls back to its parent path
  // "ui/Common", which gives "Common".
  if (name.empty()) name = dir.parent_path().filename().string();
  // A package already registered under the folder's name is returned as it is, without reading the
  // file again.
  if (auto* loaded = Get(name)) return loaded;
  fs::path file = dir / "package.json";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::log::Warn("UI package {}: no package.json in {}", name, dir.string());
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return LoadFromText(dir, text.str());
}

// Only the JSON comes from `text`; the fallback name and the pictures still come from `dir`.
Package* Package::LoadFromText(const fs::path& dir, std::string_view text) {
  std::string name = dir.filename().string();
  if (name.empty()) name = dir.parent_path().filename().string();
  if (auto* loaded = Get(name)) return loaded;
  // With exceptions switched off, a syntax error comes back as a discarded value instead of being
  // thrown.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    // Parse again with exceptions only to say where the syntax broke.
    std::string where = "not an object";
    // Text that is valid JSON but no object does not throw here, so `where` keeps its first
    // wording.
    try {
      json again = json::parse(text);
    } catch (const json::exception& e) {
      where = e.what();
    }
    engine::log::Error("UI package {}: package.json is not valid JSON ({}); not loaded", name, where);
    return nullptr;
  }
  std::unique_ptr<Package> pkg(new Package());
  pkg->name_ = name;
  if (auto it = doc.find("name"); it != doc.end()) {
    if (it->is_string() && !it->get_ref<const std::string&>().empty()) {
      pkg->name_ = it->get<std::string>();
    } else {
      engine::log::Warn("UI package {}: 'name' should be a text, not {}; the folder name is used", name, KindName(*it));
    }
  }
  pkg->dir_ = dir;
  if (doc.contains("components") && doc["components"].is_object()) {
    // Moving out only this member leaves the rest of `doc` usable, which the reading of "images"
    // below needs.
    pkg->impl_->components = std::move(doc["components"]);
  } else {
    engine::log::Warn("UI package {}: package.json has no \"components\" object", pkg->name_);
    pkg->impl_->components = json::object();
  }
  std::error_code ec;
  // With an error code, a missing images folder gives an empty walk instead of an exception, so a
  // package without pictures still loads.
  for (const auto& entry : fs::directory_iterator(dir / "images", ec)) {
    auto ext = entry.path().extension().string();
    if (ext != ".svg" && ext != ".png") continue;
    std::string stem = entry.path().stem().string();
    // SVG is preferred when both exist.
    if (ext == ".png" && pkg->impl_->pictures.count(stem)) continue;
    Vector2 size = PictureFileSize(entry.path());
    // Assigning replaces a .png entry met earlier, and the check above skips a .png met later, so
    // the outcome does not depend on the order in which the folder lists its files.
    pkg->impl_->pictures[stem] =
        std::make_unique<PictureSource>(PictureSource{entry.path().string(), size.x, size.y, pkg->name_ + "/" + stem});
  }
  // These entries are applied after the folder scan, so they can give a scanned picture another
  // file or size, or add a picture under a name that differs from its file's.
  if (doc.contains("images") && doc["images"].is_object()) {
    for (const auto& [picName, desc] : doc["images"].items()) {
      if (!desc.is_object()) continue;
      std::string file = std::string("images/") + picName + ".svg";
      if (auto it = desc.find("file"); it != desc.end()) {
        if (it->is_string()) {
          file = it->get<std::string>();
        } else {
          engine::log::Warn("UI package {}: picture '{}' has a 'file' that is no text; {} is used", pkg->name_, picName, file);
        }
      }
      fs::path f = dir / file;
      if (!fs::is_regular_file(f, ec)) {
        engine::log::Warn("UI package {}: picture '{}' ({}) not found; drawn empty", pkg->name_, picName, f.string());
        continue;
      }
      Vector2 size = PictureFileSize(f);
      // The given size replaces the file's own: [32, 32] on a 64x64 file makes images of it start
      // out 32x32.
      if (auto it = desc.find("size"); it != desc.end()) {
        if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
          size = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        } else {
          engine::log::Warn("UI package {}: picture '{}' has a 'size' that is not two numbers; its file's size is used",
                            pkg->name_, picName);
        }
      }
      pkg->impl_->pictures[picName] =
          std::make_unique<PictureSource>(PictureSource{f.string(), size.x, size.y, pkg->name_ + "/" + picName});
    }
  }
  engine::log::Info("UI package {} loaded: {} components, {} pictures", pkg->name_, pkg->impl_->components.size(),
                    pkg->impl_->pictures.size());
  Package* raw = pkg.get();
  // std::move is only a cast here, so pkg->name_ can still be read for the key. A package already
  // registered under this name is destroyed by the assignment.
  Registry()[pkg->name_] = std::move(pkg);
  return raw;
}

Package* Package::Get(std::string_view name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second.get();
}

// Extensions registered for the package's items stay, so they apply again if it is loaded once
// more.
void Package::Remove(std::string_view name) {
  auto it = Registry().find(name);
  if (it != Registry().end()) Registry().erase(it);
}

// Unlike Remove, this also forgets the extensions; they have to be registered again before objects
// are made.
void Package::RemoveAll() {
  Registry().clear();
  Extensions().clear();
}

bool Package::HasComponent(std::string_view name) const { return impl_->components.contains(name); }

std::vector<std::string> Package::ComponentNames() const {
  std::vector<std::string> names;
  for (const auto& [k, v] : impl_->components.items()) names.push_back(k);
  return names;
}

const PictureSource* Package::Picture(std::string_view name) const {
  auto it = impl_->pictures.find(name);
  return it == impl_->pictures.end() ? nullptr : it->second.get();
}

// Stays silent on failure, so callers can try something else or log in their own words; a loader
// goes on to look for a component.
const PictureSource* Package::FindPicture(std::string_view url) {
  std::string_view pkg, item;
  if (!SplitUrl(url, pkg, item)) return nullptr;
  const Package* p = Get(pkg);
  return p ? p->Picture(item) : nullptr;
}

// Affects only objects made afterwards. The address is not checked against the loaded packages, so
// it may be set before its package is loaded.
void Package::SetExtension(std::string_view url, std::function<std::unique_ptr<Component>()> maker) {
  Extensions()[std::string(url)] = std::move(maker);
}

void Package::WrongType(std::string_view package, std::string_view item) {
  engine::log::Warn("UI package {}: item '{}' is not of the type asked for", package, item);
}

namespace {

// The outermost build has depth 1, so 16 nested builds run and the 17th is refused.
constexpr int kMaxDepth = 16;
// Components made while building another one; a package that names itself stops here.
thread_local int buildDepth = 0;

// Where a log line points: "UI package P, component C, child 'x'".
struct Where {
  // A reference and two views, not copies: a Where may not outlive the strings it was made from.
  const std::string& package;
  std::string_view component;
  std::string_view child;
  std::string Text() const {
    std::string s = "UI package " + package + ", component " + std::string(component);
    if (!child.empty()) s += ", child '" + std::string(child) + "'";
    return s;
  }
};

// Stands in for an absent field, so the readers can return a reference in that case too.
const json& NullJson() {
  static const json kNull;
  return kNull;
}

// A value written out as text; never throws, whatever it holds.
std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// A single number fills both parts: 2 reads as (2, 2). Items after the second are ignored.
Vector2 Vec(const json& j, Vector2 def) {
  if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number()) return {j[0].get<float>(), j[1].get<float>()};
  if (j.is_number()) return {j.get<float>(), j.get<float>()};
  return def;
}

// Only a text that is no colour is logged here; for other types Colour has already logged the
// mismatch or the caller wants the default without a line.
Color Col(const json& j, Color def, const Where& where) {
  if (!j.is_string()) return def;
  if (auto c = engine::ParseHtmlColor(j.get_ref<const std::string&>())) return *c;
  engine::log::Warn("{}: '{}' is no colour", where.Text(), j.get_ref<const std::string&>());
  return def;
}

// The fields of one object of a package, each read as the type it must have: a field of
// another type logs one line and reads as the default, so no value can throw out of a build.
class Fields {
 public:
  // Keeps references to both arguments, so they have to outlive the reader. An entry that is not
  // an object is swapped for null, which makes the reads that follow give their defaults; a null
  // entry does so without a log line.
  Fields(const json& j, const Where& where) : j_(j.is_object() ? j : NullJson()), where_(where) {
    if (!j.is_object() && !j.is_null()) engine::log::Warn("{}: an entry is {}, not an object; skipped", where.Text(), KindName(j));
  }

  bool Has(const char* key) const { return j_.is_object() && j_.contains(key); }

  // An absent field and one written as null look the same from here on: both give the default
  // without a log line.
  const json& Raw(const char* key) const {
    if (!j_.is_object()) return NullJson();
    auto it = j_.find(key);
    return it == j_.end() ? NullJson() : *it;
  }

  std::string Text(const char* key, std::string def = {}) const {
    const json& v = Raw(key);
    if (v.is_string()) return v.get<std::string>();
    return Wrong(key, v, "a text", std::move(def));
  }
  float Number(const char* key, float def) const { return static_cast<float>(Real(key, def)); }
  double Real(const char* key, double def) const {
    const json& v = Raw(key);
    if (v.is_number()) return v.get<double>();
    return Wrong(key, v, "a number", def);
  }
  // Fractions are cut toward zero, so 2.9 reads as 2. The range is checked before the cast, since
  // converting a double that does not fit an int is undefined; a number out of range is logged and
  // gives the default.
  int Int(const char* key, int def) const {
    const json& v = Raw(key);
    if (v.is_number_integer()) {
      auto n = v.get<long long>();
      if (n >= INT32_MIN && n <= INT32_MAX) return static_cast<int>(n);
    } else if (v.is_number_float()) {
      double d = v.get<double>();
      if (d >= INT32_MIN && d <= INT32_MAX) return static_cast<int>(d);
    }
    return Wrong(key, v, "a whole number", def);
  }
  bool Flag(const char* key, bool def) const {
    const json& v = Raw(key);
    if (v.is_boolean()) return v.get<bool>();
    return Wrong(key, v, "true or false", def);
  }
  Vector2 Point(const char* key, Vector2 def) const {
    const json& v = Raw(key);
    if (v.is_null()) return def;
    if (v.is_number() || (v.is_array() && v.size() >= 2 && v[0].is_number() && v[1].is_number())) return Vec(v, def);
    return Wrong(key, v, "two numbers", def);
  }
  Color Colour(const char* key, Color def) const {
    const json& v = Raw(key);
    if (v.is_null() || v.is_string()) return Col(v, def, where_);
    return Wrong(key, v, "a colour", def);
  }
  // A list field: its items, or none (with a line when the field is something else).
  const json& List(const char* key) const {
    const json& v = Raw(key);
    if (v.is_array()) return v;
    static const json kEmpty = json::array();
    // cref makes T a reference wrapper, so Wrong hands back a reference to the static empty list
    // and not to a copy that would be gone on return.
    return Wrong(key, v, "a list", std::cref(kEmpty)).get();
  }
  const json& Object(const char* key) const {
    const json& v = Raw(key);
    if (v.is_object()) return v;
    static const json kEmpty = json::object();
    return Wrong(key, v, "an object", std::cref(kEmpty)).get();
  }

  const Where& Place() const { return where_; }

 private:
  template <typename T>
  T Wrong(const char* key, const json& v, const char* want, T def) const {
    // Null means the field was left out, which is allowed, so only a value that is present with
    // the wrong type is reported.
    if (!v.is_null()) engine::log::Warn("{}: '{}' should be {}, not {}; the default is used", where_.Text(), key, want, KindName(v));
    return def;
  }

  const json& j_;
  const Where& where_;
};

// An unknown or empty word gives `def` without a log line; the vertical version does the same.
HAlign HAlignOf(const std::string& s, HAlign def) {
  return s == "left" ? HAlign::Left : s == "center" ? HAlign::Center : s == "right" ? HAlign::Right : def;
}

VAlign VAlignOf(const std::string& s, VAlign def) {
  return s == "top" ? VAlign::Top : s == "middle" ? VAlign::Middle : s == "bottom" ? VAlign::Bottom : def;
}

ButtonMode ModeOf(const std::string& m) {
  return m == "check" ? ButtonMode::Check : m == "radio" ? ButtonMode::Radio : ButtonMode::Common;
}

// Packs a JSON value into the four floats that gears and transitions share: a number goes in the
// first, a flag becomes 1 or 0, and a text is read as a colour. A list is laid over `def`, so [50]
// over (100, 40, 0, 0) gives (50, 40, 0, 0). Other values, null among them, give `def`.
TweenValue Values(const json& j, TweenValue def, const Where& where) {
  if (j.is_number()) return {j.get<float>()};
  if (j.is_boolean()) return {j.get<bool>() ? 1.0f : 0.0f};
  if (j.is_string()) {
    Color c = Col(j, Color::White(), where);
    return {c.r, c.g, c.b, c.a};
  }
  if (j.is_array()) {
    float v[4] = {def.x, def.y, def.z, def.w};
    for (size_t i = 0; i < j.size() && i < 4; ++i) {
      if (j[i].is_number()) v[i] = j[i].get<float>();
      if (j[i].is_boolean()) v[i] = j[i].get<bool>() ? 1.0f : 0.0f;
    }
    return {v[0], v[1], v[2], v[3]};
  }
  return def;
}

// Turns a page key into an index, or -1 when it cannot. A number is taken as the index itself and
// is not compared with the controller's page count.
int PageOf(const Controller& c, const json& key, const Where& where) {
  if (key.is_number_integer()) {
    auto n = key.get<long long>();
    return n >= 0 && n <= INT32_MAX ? static_cast<int>(n) : -1;
  }
  std::string name = key.is_string() ? key.get<std::string>() : "";
  // Page keys in "values" objects are strings: a page name, or its index written out.
  int i = c.PageIndex(name);
  // Names are tried before numbers, so a page called "2" wins over the page with index 2.
  if (i >= 0) return i;
  int n = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  // The whole text has to be digits: "2nd" stops from_chars before the end and is not taken as
  // index 2.
  if (!name.empty() && ec == std::errc() && end == name.data() + name.size() && n >= 0) return n;
  engine::log::Warn("{}: controller '{}' has no page '{}'", where.Text(), c.Name(), name);
  return -1;
}

// ---- what each kind of object reads ----

void ReadImage(Image& img, const Fields& f, const Package& pkg, const std::string& src) {
  // A full address may point into another package; a bare name is looked up in the package that
  // holds this definition.
  const PictureSource* pic = src.starts_with("ui://") ? Package::FindPicture(src) : pkg.Picture(src);
  if (!pic) {
    engine::log::Warn("{}: no picture '{}'; drawn empty", f.Place().Text(), src);
  } else {
    img.SetPicture(pic);
    img.SetSize(pic->width, pic->height);
  }
  img.SetColor(f.Colour("color", Color::White()));
}

void ReadMovieClip(MovieClip& mc, const Fields& f, const Package& pkg) {
  std::vector<const PictureSource*> frames;
  for (const auto& frame : f.List("frames")) {
    std::string fname = frame.is_string() ? frame.get<std::string>() : "";
    const PictureSource* pic = pkg.Picture(fname);
    if (!pic) engine::log::Warn("{}: no picture '{}' for a frame; drawn empty", f.Place().Text(), fname);
    // A missing frame stays in the list as null, so the frames after it keep their positions and
    // timing.
    frames.push_back(pic);
  }
  if (!frames.empty() && frames[0]) mc.SetSize(frames[0]->width, frames[0]->height);
  mc.SetFrames(std::move(frames));
  mc.SetInterval(f.Number("interval", 0.1f));
  mc.SetColor(f.Colour("color", Color::White()));
  if (f.Flag("playing", true)) mc.SetPlaying(true);
}

// What every object reads: placement, look and touch.
void ReadPlacement(Object& obj, const Fields& f) {
  // The default is the size the object already has, from its picture or from its component's own
  // definition, so a child without "size" keeps it. That is why content which brings a size must
  // be read or built earlier.
  Vector2 size = f.Point("size", obj.Size());
  obj.SetSize(size.x, size.y);
  Vector2 pivot = f.Point("pivot", {0, 0});
  obj.SetPivot(pivot.x, pivot.y, f.Flag("anchor", false));
  Vector2 xy = f.Point("xy", {0, 0});
  obj.SetXY(xy.x, xy.y);
  Vector2 scale = f.Point("scale", {1, 1});
  obj.SetScale(scale.x, scale.y);
  obj.SetRotation(f.Number("rotation", 0.0f));
  obj.SetAlpha(f.Number("alpha", 1.0f));
  obj.SetVisible(f.Flag("visible", true));
  obj.SetTouchable(f.Flag("touchable", true));
  obj.SetDraggable(f.Flag("draggable", false));
  // Only true is applied; a false or absent field leaves the state the object already has.
  if (f.Flag("grayed", false)) obj.SetGrayed(true);
}

void ReadText(TextField& text, const Fields& f) {
  TextFormat fmt;
  fmt.font = f.Text("font");
  fmt.size = f.Number("fontSize", 24.0f);
  fmt.color = f.Colour("color", Color::Black());
  fmt.align = HAlignOf(f.Text("align"), HAlign::Left);
  fmt.valign = VAlignOf(f.Text("valign"), VAlign::Top);
  fmt.lineSpacing = f.Number("lineSpacing", 0.0f);
  fmt.stroke = f.Number("stroke", 0.0f);
  fmt.strokeColor = f.Colour("strokeColor", Color::Black());
  text.SetFormat(std::move(fmt));
  text.SetSingleLine(f.Flag("singleLine", false));
  std::string a = f.Text("autoSize", "none");
  text.SetAutoSize(a == "both" ? AutoSize::Both : a == "height" ? AutoSize::Height : a == "shrink" ? AutoSize::Shrink
                                                                                                   : AutoSize::None);
  // The text goes in last, when format, line mode, auto-size and the box from ReadPlacement are
  // already set.
  text.SetText(f.Text("text"));
}

void ReadLoader(Loader& loader, const Fields& f, const std::string& pkgName) {
  std::string fill = f.Text("fill", "scale");
  loader.SetFill(fill == "none" ? LoaderFill::None : fill == "scaleFree" ? LoaderFill::ScaleFree
                 : fill == "matchWidth" ? LoaderFill::ScaleMatchWidth
                 : fill == "matchHeight" ? LoaderFill::ScaleMatchHeight : LoaderFill::Scale);
  loader.SetAlign(HAlignOf(f.Text("align"), HAlign::Center), VAlignOf(f.Text("valign"), VAlign::Middle));
  loader.SetColor(f.Colour("color", Color::White()));
  std::string url = f.Text("url");
  if (!url.empty() && !url.starts_with("ui://") && !url.starts_with("file://")) url = "ui://" + pkgName + "/" + url;
  loader.SetUrl(url);
}

void ReadGraph(Graph& graph, const Fields& f) {
  std::string shape = f.Text("shape", "empty");
  Color fill = f.Colour("fill", Color::White());
  Color line = f.Colour("lineColor", Color::Black());
  float lw = f.Number("lineWidth", 0.0f);
  std::vector<Vector2> pts;
  // An entry that is not a point becomes a default one and is not dropped, so the count compared
  // below is the count in the definition.
  for (const auto& p : f.List("points")) pts.push_back(Vec(p, {}));
  if (shape == "rect") graph.DrawRect(lw, line, fill, f.Number("corner", 0.0f));
  else if (shape == "ellipse") graph.DrawEllipse(lw, line, fill);
  else if (shape == "line" && pts.size() == 2) graph.DrawLine(pts[0], pts[1], std::max(1.0f, lw), fill);
  else if (shape == "polygon") graph.DrawPolygon(std::move(pts), fill);
  else if (shape != "empty") engine::log::Warn("{}: unknown shape '{}'; an empty holder", f.Place().Text(), shape);
  // A line or polygon given only by points takes their extent as its size (for hits and the tree).
  if (!f.Has("size") && (shape == "line" || shape == "polygon")) {
    // Half the line's width is added to the farthest point: points reaching (100, 20) with a line
    // width of 4 give a size of 102 by 22. The extent is measured from the object's origin, not
    // from the smallest point.
    float mx = 0, my = 0;
    for (const auto& p : graph.Points()) {
      mx = std::max(mx, p.x + lw / 2);
      my = std::max(my, p.y + lw / 2);
    }
    graph.SetSize(mx, my);
  }
}

void ReadList(List& list, const Fields& f, const std::string& pkgName) {
  std::string item = f.Text("itemRenderer");
  if (!item.empty() && !item.starts_with("ui://")) item = "ui://" + pkgName + "/" + item;
  list.SetItemUrl(item);
  std::string layout = f.Text("layout", "column");
  list.SetLayout(layout == "row" ? ListLayout::Row : layout == "grid" ? ListLayout::Grid : ListLayout::Column,
                 f.Int("columns", 1), f.Number("lineGap", 0.0f), f.Number("columnGap", 0.0f));
  list.SetScrollable(f.Flag("scroll", false));
  // Has to come last: it creates, renders and lays out the items, and needs the renderer's address
  // and the layout for that.
  list.SetNumItems(f.Int("items", 0));
}

// Runs on a button that may have been built from its own definition, where FinishButton has
// already set it up. Fields are therefore applied only when present, so the child entry overrides
// single values and leaves the others alone.
void ReadButton(Button& button, const Fields& f, const std::string& pkgName) {
  if (f.Has("title")) button.SetTitle(f.Text("title"));
  if (f.Has("icon")) {
    std::string icon = f.Text("icon");
    if (!icon.empty() && !icon.starts_with("ui://") && !icon.starts_with("file://")) icon = "ui://" + pkgName + "/" + icon;
    button.SetIcon(icon);
  }
  if (f.Has("mode")) button.SetMode(ModeOf(f.Text("mode", "common")));
  if (f.Flag("selected", false)) button.SetSelected(true);
}

// Like ReadButton, changes only what the child entry names; the defaults were set by
// FinishProgress if the bar came from a component.
void ReadProgress(ProgressBar& bar, const Fields& f) {
  if (f.Has("max")) bar.SetMax(f.Real("max", 100.0));
  if (f.Has("value")) bar.SetValue(f.Real("value", 0.0));
}

// What a component reads about itself once its children are built.
void FinishButton(Button& button, const Fields& f) {
  // Runs from Build after children, controllers and transitions exist, and before the fields of
  // the parent's child entry are applied.
  button.Setup();
  if (f.Has("mode")) button.SetMode(ModeOf(f.Text("mode", "common")));
  button.SetDownScale(f.Number("downScale", 1.0f));
}

// Unlike ReadProgress, this applies defaults for absent fields: a bar that says nothing shows a
// percent title with value 0 of 100.
void FinishProgress(ProgressBar& bar, const Fields& f) {
  bar.Setup();
  std::string t = f.Text("titleType", "percent");
  bar.SetTitleType(t == "valueAndMax" ? ProgressTitle::ValueAndMax : t == "value" ? ProgressTitle::Value
                   : t == "max" ? ProgressTitle::Max : ProgressTitle::Percent);
  bar.SetMax(f.Real("max", 100.0));
  bar.SetValue(f.Real("value", 0.0));
}

// Connects one child to controllers of the component around it. `target` is that component, so
// controller names are looked up there and not on the child. A gear with an unknown type or
// controller is logged and skipped, and the rest are still read.
void ReadGears(Object& obj, const json& gears, Component& target, const Where& cw) {
  static constexpr std::pair<const char*, GearType> kGears[] = {
      {"display", GearType::Display}, {"xy", GearType::XY},     {"size", GearType::Size}, {"look", GearType::Look},
      {"color", GearType::Color},     {"text", GearType::Text}, {"icon", GearType::Icon},
  };
  for (const auto& [key, gd] : gears.items()) {
    const GearType* type = nullptr;
    for (const auto& [n, t] : kGears) {
      if (key == n) type = &t;
    }
    if (!type || !gd.is_object()) {
      engine::log::Warn("{}: unknown gear '{}'; skipped", cw.Text(), key);
      continue;
    }
    Fields g(gd, cw);
    std::string ctrlName = g.Text("controller");
    Controller* ctrl = target.GetController(ctrlName);
    if (!ctrl) {
      engine::log::Warn("{}: gear '{}' names no controller '{}'; skipped", cw.Text(), key, ctrlName);
      continue;
    }
    // AddGear captures the object's present values, so this has to happen after the child's
    // placement and content were read and before a page changes them.
    Gear& gear = obj.AddGear(*type, *ctrl);
    if (*type == GearType::Display) {
      std::vector<int> pages;
      for (const auto& p : g.List("pages")) pages.push_back(PageOf(*ctrl, p, cw));
      gear.SetDisplayPages(std::move(pages));
    }
    for (const auto& [page, v] : g.Object("values").items()) {
      // The key is wrapped as a JSON text so PageOf treats it as a page name or a written-out
      // index; "1" can mean either.
      int idx = PageOf(*ctrl, json(page), cw);
      if (idx < 0) continue;
      if (*type == GearType::Text || *type == GearType::Icon) {
        // A value that is no text is written out as JSON, so the number 12 becomes "12".
        gear.SetText(idx, v.is_string() ? v.get<std::string>() : Dump(v));
      } else {
        // A size or look value may give only its first numbers; the rest are the object's own.
        bool partial = *type == GearType::Size || *type == GearType::Look;
        // For a 100x40 object the size value [50] gives 50x40, because the captured values fill
        // the places the list leaves out.
        gear.SetValue(idx, Values(v, partial ? gear.Default() : TweenValue{}, cw));
      }
    }
    if (g.Flag("tween", false)) {
      auto ease = ParseEase(g.Text("ease", "Quad.Out"));
      // An ease name that cannot be parsed falls back to the same curve as an absent one.
      gear.SetTween(true, g.Number("duration", 0.3f), ease.value_or(Ease::QuadOut()));
    }
  }
}

// Gives no item for an unknown type, so the caller drops just that one and keeps the rest of the
// transition.
std::optional<TransitionItem> ReadTransitionItem(const Fields& f, const std::string& tname) {
  static constexpr std::pair<const char*, TransitionAction> kTypes[] = {
      {"xy", TransitionAction::XY},           {"size", TransitionAction::Size},
      {"scale", TransitionAction::Scale},     {"rotation", TransitionAction::Rotation},
      {"alpha", TransitionAction::Alpha},     {"color", TransitionAction::Color},
      {"visible", TransitionAction::Visible}, {"sound", TransitionAction::Sound},
      {"shake", TransitionAction::Shake},     {"transition", TransitionAction::Transition},
  };
  TransitionItem it;
  it.time = f.Number("time", 0.0f);
  it.target = f.Text("target");
  std::string type = f.Text("type");
  bool known = false;
  for (const auto& [n, a] : kTypes) {
    if (type == n) {
      it.action = a;
      known = true;
    }
  }
  if (!known) {
    engine::log::Warn("{}: transition '{}' has an item of unknown type '{}'; skipped", f.Place().Text(), tname, type);
    return std::nullopt;
  }
  it.tween = f.Flag("tween", false);
  it.duration = f.Number("duration", 0.0f);
  if (auto ease = ParseEase(f.Text("ease", "Quad.Out"))) it.ease = *ease;
  // For scale the neutral value is 1 and not 0, so a scale item without numbers means natural
  // size.
  TweenValue def1 = it.action == TransitionAction::Scale ? TweenValue{1, 1} : TweenValue{};
  // "from" wins over "value". When "to" is absent the end equals the start, so "value": [10, 20]
  // alone gives (10, 20) for both.
  it.start = Values(f.Has("from") ? f.Raw("from") : f.Raw("value"), def1, f.Place());
  it.end = Values(f.Raw("to"), it.start, f.Place());
  // These three kinds have no start value to animate from, so `start` carries their one parameter
  // instead: volume, play count or amplitude. It overwrites what was read from "from" or "value"
  // above.
  if (it.action == TransitionAction::Sound) {
    it.text = f.Text("sound");
    it.start = {f.Number("volume", 1.0f)};
  } else if (it.action == TransitionAction::Transition) {
    it.text = f.Text("transition");
    it.start = {static_cast<float>(f.Int("times", 1))};
  } else if (it.action == TransitionAction::Shake) {
    it.start = {f.Number("amplitude", 4.0f)};
  }
  return it;
}

void ReadTransitions(Component& target, const Fields& f) {
  for (const auto& td : f.List("transitions")) {
    Fields t(td, f.Place());
    std::string tname = t.Text("name");
    std::vector<TransitionItem> items;
    for (const auto& id : t.List("items")) {
      if (auto item = ReadTransitionItem(Fields(id, f.Place()), tname)) items.push_back(std::move(*item));
    }
    Transition* tr = target.AddTransition(tname, std::move(items));
    // Only notes the wish to play; Build starts the transitions when the whole component is ready.
    if (t.Flag("autoPlay", false)) tr->SetAutoPlay(true, t.Int("autoPlayTimes", 1), t.Number("autoPlayDelay", 0.0f));
  }
}

// Makes one child of a component: its object by kind or source, then what that kind reads.
std::unique_ptr<Object> MakeChild(const Package& pkg, const json& cd, std::string_view component) {
  const std::string& name_ = pkg.Name();
  // The child's name is needed for log lines but has to be read first, so that one read reports
  // without it.
  Where probe{name_, component, {}};
  std::string childName = Fields(cd, probe).Text("name");
  Where cw{name_, component, childName};
  Fields f(cd, cw);
  std::string kind = f.Text("kind", "component");
  std::string src = f.Text("src");
  std::unique_ptr<Object> obj;
  // Only these kinds may name another component in "src"; for an image "src" is a picture.
  bool isComponentKind = kind == "component" || kind == "button" || kind == "progress";
  if (isComponentKind && !src.empty()) {
    std::string_view srcPkg = name_, srcItem = src;
    // A bare name is no address, so SplitUrl changes nothing and the defaults stand: this package
    // and the whole of `src`.
    SplitUrl(src, srcPkg, srcItem);
    const Package* from = Package::Get(srcPkg);
    if (!from || !from->HasComponent(srcItem)) {
      engine::log::Warn("{}: no component '{}'; skipped", cw.Text(), src);
      return nullptr;
    }
    // The class made here follows the source component's extension and not "kind": a child of kind
    // "button" whose source is a plain component is a plain component.
    obj = Package::CreateObject(from->Name(), srcItem);
  } else if (!ObjectFactory::Has(kind)) {
    engine::log::Warn("{}: unknown kind '{}'; skipped", cw.Text(), kind);
    return nullptr;
  } else {
    obj = ObjectFactory::Make(kind);
  }
  if (!obj) return nullptr;
  obj->SetName(childName);
  // Replaces the origin Build gave a component child, so log lines name its place in this parent.
  obj->SetOrigin(name_ + "/" + std::string(component) + "/" + childName);

  // Kind-specific content first: an image takes its picture's size unless given one.
  if (auto* img = dynamic_cast<Image*>(obj.get())) {
    ReadImage(*img, f, pkg, src);
  } else if (auto* mc = dynamic_cast<MovieClip*>(obj.get())) {
    ReadMovieClip(*mc, f, pkg);
  }
  ReadPlacement(*obj, f);
  // The casts ask for the object's real class, because one built from "src" may be of another
  // class than its "kind" says. Classes derived from these are read the same way.
  if (auto* text = dynamic_cast<TextField*>(obj.get())) {
    ReadText(*text, f);
  } else if (auto* loader = dynamic_cast<Loader*>(obj.get())) {
    ReadLoader(*loader, f, name_);
  } else if (auto* graph = dynamic_cast<Graph*>(obj.get())) {
    ReadGraph(*graph, f);
  } else if (auto* list = dynamic_cast<List*>(obj.get())) {
    ReadList(*list, f, name_);
  }
  if (auto* button = dynamic_cast<Button*>(obj.get())) ReadButton(*button, f, name_);
  if (auto* bar = dynamic_cast<ProgressBar*>(obj.get())) ReadProgress(*bar, f);
  return obj;
}

}  // namespace

std::unique_ptr<Object> Package::CreateFromUrl(std::string_view url) {
  std::string_view pkg, item;
  if (!SplitUrl(url, pkg, item)) {
    engine::log::Warn("UI package: '{}' is no ui:// address", url);
    return nullptr;
  }
  return CreateObject(pkg, item);
}

// A component wins over a picture of the same name here, while Loader::SetUrl tries the picture
// first. The caller owns the result; an unknown package or item is logged and gives null.
std::unique_ptr<Object> Package::CreateObject(std::string_view package, std::string_view item) {
  const Package* p = Get(package);
  if (!p) {
    engine::log::Warn("UI package {} is not loaded; cannot create '{}'", package, item);
    return nullptr;
  }
  if (p->HasComponent(item)) {
    // operator[] on a JSON object that can be changed adds a missing key, and the const of `p`
    // does not reach through impl_. The HasComponent check above makes sure the key exists.
    const json& def = p->impl_->components[std::string(item)];
    std::unique_ptr<Component> comp;
    std::string url = "ui://" + p->name_ + "/" + std::string(item);
    if (auto it = Extensions().find(url); it != Extensions().end()) {
      comp = it->second();
    } else {
      Where where{p->name_, item, {}};
      std::string kind = Fields(def, where).Text("extension", "component");
      auto made = ObjectFactory::Make(kind);
      comp.reset(dynamic_cast<Component*>(made.get()));
      if (comp) {
        // Both pointers hold the same object at this point, so `made` has to let go or it would be
        // deleted twice. When the cast fails, `made` keeps the object and destroys it.
        made.release();
      } else {
        engine::log::Warn("UI package {}, component {}: extension '{}' is no component kind; made a plain component",
                          p->name_, item, kind);
        comp = std::make_unique<Component>();
      }
    }
    comp->SetName(std::string(item));
    // Children made during Build come back through this function on the same thread and see the
    // raised count. The catch below lets the decrement run after an exception too; otherwise later
    // builds would start too deep.
    ++buildDepth;
    try {
      // The result is not used: when Build refuses, the caller still gets the component, only
      // without content.
      p->Build(item, *comp, buildDepth);
    } catch (const std::exception& e) {
      // Every field is read type-checked; this only keeps a fault of ours from ending the program.
      engine::log::Error("UI package {}, component {}: building failed ({}); left part-built", p->name_, item, e.what());
    }
    --buildDepth;
    return comp;
  }
  // A picture has no object of its own, so it is wrapped in an image of the picture's size.
  if (const PictureSource* pic = p->Picture(item)) {
    auto img = std::make_unique<Image>();
    img->SetName(std::string(item));
    img->SetPicture(pic);
    img->SetSize(pic->width, pic->height);
    img->SetOrigin(pic->origin);
    return img;
  }
  engine::log::Warn("UI package {}: no component or picture '{}'", p->name_, item);
  return nullptr;
}

bool Package::Build(std::string_view component, Component& target, int depth) const {
  Where where{name_, component, {}};
  // A component that contains itself, directly or through others, ends here; the innermost one
  // stays empty and the outer ones finish.
  if (depth > kMaxDepth) {
    engine::log::Error("{}: components nest deeper than {} (a cycle?); stopped", where.Text(), kMaxDepth);
    return false;
  }
  auto cit = impl_->components.find(std::string(component));
  if (cit == impl_->components.end() || !cit->is_object()) {
    engine::log::Warn("UI package {}: no component '{}'", name_, component);
    return false;
  }
  Fields def(*cit, where);
  target.SetOrigin(name_ + "/" + std::string(component));
  // Without a "size" the component keeps the size its class or maker gave it.
  Vector2 size = def.Point("size", target.Size());
  target.SetSize(size.x, size.y);
  target.SetOpaque(def.Flag("opaque", true));
  if (def.Has("mask")) {
    std::vector<Vector2> mask;
    for (const auto& p : def.List("mask")) mask.push_back(Vec(p, {}));
    // A mask of the wrong type was logged by List and read as no points; this check keeps it from
    // being set as an empty mask.
    if (def.Raw("mask").is_array()) target.SetMask(std::move(mask));
  }
  // Each controller's name and first page, read once.
  std::vector<std::pair<std::string, int>> controllers;
  for (const auto& c : def.List("controllers")) {
    Fields cf(c, where);
    std::vector<std::string> pages;
    for (const auto& page : cf.List("pages")) pages.push_back(page.is_string() ? page.get<std::string>() : Dump(page));
    // Remembered by name and looked up again below, once children and gears are in place, because
    // the starting page may only be selected then.
    controllers.emplace_back(cf.Text("name"), cf.Int("selected", 0));
    target.AddController(controllers.back().first, std::move(pages));
  }

  // Children first, so gears and transitions can find them by name.
  std::vector<std::pair<Object*, const json*>> built;
  for (const auto& cd : def.List("children")) {
    if (!cd.is_object()) continue;
    // A child that could not be made is left out, and its siblings are still built. The pointers
    // to the child definitions stay good because they point into the package's stored JSON, which
    // building does not change.
    if (auto obj = MakeChild(*this, cd, component)) built.emplace_back(target.AddChild(std::move(obj)), &cd);
  }

  // Gears on the children, against this component's controllers.
  for (auto& [obj, cd] : built) {
    Where cw{name_, component, obj->Name()};
    const json& gears = Fields(*cd, cw).Raw("gears");
    if (gears.is_object()) ReadGears(*obj, gears, target, cw);
  }

  // The initial pages drive the gears once.
  for (const auto& [ctrlName, sel] : controllers) {
    Controller* ctrl = target.GetController(ctrlName);
    if (!ctrl) continue;
    // With "selected" at 0 no page change follows, so this direct call is what puts the starting
    // page's values on the children.
    for (const auto& [obj, cd] : built) obj->ApplyGears(*ctrl);
    if (sel != 0) ctrl->SetSelectedIndex(sel);
  }

  ReadTransitions(target, def);
  if (auto* button = dynamic_cast<Button*>(&target)) FinishButton(*button, def);
  if (auto* bar = dynamic_cast<ProgressBar*>(&target)) FinishProgress(*bar, def);
  // Comes last, so that transitions start from the finished state, after gears, starting pages and
  // the button or bar setup have had their effect.
  for (const auto& t : target.Transitions()) t->StartAutoPlay();
  return true;
}

}  // namespace toolkit
