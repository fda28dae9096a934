// What a player would see wrong with a window's texts: a "{n}" left unfilled, a text that
// does not fit its field (or has to shrink below readability, or well below the captions
// beside it), one whose drawn bounds run across the edge of a button it does not belong to,
// or one that something solid drawn after it beside it covers.
#pragma once

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "platform/toolkit/Button.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Graph.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/List.h"
#include "platform/toolkit/TextField.h"
#include "platform/toolkit/TreePath.h"

namespace window_walk {

// A shrinking label smaller than this share of its size is hard to read on a phone.
inline constexpr float kMinShrink = 0.7f;
// Design units a laid-out text may exceed its box by (antialiasing) before it counts.
inline constexpr float kSlack = 1.5f;

inline bool Shown(const toolkit::Object* o) {
  for (; o; o = o->Parent()) {
    if (!o->Visible() || o->Alpha() <= 0.01f) return false;
  }
  return true;
}

using toolkit::PathOf;
using toolkit::Walk;

inline toolkit::Rect GlobalOf(const toolkit::Object& o, toolkit::Rect local) {
  engine::Vector2 a = o.LocalToGlobal({local.x, local.y});
  engine::Vector2 b = o.LocalToGlobal({local.x + local.w, local.y + local.h});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

inline bool Inside(const toolkit::Rect& in, const toolkit::Rect& out) {
  return in.x >= out.x - kSlack && in.y >= out.y - kSlack && in.x + in.w <= out.x + out.w + kSlack &&
         in.y + in.h <= out.y + out.h + kSlack;
}

inline bool IsAncestor(const toolkit::Object* a, const toolkit::Object* of) {
  for (const toolkit::Object* o = of; o; o = o->Parent()) {
    if (o == a) return true;
  }
  return false;
}

// One line per problem, "path: what".
inline std::vector<std::string> TextProblems(toolkit::Component& root) {
  static const std::regex placeholder(R"(\{\d+\})");
  std::vector<toolkit::Button*> buttons;
  Walk(&root, [&](toolkit::Object* o) {
    if (auto* b = dynamic_cast<toolkit::Button*>(o); b && Shown(b)) buttons.push_back(b);
  });
  std::vector<std::string> problems;
  // Labels of the same kind side by side (the captions of a row of buttons) should read at one
  // size: a caption shrunk well below its neighbours looks like a mistake.
  struct Caption {
    toolkit::TextField* text;
    float scale;
  };
  std::vector<std::pair<std::string, std::vector<Caption>>> rows;
  Walk(&root, [&](toolkit::Object* o) {
    auto* text = dynamic_cast<toolkit::TextField*>(o);
    if (!text || text->Text().empty() || !Shown(text) || text->GetAutoSize() != toolkit::AutoSize::Shrink) return;
    const toolkit::Object* owner = text->Parent();
    if (!dynamic_cast<const toolkit::Button*>(owner) || !owner->Parent()) return;
    toolkit::Vector2 need = text->TextSize();
    float s = std::min({1.0f, text->Width() / std::max(need.x, 1.0f), text->Height() / std::max(need.y, 1.0f)});
    char key[96];
    std::snprintf(key, sizeof key, "%p/%s/%.0f/%.0f", static_cast<const void*>(owner->Parent()), text->Name().c_str(),
                  text->Format().size, text->Width());
    auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == key; });
    if (it == rows.end()) it = rows.insert(rows.end(), {key, {}});
    it->second.push_back({text, s});
  });
  for (const auto& [key, row] : rows) {
    if (row.size() < 3) continue;
    float best = 0;
    for (const auto& c : row) best = std::max(best, c.scale);
    for (const auto& c : row) {
      if (c.scale < best - 0.12f) {
        char line[96];
        std::snprintf(line, sizeof line, ": shrinks to %.0f%% beside neighbours at %.0f%%", c.scale * 100, best * 100);
        problems.push_back(PathOf(c.text, &root) + " \"" + std::string(c.text->Text()) + "\"" + line);
      }
    }
  }
  Walk(&root, [&](toolkit::Object* o) {
    auto* text = dynamic_cast<toolkit::TextField*>(o);
    if (!text || text->Text().empty() || !Shown(text)) return;
    std::string shown(text->Text());
    std::string where = PathOf(text, &root) + " \"" + shown + "\"";
    if (std::regex_search(shown, placeholder)) problems.push_back(where + ": placeholder left unfilled");
    auto mode = text->GetAutoSize();
    toolkit::Vector2 need = text->TextSize();
    float w = text->Width(), h = text->Height();
    char line[160];
    if (mode == toolkit::AutoSize::Shrink) {
      float s = std::min({1.0f, w / std::max(need.x, 1.0f), h / std::max(need.y, 1.0f)});
      if (s < kMinShrink) {
        std::snprintf(line, sizeof line, ": shrinks to %.0f%% (box %.0f x %.0f, text %.0f x %.0f)", s * 100, w, h, need.x,
                      need.y);
        problems.push_back(where + line);
      }
    } else if (mode != toolkit::AutoSize::Both) {
      // A single line may stand a little taller than a tight box; more lines than fit may not.
      bool wide = need.x > w + kSlack;
      bool tall = mode == toolkit::AutoSize::None && need.y > std::max(h, text->Format().size * 1.6f) + kSlack;
      if (wide || tall) {
        std::snprintf(line, sizeof line, ": overflows (box %.0f x %.0f, text %.0f x %.0f)", w, h, need.x, need.y);
        problems.push_back(where + line);
      }
    }
    toolkit::Rect drawn = GlobalOf(*text, text->DrawnRect());
    if (drawn.w <= 0 || drawn.h <= 0) return;
    // Something solid drawn after the text beside it (a button face, an icon) covers it.
    if (const toolkit::Component* parent = text->Parent()) {
      bool after = false;
      for (const auto& sibling : parent->Children()) {
        if (sibling.get() == text) {
          after = true;
          continue;
        }
        // A turned object (the wheel's pointer) sweeps across what it points at by design, and
        // its upright box says little about where it is drawn.
        if (!after || !Shown(sibling.get()) || sibling->Alpha() < 0.5f || sibling->Rotation() != 0) continue;
        // Only what draws itself over its whole box counts: a picture, or a shape of solid fill
        // (a component's box is mostly empty).
        const auto* g = dynamic_cast<const toolkit::Graph*>(sibling.get());
        bool solid = g ? g->Shape() != toolkit::GraphShape::Empty && g->Shape() != toolkit::GraphShape::Line &&
                             g->GetColor().a >= 0.5f
                       : dynamic_cast<const toolkit::Image*>(sibling.get()) != nullptr;
        if (!solid) continue;
        toolkit::Rect r = sibling->GlobalRect();
        toolkit::Rect core{r.x + kSlack, r.y + kSlack, r.w - 2 * kSlack, r.h - 2 * kSlack};
        if (core.w > 0 && core.h > 0 && drawn.Overlaps(core)) {
          std::snprintf(line, sizeof line, " (text %.0f,%.0f %.0fx%.0f; it %.0f,%.0f %.0fx%.0f)", drawn.x, drawn.y, drawn.w,
                        drawn.h, r.x, r.y, r.w, r.h);
          problems.push_back(where + ": runs under " + PathOf(sibling.get(), &root) + line);
        }
      }
    }
    for (toolkit::Button* b : buttons) {
      if (IsAncestor(b, text)) continue;
      toolkit::Rect br = b->GlobalRect();
      toolkit::Rect core{br.x + kSlack, br.y + kSlack, br.w - 2 * kSlack, br.h - 2 * kSlack};
      // A label drawn wholly on a button is its caption; one that runs across its edge collides.
      if (drawn.Overlaps(core) && !Inside(drawn, br)) {
        std::snprintf(line, sizeof line, " (text %.0f,%.0f %.0fx%.0f; button %.0f,%.0f %.0fx%.0f)", drawn.x, drawn.y,
                      drawn.w, drawn.h, br.x, br.y, br.w, br.h);
        problems.push_back(where + ": runs across the edge of button " + PathOf(b, &root) + line);
      }
    }
  });
  return problems;
}

}  // namespace window_walk

using window_walk::TextProblems;
