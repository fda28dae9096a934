// A busy frame of the shared effects on the software renderer at 720 x 1280: 20 coins in
// flight (each starting again on arrival) and 6 particle effects running (fireworks, a
// flying star with its trail, reward twinkles, a victory cannon, a star burst and a rocket
// exhaust, the one-shots replayed as they end). Reports the time of a frame's update and
// drawing and the allocations of a frame once warmed up (this binary's operator new counts).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/FrameStats.h"
#include "bench/support/PhoneScreen.h"
#include "framework/core/Random.h"
#include "framework/effects/Beizer.h"
#include "framework/effects/ParticleEffect.h"
#include "platform/toolkit/Graph.h"
#include "platform/toolkit/Package.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFlights = 20;

struct Replayed {
  ParticleEffect* fx;
  float every;  // seconds between replays; 0 loops by itself
  float left;
};

struct Rig : bench::PhoneScreen {
  std::vector<Beizer*> flights;
  std::vector<Replayed> effects;
  ParticleEffect* flare = nullptr;
  float time = 0;

  float flightScale;

  explicit Rig(float scale = 1.5f) : flightScale(scale) {
    player.Res().SetRoot(WS_SOURCE_DIR "/resources");
    toolkit::Package::Load("UI/UtilsPkg");
    Random::Seed(1);
    stage.SetClearColor(engine::Color::FromRGBA8(36, 48, 94));
    auto add = [&](const char* res, float x, float y, float scale, float every) {
      auto* fx = stage.Root().Add(ParticleEffect::Create(res));
      fx->SetXY(x, y);
      fx->SetPlacementScale(scale, scale);
      fx->Play();
      effects.push_back({fx, every, every});
      return fx;
    };
    add("Box/fire_work", 20, 64, 1, 0);
    flare = add("Effect/flareStar", 100, 1000, 4, 0);
    add("Effect/Block", 360, 700, 1, 0);
    add("Effect/Victory_Left", 0, 640, 100, 3.5f);
    add("Box/star_tx", 360, 500, 100, 1.0f);
    add("Smoky/RocketDice", 200, 900, 60, 1.5f);
    flights.reserve(kFlights);
    for (int i = 0; i < kFlights; ++i) flights.push_back(NewFlight(i));
  }
  ~Rig() {
    for (Beizer* b : flights) PoolsMgr::Reset(b);
    toolkit::Package::RemoveAll();
  }
  Beizer* NewFlight(int i) {
    return Beizer::Get({360, 1100}, {560, 60}, nullptr, (i * 37) % 400, Random::Range(-200.0f, 200.0f), nullptr,
                       flightScale, "");
  }
  void Frame(bool draw = true) {
    time += kFrame;
    for (size_t i = 0; i < flights.size(); ++i) {
      if (flights[i]->OnUpdate(16)) {
        PoolsMgr::Reset(flights[i]);
        flights[i] = NewFlight(static_cast<int>(i));
      }
    }
    for (auto& e : effects) {
      if (e.every <= 0) continue;
      e.left -= kFrame;
      if (e.left <= 0) {
        e.left += e.every;
        e.fx->Play();
      }
    }
    // The star flies back and forth across the screen.
    float s = std::abs(std::fmod(time, 2.0f) - 1.0f);
    flare->SetXY(100 + 520 * s, 1000 - 800 * s);
    stage.Update(kFrame);
    if (draw) canvas.Draw(stage);
  }
  int Particles() const {
    int n = 0;
    for (const auto& e : effects) n += e.fx->ParticleCount();
    return n;
  }
};

// Arg: the coins' scale in percent. Coins larger than 1 shrink over their last units, and the
// toolkit asks its picture cache again whenever a coin's drawn size leaves a 10% band.
void BM_Frame20Flights6Effects(benchmark::State& state) {
  Rig rig(static_cast<float>(state.range(0)) / 100.0f);
  for (int i = 0; i < 600; ++i) rig.Frame();  // every effect has played and replayed
  bench::FrameStats times;
  long long allocs = 0;
  int64_t frames = 0, particles = 0;
  for (auto _ : state) {
    long long before = bench::Allocations();
    times.Time([&] { rig.Frame(); });
    allocs += bench::Allocations() - before;
    particles += rig.Particles();
    ++frames;
  }
  times.Report(state, "p50_ms", rig.stage.LastDrawCalls());
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["particles"] = static_cast<double>(particles) / static_cast<double>(frames);
}
BENCHMARK(BM_Frame20Flights6Effects)->Arg(150)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(600);

// The same canvas with nothing on it: the clear and the copy-out every frame pays.
void BM_EmptyFrame(benchmark::State& state) {
  bench::PhoneScreen screen;
  for (auto _ : state) screen.UpdateAndDraw(kFrame);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

// The same frame without drawing: flights, particle simulation and the stage's update,
// what the effects cost on any renderer.
void BM_Update20Flights6Effects(benchmark::State& state) {
  Rig rig;
  for (int i = 0; i < 600; ++i) rig.Frame(false);
  for (auto _ : state) rig.Frame(false);
}
BENCHMARK(BM_Update20Flights6Effects)->Unit(benchmark::kMicrosecond);

}  // namespace
