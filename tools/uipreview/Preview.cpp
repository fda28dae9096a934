/*
 * Draws one component of a UI package off-screen and reports which of its texts do not fit or have
 * no translation. Render drives the rest: it prepares a headless player and a stage, loads
 * packages, builds the component over an optional second one, applies the chosen pages and texts,
 * localizes the other texts, runs frames, takes the picture and checks the fit. Packages and the
 * localization table live outside Render, so its exits after the stage is made go through one
 * cleanup step. A failure fills the report's error and ends the run, while findings about texts
 * only add to its problems.
 */
#include "tools/uipreview/Preview.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "framework/lang/LgeMgr.h"
#include "framework/lang/MutilLge.h"
#include "framework/lang/TextSetters.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "platform/engine/Log.h"
#include "platform/headless/HeadlessPlayer.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlRasterizer.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Graph.h"
#include "platform/toolkit/List.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"
#include "platform/toolkit/TextField.h"
#include "platform/toolkit/TreePath.h"

namespace uipreview {

namespace {

// The program's default font (app/AppRun.cpp); the preview draws what the program draws.
constexpr const char* kDefaultFont = "DOSIS-SEMIBOLD";
constexpr float kFrame = 1.0f / 60;
constexpr float kSettle = 0.5f;
// A shrinking label smaller than this share of its size is hard to read on a phone.
constexpr float kMinShrink = 0.7f;
// Design units a laid-out text may exceed its box by before it counts as overflowing.
constexpr float kSlack = 1.5f;

// The whole string must be a non-negative number that fits an int: "12" gives 12, while "", "-1"
// and "2a" give nothing.
std::optional<int> Index(std::string_view s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || p != s.data() + s.size() || v < 0) return std::nullopt;
  return v;
}

// A descendant by '/'-separated names; a number picks the child at that index (list items).
toolkit::Object* Resolve(toolkit::Object* from, std::string_view path) {
  // An empty path returns the start object itself, so a page choice without a path reaches the
  // component's own controllers.
  toolkit::Object* at = from;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    auto* comp = dynamic_cast<toolkit::Component*>(at);
    // Only components have children, so a path that goes on below any other object finds nothing.
    if (!comp) return nullptr;
    // The name is tried before the index, so a child named "2" wins over the child at index 2.
    toolkit::Object* next = comp->GetChild(seg);
    if (!next) {
      if (auto i = Index(seg)) next = comp->GetChildAt(*i);
    }
    at = next;
  }
  return at;
}

using toolkit::PathOf;
using toolkit::Walk;

// The translation of a key, or nothing, without the lookup's log line for a miss: the
// preview asks about every text, and telling which are no keys is its own job.
std::optional<std::string> Translate(const std::string& key) {
  auto level = engine::log::GetLevel();
  // The level is raised only around this lookup and then put back, so the rest of the run logs as
  // before.
  engine::log::SetLevel(engine::log::Level::Error);
  auto value = MutilLge::GetValue(key);
  engine::log::SetLevel(level);
  return value;
}

// Texts that a player reads: letters or ideographs, not only digits and signs.
bool HasWords(std::string_view s) {
  // The unsigned type matters: isalpha is undefined for negative values, and UTF-8 bytes from 0x80
  // up must compare as such. "12/30" has no words, "Lv 3" does.
  for (unsigned char c : s) {
    if (std::isalpha(c) || c >= 0x80) return true;
  }
  return false;
}

// Turns a backslash followed by n, as typed on a command line, into a real line break. The search
// resumes after the inserted break.
std::string Unescape(std::string s) {
  for (size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1)) s.replace(at, 2, "\n");
  return s;
}

// Takes the current text of each field as its key and replaces it with the translation. Fields in
// keep were filled from the request and already hold final text, which would be looked up as a key
// by mistake. A miss is reported only if the text has words, so a plain "3" stays as it is. The
// label tells which component a problem belongs to.
void Localize(toolkit::Object* root, const std::set<const toolkit::Object*>& keep, std::vector<std::string>& problems,
              const std::string& label) {
  Walk(root, [&](toolkit::Object* o) {
    auto* text = dynamic_cast<toolkit::TextField*>(o);
    if (!text || keep.count(text) || text->Text().empty()) return;
    std::string key(text->Text());
    if (auto value = Translate(key)) {
      text->SetText(*value);
    } else if (HasWords(key)) {
      problems.push_back(label + PathOf(text, root) + ": \"" + key + "\" is no localization key");
    }
  });
}

// The height of one line of this text in its format: Arabic lines stand about twice as
// tall as their font size, Latin ones about 1.4 times.
float LineHeight(const toolkit::TextField& text) {
  // Measuring on a separate field leaves the layout of the real one untouched. Sizing to the text
  // in both directions makes the probe's height that of the unwrapped text.
  toolkit::TextField probe;
  probe.SetFormat(text.Format());
  probe.SetSingleLine(true);
  probe.SetText(std::string(text.Text()));
  probe.SetAutoSize(toolkit::AutoSize::Both);
  return probe.Height();
}

void CheckFit(toolkit::Object* root, std::vector<std::string>& problems) {
  Walk(root, [&](toolkit::Object* o) {
    auto* text = dynamic_cast<toolkit::TextField*>(o);
    if (!text || text->Text().empty() || !text->OnStage()) return;
    auto mode = text->GetAutoSize();
    // A field that grows both ways takes the size of its text and has no fixed box to exceed.
    if (mode == toolkit::AutoSize::Both) return;
    toolkit::Vector2 need = text->TextSize();
    float w = text->Width(), h = text->Height();
    char line[160];
    if (mode == toolkit::AutoSize::Shrink) {
      // The tighter direction decides. A 100 x 30 box with a 200 x 28 text gives 0.5 and is
      // reported as 50%; a 125 wide text gives 0.8 and passes. The lower bound of 1 prevents a
      // division by zero.
      float s = std::min({1.0f, w / std::max(need.x, 1.0f), h / std::max(need.y, 1.0f)});
      if (s >= kMinShrink) return;
      std::snprintf(line, sizeof line, ": shrinks to %.0f%% (box %.0f x %.0f, text %.0f x %.0f)", s * 100, w, h, need.x,
                    need.y);
    } else {
      // One line may stand taller than its box (the glyphs still fit); more lines than fit may not.
      float one = LineHeight(*text);
      bool wide = need.x > w + kSlack;
      bool tall = mode != toolkit::AutoSize::Height && need.y > std::max(h, one) + kSlack;
      if (!wide && !tall) return;
      std::snprintf(line, sizeof line, ": overflows (box %.0f x %.0f, text %.0f x %.0f)", w, h, need.x, need.y);
    }
    problems.push_back(PathOf(text, root) + " \"" + std::string(text->Text()) + "\"" + line);
  });
}

// Returns null with error filled when either the package or the component is not found. The caller
// owns the result until it hands it to the stage.
std::unique_ptr<toolkit::Component> Make(const std::string& package, const std::string& component, std::string& error) {
  if (!toolkit::Package::Load("UI/" + package)) {
    error = "package " + package + " cannot be loaded";
    return nullptr;
  }
  auto view = toolkit::Package::Create<toolkit::Component>(package, component);
  if (!view) error = "package " + package + " has no component " + component;
  return view;
}

bool SelectPage(toolkit::Object* root, const PageChoice& choice, std::string& error) {
  auto* comp = dynamic_cast<toolkit::Component*>(Resolve(root, choice.path));
  toolkit::Controller* c = comp ? comp->GetController(choice.controller) : nullptr;
  if (!c) {
    error = "no controller " + choice.controller + (choice.path.empty() ? "" : " at " + choice.path);
    return false;
  }
  int page = c->PageIndex(choice.page);
  // A page name goes first and an index is the fallback, so "1" picks a page of that name if there
  // is one. The range check below is needed because a parsed index may lie past the last page.
  if (page < 0) page = Index(choice.page).value_or(-1);
  if (page < 0 || page >= c->PageCount()) {
    error = "controller " + choice.controller + " has no page " + choice.page;
    return false;
  }
  c->SetSelectedIndex(page);
  return true;
}

}  // namespace

// Splits at the last '=' and then at the last ':' before it: "list/2:model=2" gives path "list/2",
// controller "model" and page "2". An empty controller or page is refused, an empty path is not.
std::optional<PageChoice> ParsePage(const std::string& spec) {
  size_t eq = spec.rfind('=');
  if (eq == std::string::npos || eq + 1 == spec.size()) return std::nullopt;
  std::string left = spec.substr(0, eq);
  PageChoice c;
  c.page = spec.substr(eq + 1);
  size_t colon = left.rfind(':');
  if (colon != std::string::npos) {
    c.path = left.substr(0, colon);
    left = left.substr(colon + 1);
  }
  if (left.empty()) return std::nullopt;
  c.controller = left;
  return c;
}

std::optional<TextChoice> ParseText(const std::string& spec) {
  // The first '=' ends the path, so the key and the arguments may contain more of them.
  // "a/b=KEY|3|x" gives path "a/b", key "KEY" and arguments "3" and "x"; a trailing '|' adds an
  // empty argument.
  size_t eq = spec.find('=');
  if (eq == std::string::npos || eq == 0) return std::nullopt;
  TextChoice c;
  c.path = spec.substr(0, eq);
  std::string rest = spec.substr(eq + 1);
  size_t bar = rest.find('|');
  c.key = rest.substr(0, bar);
  while (bar != std::string::npos) {
    size_t next = rest.find('|', bar + 1);
    c.args.push_back(Unescape(rest.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1)));
    bar = next;
  }
  return c;
}

// Matches exactly, including case, and returns the name even when given a file code. Render relies
// on the empty result to refuse a language.
std::string LanguageName(const std::string& nameOrCode) {
  for (const auto& l : kLanguages) {
    if (l.name == nameOrCode || l.fileCode == nameOrCode) return std::string(l.name);
  }
  return {};
}

Report Render(const Request& request) {
  Report report;
  std::string language = LanguageName(request.language);
  if (language.empty()) {
    report.error = "unknown language " + request.language;
    return report;
  }
  engine::HeadlessPlayer player;
  player.Res().SetRoot(request.resources);
  player.SetSystemLanguage(language);
  // No stored choice: the localization takes the player's system language.
  PlayerPrefsMgr prefs;
  // Drops whatever an earlier Render may have left, so this one starts from its own language.
  MutilLge::Clear();

  sdl::SdlRasterizer raster;
  auto stage = std::make_unique<toolkit::Stage>(&raster);
  stage->SetDesignSize(toolkit::Stage::kDesignWidth, toolkit::Stage::kDesignHeight);
  stage->SetScreenSize(static_cast<int>(toolkit::Stage::kDesignWidth), static_cast<int>(toolkit::Stage::kDesignHeight));
  stage->SetDefaultFont(kDefaultFont);
  stage->SetClearColor(engine::Color::Black());

  // The stage goes first because its objects were made from the packages removed next. The error
  // exits below call this through the comma operator and then return the report.
  auto finish = [&] {
    stage.reset();
    toolkit::Package::RemoveAll();
    MutilLge::Clear();
  };

  for (const auto& name : request.loads) {
    if (!toolkit::Package::Load("UI/" + name)) {
      report.error = "package " + name + " cannot be loaded";
      return finish(), report;
    }
  }
  for (const auto& dir : request.packageDirs) {
    if (!toolkit::Package::LoadFromDir(dir)) {
      report.error = "no package in " + dir.string();
      return finish(), report;
    }
  }

  toolkit::Component* below = nullptr;
  if (!request.under.empty()) {
    size_t slash = request.under.find('/');
    if (slash == std::string::npos) {
      report.error = "--under takes Package/Component";
      return finish(), report;
    }
    auto made = Make(request.under.substr(0, slash), request.under.substr(slash + 1), report.error);
    if (!made) return finish(), report;
    made->MakeFullScreen();
    // The stage takes ownership, so this pointer is good only until finish resets the stage.
    // Adding it before the previewed component puts it underneath.
    below = stage->Root().Add(std::move(made));
  }

  auto view = Make(request.package, request.component, report.error);
  if (!view) return finish(), report;
  // Both sides must reach the design size for a component to count as a full window.
  bool full = view->Width() >= toolkit::Stage::kDesignWidth && view->Height() >= toolkit::Stage::kDesignHeight;
  if (full) {
    view->MakeFullScreen();
  } else {
    // A part on its own sits in the middle of a plain sky-coloured screen.
    if (!below) stage->SetClearColor(engine::Color::FromRGBA8(0xEA, 0xF4, 0xFF));
    // Rounding keeps the part on whole units: on a 720 x 1280 stage, a 200 x 100 part lands at
    // 260, 590.
    view->SetXY(std::round((toolkit::Stage::kDesignWidth - view->Width()) / 2),
                std::round((toolkit::Stage::kDesignHeight - view->Height()) / 2));
  }
  toolkit::Component* root = stage->Root().Add(std::move(view));

  // A path that starts with "^" names an object of the component beneath.
  auto target = [&](const std::string& path, toolkit::Object*& owner) -> std::string {
    // "^/list/2" and "^list/2" both leave "list/2", and "^" alone leaves the empty path, meaning
    // the lower component itself. Without such a component the owner is null, and the callers turn
    // that into an error.
    bool under = path.starts_with("^");
    owner = under ? static_cast<toolkit::Object*>(below) : root;
    std::string rest = under ? path.substr(path.starts_with("^/") ? 2 : 1) : path;
    return rest;
  };
  for (const auto& p : request.pages) {
    toolkit::Object* owner = nullptr;
    PageChoice local = p;
    local.path = target(p.path, owner);
    if (!owner || !SelectPage(owner, local, report.error)) {
      if (!owner) report.error = "no component beneath for " + p.path;
      return finish(), report;
    }
  }
  std::set<const toolkit::Object*> keep;
  for (const auto& t : request.texts) {
    toolkit::Object* owner = nullptr;
    std::string path = target(t.path, owner);
    toolkit::Object* field = owner ? Resolve(owner, path) : nullptr;
    // A button is replaced by its title field, so that keep holds the text field Localize will
    // meet.
    if (auto* button = dynamic_cast<toolkit::Button*>(field)) field = button->TitleField();
    if (!field) {
      report.error = "no text at " + t.path;
      return finish(), report;
    }
    // A key without a translation is shown as given, so literal text can be tried out too.
    std::string text = Translate(t.key).value_or(t.key);
    field->SetText(FormatPlaceholders(text, t.args));
    keep.insert(field);
  }
  if (below) Localize(below, keep, report.problems, request.under + ": ");
  Localize(root, keep, report.problems, "");

  // Half a second by default: page changes that tween (a switch's knob) have arrived by then.
  float seconds = request.seconds.value_or(kSettle);
  if (!request.transition.empty()) {
    toolkit::Transition* t = root->GetTransition(request.transition);
    if (!t) {
      report.error = "no transition " + request.transition;
      return finish(), report;
    }
    // An explicit time wins over the transition's length. The extra frame carries the stepped time
    // past the end of the transition.
    if (!request.seconds) seconds = t->TotalDuration() + kFrame;
    t->Play();
  }
  for (float run = 0; run < seconds; run += kFrame) stage->Update(kFrame);
  // Gives the stage one update even when the requested time is 0 and the loop does not run.
  stage->Update(0);

  report.rendered = sdl::Screenshot(*stage, raster, request.output);
  if (!report.rendered) report.error = "cannot render or write " + request.output.string();
  // Runs after the frames, so it judges the layout seen in the picture, and only for the component
  // itself, not the one beneath. This and the tree dump need root, so both come before finish.
  CheckFit(root, report.problems);
  if (request.tree) report.tree = stage->DumpTree(root);
  finish();
  return report;
}

}  // namespace uipreview
