// The water game as the frame benchmarks run it: the whole application through the tests'
// world, drawn each frame by the real rasteriser on a 720 x 1280 software canvas.
#pragma once

#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlRasterizer.h"
#include "tests/games/watersort/WaterWorld.h"

namespace bench {

constexpr int32_t kBusiestLevel = 900;  // 19 bottles in rows of 7, 7 and 5

struct WaterRig {
  sdl::SdlRasterizer raster;
  WaterWorld w{{}, {}, &raster};
  sdl::OffscreenCanvas canvas{720, 1280, raster};

  WaterRig() { w.Boot(); }
  void Frame() {
    w.world->Frames(1);
    canvas.Draw(*w.stage);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // The application's start-up: the silent sign-in two seconds in and the ad services' first
  // loads (a latency of 1.5 s each after they start) are over after five seconds.
  void PastStartUp() { Frames(300); }
  // Both pours in the air: the sources 0 and 1 are busy.
  bool TwoPours() {
    auto* p = w.Panel();
    return p && p->Defines[0]->Poureding == -1 && p->Defines[1]->Poureding == -1 && p->Defines[0]->DrawLine_ &&
           p->Defines[1]->DrawLine_;
  }
  // Undoes the last pours and starts the two again: 0 into the empty 17, 1 into the empty 18.
  void StartPours() {
    w.Settle();
    while (w.Game().Back()) {
    }
    w.TapBottle(0);
    w.TapBottle(17);
    w.TapBottle(1);
    w.TapBottle(18);
    for (int i = 0; i < 60 && !TwoPours(); ++i) Frame();
  }
};

}  // namespace bench
