// The software renderer drawing a stage off screen at 720 x 1280, the size of a phone.
#pragma once

#include "platform/headless/HeadlessPlayer.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlRasterizer.h"
#include "platform/toolkit/Stage.h"

namespace bench {

struct PhoneScreen {
  engine::HeadlessPlayer player;
  sdl::SdlRasterizer raster;
  toolkit::Stage stage{&raster};
  sdl::OffscreenCanvas canvas{720, 1280, raster};

  void UpdateAndDraw(float dt) {
    stage.Update(dt);
    canvas.Draw(stage);
  }
};

}  // namespace bench
