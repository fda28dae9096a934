// The toolkit's speed goals on the software renderer at 720 x 1280: one frame of a busy
// scene against the 16.7 ms budget, a cold start to the first drawn frame, and the
// allocations of a frame once warmed up (counted by the operator new of this binary).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/AllocCounter.h"
#include "bench/support/FrameStats.h"
#include "bench/support/PhoneScreen.h"
#include "platform/headless/HeadlessPlayer.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlRasterizer.h"
#include "platform/toolkit/Graph.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"
#include "platform/toolkit/TextField.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const char* kSample = WS_SOURCE_DIR "/tests/platform/toolkit/fixtures/Sample";

// 20 cards, each a rounded panel with two labels and two bottles; a bottle is a turned
// component holding a masked liquid picture and the glass over it. 240 objects, 40 text
// fields, 40 rotated masked images, 60 tweens running forever.
void BuildScene(toolkit::Stage& stage) {
  using namespace toolkit;
  const PictureSource* liquid = Package::FindPicture("ui://Sample/button");
  const PictureSource* glass = Package::FindPicture("ui://Sample/bottle");
  for (int i = 0; i < 20; ++i) {
    auto card = std::make_unique<Component>();
    card->SetXY(static_cast<float>(20 + (i % 4) * 175), static_cast<float>(20 + (i / 4) * 250));
    card->SetSize(165, 240);
    auto bg = std::make_unique<Graph>();
    bg->SetSize(165, 240);
    bg->DrawRect(2, Color::White(), Color::FromRGBA8(43, 58, 94), 18);
    card->AddChild(std::move(bg));
    for (int t = 0; t < 2; ++t) {
      auto text = std::make_unique<TextField>();
      text->SetXY(8, static_cast<float>(6 + t * 30));
      text->SetSize(150, 30);
      TextFormat f;
      f.size = 22;
      f.color = Color::White();
      f.align = HAlign::Center;
      text->SetFormat(f);
      text->SetText(t == 0 ? "Level " + std::to_string(i + 1) : (i % 2 ? "水排序拼图" : "فرز الماء"));
      card->AddChild(std::move(text));
    }
    for (int b = 0; b < 2; ++b) {
      auto bottle = std::make_unique<Component>();
      bottle->SetSize(43, 158);
      bottle->SetPivot(0.5f, 0.5f, true);
      bottle->SetXY(static_cast<float>(45 + b * 75), 150);
      auto mask = std::make_unique<Component>();
      mask->SetSize(43, 158);
      mask->SetMask({{3, 32}, {40, 32}, {40, 150}, {35, 155}, {8, 155}, {3, 150}});
      auto img = std::make_unique<Image>();
      img->SetPicture(liquid);
      img->SetXY(-60, 60);
      img->SetSize(160, 100);
      img->SetColor(Color::FromRGBA8(60, 140, 232));
      mask->AddChild(std::move(img));
      bottle->AddChild(std::move(mask));
      auto g = std::make_unique<Image>();
      g->SetPicture(glass);
      g->SetSize(43, 158);
      bottle->AddChild(std::move(g));
      auto* placed = card->Add(std::move(bottle));
      placed->SetRotation(-20);
      placed->TweenRotate(20, 1.0f + 0.05f * b).SetEase(Ease{EaseKind::Sine, EaseDir::InOut}).SetRepeat(-1, true);
    }
    auto* c = stage.Root().Add(std::move(card));
    c->TweenFade(0.7f, 0.8f).SetEase(Ease::Linear()).SetRepeat(-1, true);
  }
}

struct Rig : bench::PhoneScreen {
  Rig() {
    toolkit::Package::LoadFromDir(kSample);
    stage.SetClearColor(engine::Color::FromRGBA8(30, 42, 68));
    BuildScene(stage);
  }
  ~Rig() { toolkit::Package::RemoveAll(); }
  void Frame() { UpdateAndDraw(kFrame); }
};

void BM_Frame200Objects(benchmark::State& state) {
  Rig rig;
  for (int i = 0; i < 30; ++i) rig.Frame();  // warm the caches
  bench::FrameStats times;
  for (auto _ : state) times.Time([&] { rig.Frame(); });
  times.Report(state, "median_ms", rig.stage.LastDrawCalls());
  state.counters["budget_ms"] = 16.7;
  state.counters["tweens"] = static_cast<double>(rig.stage.Tweens().ActiveCount());
}
BENCHMARK(BM_Frame200Objects)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_AllocationsPerFrame(benchmark::State& state) {
  Rig rig;
  for (int i = 0; i < 120; ++i) rig.Frame();
  long long frames = 0;
  long long before = bench::Allocations();
  for (auto _ : state) {
    rig.Frame();
    ++frames;
  }
  long long after = bench::Allocations();
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(after - before) / frames : 0;
}
BENCHMARK(BM_AllocationsPerFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

// Everything a start does before the first picture: fonts, the package, the window, one frame.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    engine::HeadlessPlayer player;
    sdl::SdlRasterizer raster;
    toolkit::Stage stage(&raster);
    stage.SetDefaultFont("DOSIS-SEMIBOLD");
    sdl::OffscreenCanvas canvas(720, 1280, raster);
    auto* pkg = toolkit::Package::LoadFromDir(kSample);
    auto wnd = toolkit::Package::Create<toolkit::Component>(pkg->Name(), "Main");
    wnd->MakeFullScreen();
    stage.Root().Add(std::move(wnd));
    stage.Update(kFrame);
    canvas.Draw(stage);
    benchmark::DoNotOptimize(canvas.Pixel(360, 640));
    toolkit::Package::RemoveAll();
  }
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
