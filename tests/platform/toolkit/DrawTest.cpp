// What the tree hands a renderer: spans for flat shapes, clipped triangles under masks,
// nothing for what is off screen. A recording renderer stands in for SDL.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "platform/toolkit/Graph.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/TextField.h"
#include "tests/platform/toolkit/ToolkitWorld.h"

namespace {

// Keeps what the stage sends for later checks. Begin does not clear it, so calls and shapes add up
// over several draws; a test that wants one draw alone assigns a fresh value first. Textures,
// indices and colours passed to the calls are dropped, apart from the colours inside the vertices.
struct Recorder final : toolkit::IRenderer {
  int triangleCalls = 0, spanCalls = 0;
  std::vector<toolkit::Vertex> vertices;
  std::vector<toolkit::Rect> spans;
  void Begin(engine::Color) override {}
  void DrawTriangles(toolkit::TextureId, std::span<const toolkit::Vertex> v, std::span<const int>) override {
    ++triangleCalls;
    vertices.insert(vertices.end(), v.begin(), v.end());
  }
  void FillRects(engine::Color, std::span<const toolkit::Rect> r) override {
    ++spanCalls;
    spans.insert(spans.end(), r.begin(), r.end());
  }
  void End() override {}
};

// Adds a filled rectangle without a border, to the root when no parent is given. The parent owns
// it, and the returned pointer is for changing it afterwards.
toolkit::Graph* AddRect(ToolkitWorld& w, toolkit::Rect r, float corner = 0, toolkit::Component* parent = nullptr) {
  auto g = std::make_unique<toolkit::Graph>();
  g->SetXY(r.x, r.y);
  g->SetSize(r.w, r.h);
  g->DrawRect(0, engine::Color::Black(), {0.2f, 0.4f, 0.6f, 1}, corner);
  return (parent ? parent : &w.Root())->Add(std::move(g));
}

TEST(Draw, FlatShapesAreSpansUntilTurnedOrMasked) {
  ToolkitWorld w;
  // This screen shows each design unit as two pixels, so the rectangle at 10, 20 of 100 by 50 must
  // arrive at 20, 40 as 200 by 100.
  w.stage->SetScreenSize(1440, 2560);
  auto* g = AddRect(w, {10, 20, 100, 50});
  Recorder rec;
  w.stage->Draw(rec);
  EXPECT_EQ(rec.triangleCalls, 0);
  ASSERT_EQ(rec.spans.size(), 1u);
  EXPECT_EQ(rec.spans[0], (toolkit::Rect{20, 40, 200, 100})) << "spans are in screen pixels";

  // Rounded corners: one-pixel rows at the corners and a block between them, without overlap.
  g->DrawRect(0, engine::Color::Black(), {0.2f, 0.4f, 0.6f, 1}, 10);
  rec = {};
  w.stage->Draw(rec);
  // Summing the spans gives the true area only when none overlap, so the sum checks both shape and
  // overlap. The radius of 10 is 20 pixels here, and the four corners cut (4 - pi) * 400, about
  // 343 pixels, from 20000. The tolerance is about 197 pixels, so a rectangle with uncut corners
  // would fail.
  float area = 0;
  for (const auto& r : rec.spans) area += r.w * r.h;
  float exact = 200 * 100 - (4 - 3.14159f) * 20 * 20;
  EXPECT_NEAR(area, exact, exact * 0.01);

  // A turned shape no longer fits upright rectangles, so it has to go out as triangles, in one
  // call.
  g->SetRotation(10);
  rec = {};
  w.stage->Draw(rec);
  EXPECT_EQ(rec.spanCalls, 0);
  EXPECT_EQ(rec.triangleCalls, 1);
}

TEST(Draw, MaskClipsTrianglesToTheConvexPolygon) {
  ToolkitWorld w;
  auto* holder = w.AddBox(100, 100, 100, 100);
  holder->SetMask({{50, 0}, {100, 50}, {50, 100}, {0, 50}});  // a diamond
  holder->SetRotation(30);
  // The rectangle reaches far past the mask on every side, so the vertices within the diamond can
  // only come from clipping.
  AddRect(w, {-400, -400, 900, 900}, 0, holder);
  Recorder rec;
  w.stage->Draw(rec);
  ASSERT_GE(rec.vertices.size(), 3u);
  // Every vertex lies on or inside the diamond as placed on screen.
  std::vector<engine::Vector2> diamond;
  for (auto p : holder->Mask()) diamond.push_back(holder->LocalToGlobal(p));
  for (const auto& v : rec.vertices) {
    // Going back to the holder's coordinates undoes its rotation. There the diamond is the set of
    // points whose x and y distances from 50, 50 add up to at most 50: the corner 100, 50 gives 50
    // + 0, and the edge point 75, 25 gives 25 + 25. The extra 0.01 absorbs float rounding.
    auto local = holder->GlobalToLocal({v.x, v.y});
    EXPECT_LE(std::abs(local.x - 50) + std::abs(local.y - 50), 50.01f) << v.x << "," << v.y;
  }
  EXPECT_EQ(rec.spanCalls, 0);
}

TEST(Draw, NestedMaskClipsToBothMasks) {
  ToolkitWorld w;
  auto* outer = w.AddBox(100, 100, 100, 100);
  outer->SetMask({{50, 0}, {100, 50}, {50, 100}, {0, 50}});  // a diamond
  // A square over the diamond's right half: what shows is the diamond's right half.
  auto* inner = w.AddBox(50, -20, 100, 140, outer);
  inner->SetMask({{0, 0}, {100, 0}, {100, 140}, {0, 140}});
  AddRect(w, {-400, -400, 900, 900}, 0, inner);
  Recorder rec;
  w.stage->Draw(rec);
  ASSERT_GE(rec.vertices.size(), 3u);
  for (const auto& v : rec.vertices) {
    auto local = outer->GlobalToLocal({v.x, v.y});
    EXPECT_LE(std::abs(local.x - 50) + std::abs(local.y - 50), 50.01f) << v.x << "," << v.y;
    // The diamond check above would pass with the inner mask ignored; this one fails then, because
    // the left half would show.
    EXPECT_GE(local.x, 49.99f) << v.x << "," << v.y;
  }

  // Masks that do not meet show nothing, and nothing is sent.
  inner->SetXY(300, 0);
  rec = {};
  w.stage->Draw(rec);
  EXPECT_EQ(rec.triangleCalls + rec.spanCalls, 0);
}

TEST(Draw, ClipGeometry) {
  // A unit square against a triangle covering its lower-left half: a triangle of area 0.5.
  std::vector<toolkit::ClipVertex> square = {{0, 0, 0, 0}, {1, 0, 1, 0}, {1, 1, 1, 1}, {0, 1, 0, 1}};
  std::vector<engine::Vector2> tri = {{0, 0}, {1, 1}, {0, 1}};
  std::vector<toolkit::ClipVertex> out, scratch;
  toolkit::ClipConvex(square, tri, out, scratch);
  // The shoelace sum over the outline, with the modulo joining the last point to the first. It is
  // twice the signed area, and its sign depends on the winding, hence the abs and the halving.
  double area = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const auto& p = out[i];
    const auto& q = out[(i + 1) % out.size()];
    area += p.x * q.y - q.x * p.y;
  }
  EXPECT_NEAR(std::abs(area) / 2, 0.5, 1e-6);
  // In the square u equals x at every corner, so it must still do so at every point of the result.
  for (const auto& v : out) EXPECT_NEAR(v.u, v.x, 1e-6) << "texture coordinates follow the cut";
  // Masks that do not overlap hide everything.
  std::vector<engine::Vector2> far = {{5, 5}, {6, 5}, {6, 6}};
  std::vector<engine::Vector2> none;
  toolkit::IntersectConvex(tri, far, none);
  EXPECT_TRUE(none.empty());
}

// Each object is left out for a different reason: beyond the left edge, hidden, fully transparent,
// or a picture beyond the right edge. One that slipped through would raise the call counts.
TEST(Draw, OffScreenAndHiddenObjectsCostNothing) {
  ToolkitWorld w;
  AddRect(w, {-500, 10, 100, 100});
  AddRect(w, {10, 10, 100, 100})->SetVisible(false);
  auto* faded = AddRect(w, {10, 10, 100, 100});
  faded->SetAlpha(0);
  ASSERT_TRUE(toolkit::Package::Load("Sample"));
  auto img = std::make_unique<toolkit::Image>();
  img->SetPicture(toolkit::Package::FindPicture("ui://Sample/coin"));
  img->SetXY(900, 10);
  img->SetSize(64, 64);
  w.Root().Add(std::move(img));
  Recorder rec;
  w.stage->Draw(rec);
  EXPECT_EQ(rec.triangleCalls + rec.spanCalls, 0);
  EXPECT_EQ(w.raster.PictureRequests(), 0) << "a picture off screen is not even rasterised";
}

TEST(Draw, PlainTextIsTintedWhenDrawnStrokedAndRichTextIsColouredWhenRasterised) {
  struct Texts final : toolkit::IRasterizer {
    int requests = 0;
    std::vector<engine::Color> runColors;
    toolkit::TextureRef AcquireText(const toolkit::TextRequest& r) override {
      // Cleared on each request, so it holds the run colours of the latest one only.
      runColors.clear();
      for (const auto& run : r.runs) runColors.push_back(run.color);
      return {static_cast<toolkit::TextureId>(++requests), 100, 30};
    }
    toolkit::TextureRef AcquirePicture(const toolkit::PictureRequest&) override { return {}; }
    void Release(toolkit::TextureId) override {}
  };
  struct Case {
    const char* what;
    bool rich;
    float stroke;
    bool tinted;
  };
  const Case cases[] = {{"plain", false, 0, true}, {"stroked", false, 2, false}, {"rich", true, 0, false}};
  const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  for (const auto& c : cases) {
    // Declared before the world, so it outlives the stage that keeps using it.
    Texts texts;
    ToolkitWorld w;
    // The world's own stage goes first, so that two stages never exist side by side.
    w.stage.reset();
    w.stage = std::make_unique<toolkit::Stage>(&texts);
    std::unique_ptr<toolkit::TextField> made;
    if (c.rich) {
      made = std::make_unique<toolkit::RichTextField>();
    } else {
      made = std::make_unique<toolkit::TextField>();
    }
    auto* field = w.Root().Add(std::move(made));
    field->SetSize(200, 40);
    toolkit::TextFormat f;
    f.color = red;
    f.stroke = c.stroke;
    field->SetFormat(f);
    field->SetText("abc");
    Recorder rec;
    w.stage->Draw(rec);
    ASSERT_EQ(texts.runColors.size(), 1u) << c.what;
    // Plain text is rasterised white and gets its red from the vertices. For the other two the red
    // is already in the texture, so the vertices must stay white or the colour would be applied
    // twice.
    EXPECT_EQ(texts.runColors[0], c.tinted ? engine::Color::White() : red) << c.what;
    ASSERT_FALSE(rec.vertices.empty()) << c.what;
    // Green tells the two apart: a red tint has 0 there, a white one 255.
    EXPECT_EQ(rec.vertices[0].g, c.tinted ? 0 : 255) << c.what << ": the tint goes on the vertices";

    int before = texts.requests;
    field->SetColor(blue);
    w.stage->Draw(rec);
    EXPECT_EQ(texts.requests, before + (c.tinted ? 0 : 1)) << c.what << ": only untinted text is rasterised again";
  }
}

TEST(Draw, AResizingClipMakesItsOtherFramesAtTheSteppedSizeTheShownOneTakes) {
  // Counts the textures first asked for at each draw: (file, size) pairs not seen before.
  struct Keys final : toolkit::IRasterizer {
    std::set<std::tuple<std::string, int, int>> made;
    int fresh = 0;
    toolkit::TextureId next = 1;
    toolkit::TextureRef AcquireText(const toolkit::TextRequest&) override { return {}; }
    toolkit::TextureRef AcquirePicture(const toolkit::PictureRequest& r) override {
      // The second part of what emplace returns is true just for a new key, so a repeated file and
      // size adds 0.
      fresh += made.emplace(std::string(r.file), r.widthPx, r.heightPx).second;
      return {next++, r.widthPx, r.heightPx};
    }
    void Release(toolkit::TextureId) override {}
  };
  Keys keys;
  ToolkitWorld w;
  w.stage.reset();
  w.stage = std::make_unique<toolkit::Stage>(&keys);
  // At the design size one unit is one pixel, so the sizes requested can be compared directly with
  // the clip's size.
  w.stage->SetScreenSize(toolkit::Stage::kDesignWidth, toolkit::Stage::kDesignHeight);
  toolkit::PictureSource frames[3] = {{"wave0.svg", 100, 10, "t/0"}, {"wave1.svg", 100, 10, "t/1"}, {"wave2.svg", 100, 10, "t/2"}};
  auto* clip = w.Root().Add(std::make_unique<toolkit::MovieClip>());
  clip->SetFrames({&frames[0], &frames[1], &frames[2]});
  clip->SetInterval(0.1f);
  clip->SetPlaying(true);
  clip->SetSize(100, 10);
  Recorder rec;
  // Draws the shown frame, then ticks by exactly one interval to reach the next, for as many steps
  // as there are frames. Returns how many new file and size pairs that took.
  auto drawEachFrame = [&] {
    int before = keys.fresh;
    for (int i = 0; i < clip->FrameCount(); ++i) {
      w.stage->Draw(rec);
      clip->Tick(0.1f);
    }
    return keys.fresh - before;
  };
  EXPECT_EQ(drawEachFrame(), 3) << "each frame at its own exact size";

  // The surface rises: the shown frame moves to a stepped size, and the others are made at it.
  clip->SetSize(100, 24);
  w.stage->Draw(rec);
  // Three keys came from the exact size of 100 by 10. A single draw at the new size adds three
  // more, one per frame, although it shows just one of them.
  EXPECT_EQ(keys.fresh, 3 + 3);
  clip->Tick(0.1f);
  EXPECT_EQ(drawEachFrame(), 0) << "the frames shown later find their stepped textures made";
  // The clip is 100 by 24, but the picture is requested at 128 by 32.
  EXPECT_EQ(keys.made.count(std::make_tuple(std::string("wave2.svg"), 128, 32)), 1u);
}

}  // namespace
