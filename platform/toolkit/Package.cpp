#include "platform/toolkit/Package.h"

#include <nlohmann/json.hpp>

#include <fstream>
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

std::map<std::string, std::unique_ptr<Package>, std::less<>>& Registry() {
  static std::map<std::string, std::unique_ptr<Package>, std::less<>> packages;
  return packages;
}

}  // namespace

void ObjectFactory::Register(std::string kind, Maker maker) { Makers()[std::move(kind)] = std::move(maker); }

bool ObjectFactory::Has(std::string_view kind) { return Makers().find(kind) != Makers().end(); }

std::unique_ptr<Object> ObjectFactory::Make(std::string_view kind) {
  auto it = Makers().find(kind);
  return it == Makers().end() ? nullptr : it->second();
}

// ---- helpers ----

bool SplitUrl(std::string_view url, std::string_view& package, std::string_view& item) {
  if (!url.starts_with("ui://")) return false;
  url.remove_prefix(5);
  auto slash = url.find('/');
  if (slash == std::string_view::npos || slash == 0 || slash + 1 >= url.size()) return false;
  package = url.substr(0, slash);
  item = url.substr(slash + 1);
  return true;
}

namespace {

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

Vector2 PictureFileSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  char buf[4096] = {};
  in.read(buf, sizeof buf);
  std::string head(buf, static_cast<size_t>(in.gcount()));
  if (head.size() >= 24 && head.compare(1, 3, "PNG") == 0) {
    auto be = [&](size_t at) {
      return static_cast<float>((static_cast<uint8_t>(head[at]) << 24) | (static_cast<uint8_t>(head[at + 1]) << 16) |
                                (static_cast<uint8_t>(head[at + 2]) << 8) | static_cast<uint8_t>(head[at + 3]));
    };
    return {be(16), be(20)};
  }
  auto svg = head.find("<svg");
  if (svg == std::string::npos) return {};
  std::string tag = head.substr(svg, head.find('>', svg) - svg);
  for (char& c : tag) {
    if (c == '\n' || c == '\t' || c == '\r') c = ' ';
  }
  float w = SvgLength(tag, "width"), h = SvgLength(tag, "height");
  if (w > 0 && h > 0) return {w, h};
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
  json components;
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
  if (name.empty()) name = dir.parent_path().filename().string();
  if (auto* loaded = Get(name)) return loaded;
  fs::path file = dir / "package.json";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::log::Warn("UI package {}: no package.json in {}", name, dir.string());
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  json doc = json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    // Parse again with exceptions only to say where the syntax broke.
    std::string where;
    try {
      json again = json::parse(text.str());
    } catch (const json::exception& e) {
      where = e.what();
    }
    engine::log::Error("UI package {}: package.json is not valid JSON ({}); not loaded", name, where);
    return nullptr;
  }
  std::unique_ptr<Package> pkg(new Package());
  pkg->name_ = doc.value("name", name);
  pkg->dir_ = dir;
  if (doc.contains("components") && doc["components"].is_object()) {
    pkg->impl_->components = std::move(doc["components"]);
  } else {
    engine::log::Warn("UI package {}: package.json has no \"components\" object", pkg->name_);
    pkg->impl_->components = json::object();
  }
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir / "images", ec)) {
    auto ext = entry.path().extension().string();
    if (ext != ".svg" && ext != ".png") continue;
    std::string stem = entry.path().stem().string();
    // SVG is preferred when both exist.
    if (ext == ".png" && pkg->impl_->pictures.count(stem)) continue;
    Vector2 size = PictureFileSize(entry.path());
    pkg->impl_->pictures[stem] =
        std::make_unique<PictureSource>(PictureSource{entry.path().string(), size.x, size.y, pkg->name_ + "/" + stem});
  }
  if (doc.contains("images") && doc["images"].is_object()) {
    for (const auto& [picName, desc] : doc["images"].items()) {
      if (!desc.is_object()) continue;
      fs::path f = dir / desc.value("file", std::string("images/") + picName + ".svg");
      if (!fs::is_regular_file(f, ec)) {
        engine::log::Warn("UI package {}: picture '{}' ({}) not found; drawn empty", pkg->name_, picName, f.string());
        continue;
      }
      Vector2 size = PictureFileSize(f);
      if (desc.contains("size") && desc["size"].is_array() && desc["size"].size() == 2) {
        size = {desc["size"][0].get<float>(), desc["size"][1].get<float>()};
      }
      pkg->impl_->pictures[picName] =
          std::make_unique<PictureSource>(PictureSource{f.string(), size.x, size.y, pkg->name_ + "/" + picName});
    }
  }
  engine::log::Info("UI package {} loaded: {} components, {} pictures", pkg->name_, pkg->impl_->components.size(),
                    pkg->impl_->pictures.size());
  Package* raw = pkg.get();
  Registry()[pkg->name_] = std::move(pkg);
  return raw;
}

Package* Package::Get(std::string_view name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second.get();
}

void Package::Remove(std::string_view name) {
  auto it = Registry().find(name);
  if (it != Registry().end()) Registry().erase(it);
}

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

const PictureSource* Package::FindPicture(std::string_view url) {
  std::string_view pkg, item;
  if (!SplitUrl(url, pkg, item)) return nullptr;
  const Package* p = Get(pkg);
  return p ? p->Picture(item) : nullptr;
}

void Package::SetExtension(std::string_view url, std::function<std::unique_ptr<Component>()> maker) {
  Extensions()[std::string(url)] = std::move(maker);
}

void Package::WrongType(std::string_view package, std::string_view item) {
  engine::log::Warn("UI package {}: item '{}' is not of the type asked for", package, item);
}

namespace {

constexpr int kMaxDepth = 16;
// Components made while building another one; a package that names itself stops here.
thread_local int buildDepth = 0;

// Where a log line points: "UI package P, component C, child 'x'".
struct Where {
  const std::string& package;
  std::string_view component;
  std::string_view child;
  std::string Text() const {
    std::string s = "UI package " + package + ", component " + std::string(component);
    if (!child.empty()) s += ", child '" + std::string(child) + "'";
    return s;
  }
};

Vector2 Vec(const json& j, Vector2 def) {
  if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number()) return {j[0].get<float>(), j[1].get<float>()};
  if (j.is_number()) return {j.get<float>(), j.get<float>()};
  return def;
}

Color Col(const json& j, Color def, const Where& where) {
  if (!j.is_string()) return def;
  if (auto c = engine::ParseHtmlColor(j.get<std::string>())) return *c;
  engine::log::Warn("{}: '{}' is no colour", where.Text(), j.get<std::string>());
  return def;
}

HAlign HAlignOf(const json& j, HAlign def) {
  std::string s = j.is_string() ? j.get<std::string>() : "";
  return s == "left" ? HAlign::Left : s == "center" ? HAlign::Center : s == "right" ? HAlign::Right : def;
}

VAlign VAlignOf(const json& j, VAlign def) {
  std::string s = j.is_string() ? j.get<std::string>() : "";
  return s == "top" ? VAlign::Top : s == "middle" ? VAlign::Middle : s == "bottom" ? VAlign::Bottom : def;
}

const json& Field(const json& j, const char* key) {
  static const json kNull;
  auto it = j.find(key);
  return it == j.end() ? kNull : *it;
}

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

int PageOf(const Controller& c, const json& key, const Where& where) {
  if (key.is_number_integer()) return key.get<int>();
  std::string name = key.is_string() ? key.get<std::string>() : "";
  // Page keys in "values" objects are strings: a page name, or its index written out.
  int i = c.PageIndex(name);
  if (i >= 0) return i;
  if (!name.empty() && std::all_of(name.begin(), name.end(), ::isdigit)) return std::stoi(name);
  engine::log::Warn("{}: controller '{}' has no page '{}'", where.Text(), c.Name(), name);
  return -1;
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

std::unique_ptr<Object> Package::CreateObject(std::string_view package, std::string_view item) {
  const Package* p = Get(package);
  if (!p) {
    engine::log::Warn("UI package {} is not loaded; cannot create '{}'", package, item);
    return nullptr;
  }
  if (p->HasComponent(item)) {
    const json& def = p->impl_->components[std::string(item)];
    std::unique_ptr<Component> comp;
    std::string url = "ui://" + p->name_ + "/" + std::string(item);
    if (auto it = Extensions().find(url); it != Extensions().end()) {
      comp = it->second();
    } else {
      std::string kind = def.is_object() ? def.value("extension", std::string("component")) : "component";
      auto made = ObjectFactory::Make(kind);
      comp.reset(dynamic_cast<Component*>(made.get()));
      if (comp) {
        made.release();
      } else {
        engine::log::Warn("UI package {}, component {}: extension '{}' is no component kind; made a plain component",
                          p->name_, item, kind);
        comp = std::make_unique<Component>();
      }
    }
    comp->SetName(std::string(item));
    ++buildDepth;
    p->Build(item, *comp, buildDepth);
    --buildDepth;
    return comp;
  }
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
  if (depth > kMaxDepth) {
    engine::log::Error("{}: components nest deeper than {} (a cycle?); stopped", where.Text(), kMaxDepth);
    return false;
  }
  auto cit = impl_->components.find(std::string(component));
  if (cit == impl_->components.end() || !cit->is_object()) {
    engine::log::Warn("UI package {}: no component '{}'", name_, component);
    return false;
  }
  const json& def = *cit;
  target.SetOrigin(name_ + "/" + std::string(component));
  try {
    Vector2 size = Vec(Field(def, "size"), target.Size());
    target.SetSize(size.x, size.y);
    target.SetOpaque(def.value("opaque", true));
    if (def.contains("mask") && def["mask"].is_array()) {
      std::vector<Vector2> mask;
      for (const auto& p : def["mask"]) mask.push_back(Vec(p, {}));
      target.SetMask(std::move(mask));
    }
    for (const auto& c : Field(def, "controllers")) {
      std::vector<std::string> pages;
      for (const auto& page : Field(c, "pages")) pages.push_back(page.is_string() ? page.get<std::string>() : page.dump());
      target.AddController(c.value("name", std::string()), std::move(pages));
    }
  } catch (const json::exception& e) {
    engine::log::Warn("{}: bad value ({}); left as is", where.Text(), e.what());
  }

  // Children first, so gears and transitions can find them by name.
  std::vector<std::pair<Object*, const json*>> built;
  for (const auto& cd : Field(def, "children")) {
    if (!cd.is_object()) continue;
    std::string childName = cd.value("name", std::string());
    Where cw{name_, component, childName};
    try {
      std::string kind = cd.value("kind", std::string("component"));
      std::string src = cd.value("src", std::string());
      std::unique_ptr<Object> obj;
      bool isComponentKind = kind == "component" || kind == "button" || kind == "progress";
      if (isComponentKind && !src.empty()) {
        std::string_view srcPkg = name_, srcItem = src;
        SplitUrl(src, srcPkg, srcItem);
        const Package* from = Get(srcPkg);
        if (!from || !from->HasComponent(srcItem)) {
          engine::log::Warn("{}: no component '{}'; skipped", cw.Text(), src);
          continue;
        }
        obj = CreateObject(from->name_, srcItem);
      } else if (!ObjectFactory::Has(kind)) {
        engine::log::Warn("{}: unknown kind '{}'; skipped", cw.Text(), kind);
        continue;
      } else {
        obj = ObjectFactory::Make(kind);
      }
      if (!obj) continue;
      obj->SetName(childName);
      obj->SetOrigin(name_ + "/" + std::string(component) + "/" + childName);

      // Kind-specific content first: an image takes its picture's size unless given one.
      if (auto* img = dynamic_cast<Image*>(obj.get())) {
        const PictureSource* pic = src.starts_with("ui://") ? FindPicture(src) : Picture(src);
        if (!pic) {
          engine::log::Warn("{}: no picture '{}'; drawn empty", cw.Text(), src);
        } else {
          img->SetPicture(pic);
          img->SetSize(pic->width, pic->height);
        }
        img->SetColor(Col(Field(cd, "color"), Color::White(), cw));
      } else if (auto* mc = dynamic_cast<MovieClip*>(obj.get())) {
        std::vector<const PictureSource*> frames;
        for (const auto& f : Field(cd, "frames")) {
          std::string fname = f.is_string() ? f.get<std::string>() : "";
          const PictureSource* pic = Picture(fname);
          if (!pic) engine::log::Warn("{}: no picture '{}' for a frame; drawn empty", cw.Text(), fname);
          frames.push_back(pic);
        }
        if (!frames.empty() && frames[0]) mc->SetSize(frames[0]->width, frames[0]->height);
        mc->SetFrames(std::move(frames));
        mc->SetInterval(cd.value("interval", 0.1f));
        mc->SetColor(Col(Field(cd, "color"), Color::White(), cw));
        if (cd.value("playing", true)) mc->SetPlaying(true);
      }
      Vector2 size = Vec(Field(cd, "size"), obj->Size());
      obj->SetSize(size.x, size.y);
      Vector2 pivot = Vec(Field(cd, "pivot"), {0, 0});
      obj->SetPivot(pivot.x, pivot.y, cd.value("anchor", false));
      Vector2 xy = Vec(Field(cd, "xy"), {0, 0});
      obj->SetXY(xy.x, xy.y);
      Vector2 scale = Vec(Field(cd, "scale"), {1, 1});
      obj->SetScale(scale.x, scale.y);
      obj->SetRotation(cd.value("rotation", 0.0f));
      obj->SetAlpha(cd.value("alpha", 1.0f));
      obj->SetVisible(cd.value("visible", true));
      obj->SetTouchable(cd.value("touchable", true));
      obj->SetDraggable(cd.value("draggable", false));
      if (cd.value("grayed", false)) obj->SetGrayed(true);

      if (auto* text = dynamic_cast<TextField*>(obj.get())) {
        TextFormat f;
        f.font = cd.value("font", std::string());
        f.size = cd.value("fontSize", 24.0f);
        f.color = Col(Field(cd, "color"), Color::Black(), cw);
        f.align = HAlignOf(Field(cd, "align"), HAlign::Left);
        f.valign = VAlignOf(Field(cd, "valign"), VAlign::Top);
        f.lineSpacing = cd.value("lineSpacing", 0.0f);
        f.stroke = cd.value("stroke", 0.0f);
        f.strokeColor = Col(Field(cd, "strokeColor"), Color::Black(), cw);
        text->SetFormat(std::move(f));
        text->SetSingleLine(cd.value("singleLine", false));
        std::string a = cd.value("autoSize", std::string("none"));
        text->SetAutoSize(a == "both" ? AutoSize::Both : a == "height" ? AutoSize::Height : a == "shrink" ? AutoSize::Shrink
                                                                                                          : AutoSize::None);
        text->SetText(cd.value("text", std::string()));
      } else if (auto* loader = dynamic_cast<Loader*>(obj.get())) {
        std::string fill = cd.value("fill", std::string("scale"));
        loader->SetFill(fill == "none" ? LoaderFill::None : fill == "scaleFree" ? LoaderFill::ScaleFree
                        : fill == "matchWidth" ? LoaderFill::ScaleMatchWidth
                        : fill == "matchHeight" ? LoaderFill::ScaleMatchHeight : LoaderFill::Scale);
        loader->SetAlign(HAlignOf(Field(cd, "align"), HAlign::Center), VAlignOf(Field(cd, "valign"), VAlign::Middle));
        loader->SetColor(Col(Field(cd, "color"), Color::White(), cw));
        std::string url = cd.value("url", std::string());
        if (!url.empty() && !url.starts_with("ui://") && !url.starts_with("file://")) url = "ui://" + name_ + "/" + url;
        loader->SetUrl(url);
      } else if (auto* graph = dynamic_cast<Graph*>(obj.get())) {
        std::string shape = cd.value("shape", std::string("empty"));
        Color fill = Col(Field(cd, "fill"), Color::White(), cw);
        Color line = Col(Field(cd, "lineColor"), Color::Black(), cw);
        float lw = cd.value("lineWidth", 0.0f);
        std::vector<Vector2> pts;
        for (const auto& p : Field(cd, "points")) pts.push_back(Vec(p, {}));
        if (shape == "rect") graph->DrawRect(lw, line, fill, cd.value("corner", 0.0f));
        else if (shape == "ellipse") graph->DrawEllipse(lw, line, fill);
        else if (shape == "line" && pts.size() == 2) graph->DrawLine(pts[0], pts[1], std::max(1.0f, lw), fill);
        else if (shape == "polygon") graph->DrawPolygon(std::move(pts), fill);
        else if (shape != "empty") engine::log::Warn("{}: unknown shape '{}'; an empty holder", cw.Text(), shape);
        // A line or polygon given only by points takes their extent as its size (for hits and the tree).
        if (!cd.contains("size") && (shape == "line" || shape == "polygon")) {
          float mx = 0, my = 0;
          for (const auto& p : graph->Points()) {
            mx = std::max(mx, p.x + lw / 2);
            my = std::max(my, p.y + lw / 2);
          }
          graph->SetSize(mx, my);
        }
      } else if (auto* list = dynamic_cast<List*>(obj.get())) {
        std::string item = cd.value("itemRenderer", std::string());
        if (!item.empty() && !item.starts_with("ui://")) item = "ui://" + name_ + "/" + item;
        list->SetItemUrl(item);
        std::string layout = cd.value("layout", std::string("column"));
        list->SetLayout(layout == "row" ? ListLayout::Row : layout == "grid" ? ListLayout::Grid : ListLayout::Column,
                        cd.value("columns", 1), cd.value("lineGap", 0.0f), cd.value("columnGap", 0.0f));
        list->SetScrollable(cd.value("scroll", false));
        list->SetNumItems(cd.value("items", 0));
      }
      if (auto* button = dynamic_cast<Button*>(obj.get())) {
        if (cd.contains("title")) button->SetTitle(cd.value("title", std::string()));
        if (cd.contains("icon")) {
          std::string icon = cd.value("icon", std::string());
          if (!icon.empty() && !icon.starts_with("ui://") && !icon.starts_with("file://")) icon = "ui://" + name_ + "/" + icon;
          button->SetIcon(icon);
        }
        if (cd.contains("mode")) {
          std::string m = cd.value("mode", std::string("common"));
          button->SetMode(m == "check" ? ButtonMode::Check : m == "radio" ? ButtonMode::Radio : ButtonMode::Common);
        }
        if (cd.value("selected", false)) button->SetSelected(true);
      }
      if (auto* bar = dynamic_cast<ProgressBar*>(obj.get())) {
        if (cd.contains("max")) bar->SetMax(cd.value("max", 100.0));
        if (cd.contains("value")) bar->SetValue(cd.value("value", 0.0));
      }
      built.emplace_back(target.AddChild(std::move(obj)), &cd);
    } catch (const json::exception& e) {
      engine::log::Warn("{}: bad value ({}); skipped", cw.Text(), e.what());
    }
  }

  // Gears on the children, against this component's controllers.
  for (auto& [obj, cd] : built) {
    const json& gears = Field(*cd, "gears");
    if (!gears.is_object()) continue;
    Where cw{name_, component, obj->Name()};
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
      std::string ctrlName = gd.value("controller", std::string());
      Controller* ctrl = target.GetController(ctrlName);
      if (!ctrl) {
        engine::log::Warn("{}: gear '{}' names no controller '{}'; skipped", cw.Text(), key, ctrlName);
        continue;
      }
      try {
        Gear& gear = obj->AddGear(*type, *ctrl);
        if (*type == GearType::Display) {
          std::vector<int> pages;
          for (const auto& p : Field(gd, "pages")) pages.push_back(PageOf(*ctrl, p, cw));
          gear.SetDisplayPages(std::move(pages));
        }
        for (const auto& [page, v] : Field(gd, "values").items()) {
          int idx = PageOf(*ctrl, json(page), cw);
          if (idx < 0) continue;
          if (*type == GearType::Text || *type == GearType::Icon) {
            gear.SetText(idx, v.is_string() ? v.get<std::string>() : v.dump());
          } else {
            // A size or look value may give only its first numbers; the rest are the object's own.
            bool partial = *type == GearType::Size || *type == GearType::Look;
            gear.SetValue(idx, Values(v, partial ? gear.Default() : TweenValue{}, cw));
          }
        }
        if (gd.value("tween", false)) {
          auto ease = ParseEase(gd.value("ease", std::string("Quad.Out")));
          gear.SetTween(true, gd.value("duration", 0.3f), ease.value_or(Ease::QuadOut()));
        }
      } catch (const json::exception& e) {
        engine::log::Warn("{}: gear '{}' has a bad value ({}); skipped", cw.Text(), key, e.what());
      }
    }
  }

  // The initial pages drive the gears once.
  for (const auto& c : Field(def, "controllers")) {
    Controller* ctrl = target.GetController(c.value("name", std::string()));
    if (!ctrl) continue;
    int sel = c.value("selected", 0);
    for (const auto& [obj, cd] : built) obj->ApplyGears(*ctrl);
    if (sel != 0) ctrl->SetSelectedIndex(sel);
  }

  for (const auto& td : Field(def, "transitions")) {
    std::string tname = td.value("name", std::string());
    Where tw{name_, component, {}};
    std::vector<TransitionItem> items;
    for (const auto& id : Field(td, "items")) {
      try {
        TransitionItem it;
        it.time = id.value("time", 0.0f);
        it.target = id.value("target", std::string());
        std::string type = id.value("type", std::string());
        static constexpr std::pair<const char*, TransitionAction> kTypes[] = {
            {"xy", TransitionAction::XY},         {"size", TransitionAction::Size},
            {"scale", TransitionAction::Scale},   {"rotation", TransitionAction::Rotation},
            {"alpha", TransitionAction::Alpha},   {"color", TransitionAction::Color},
            {"visible", TransitionAction::Visible}, {"sound", TransitionAction::Sound},
            {"shake", TransitionAction::Shake},   {"transition", TransitionAction::Transition},
        };
        bool known = false;
        for (const auto& [n, a] : kTypes) {
          if (type == n) {
            it.action = a;
            known = true;
          }
        }
        if (!known) {
          engine::log::Warn("{}: transition '{}' has an item of unknown type '{}'; skipped", tw.Text(), tname, type);
          continue;
        }
        it.tween = id.value("tween", false);
        it.duration = id.value("duration", 0.0f);
        if (auto ease = ParseEase(id.value("ease", std::string("Quad.Out")))) it.ease = *ease;
        TweenValue def1 = it.action == TransitionAction::Scale ? TweenValue{1, 1} : TweenValue{};
        it.start = Values(id.contains("from") ? id["from"] : Field(id, "value"), def1, tw);
        it.end = Values(Field(id, "to"), it.start, tw);
        if (it.action == TransitionAction::Sound) {
          it.text = id.value("sound", std::string());
          it.start = {id.value("volume", 1.0f)};
        } else if (it.action == TransitionAction::Transition) {
          it.text = id.value("transition", std::string());
          it.start = {static_cast<float>(id.value("times", 1))};
        } else if (it.action == TransitionAction::Shake) {
          it.start = {id.value("amplitude", 4.0f)};
        }
        items.push_back(std::move(it));
      } catch (const json::exception& e) {
        engine::log::Warn("{}: transition '{}' has a bad item ({}); skipped", tw.Text(), tname, e.what());
      }
    }
    Transition* t = target.AddTransition(tname, std::move(items));
    if (td.value("autoPlay", false)) t->SetAutoPlay(true, td.value("autoPlayTimes", 1), td.value("autoPlayDelay", 0.0f));
  }

  if (auto* button = dynamic_cast<Button*>(&target)) {
    button->Setup();
    if (def.contains("mode")) {
      std::string m = def.value("mode", std::string("common"));
      button->SetMode(m == "check" ? ButtonMode::Check : m == "radio" ? ButtonMode::Radio : ButtonMode::Common);
    }
    button->SetDownScale(def.value("downScale", 1.0f));
  }
  if (auto* bar = dynamic_cast<ProgressBar*>(&target)) {
    bar->Setup();
    std::string t = def.value("titleType", std::string("percent"));
    bar->SetTitleType(t == "valueAndMax" ? ProgressTitle::ValueAndMax : t == "value" ? ProgressTitle::Value
                      : t == "max" ? ProgressTitle::Max : ProgressTitle::Percent);
    bar->SetMax(def.value("max", 100.0));
    bar->SetValue(def.value("value", 0.0));
  }
  for (const auto& t : target.Transitions()) t->StartAutoPlay();
  return true;
}

}  // namespace toolkit
