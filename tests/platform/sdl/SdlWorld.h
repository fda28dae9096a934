// A stage drawn by the real rasteriser into an off-screen canvas, with the sample package loaded.
#pragma once

#include <memory>

#include "platform/headless/HeadlessPlayer.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlRasterizer.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"

struct SdlWorld {
  engine::HeadlessPlayer player;
  // Members are built in declaration order, and both the stage and the canvas take this
  // rasteriser, so it has to stay above them.
  sdl::SdlRasterizer raster;
  std::unique_ptr<toolkit::Stage> stage = std::make_unique<toolkit::Stage>(&raster);
  sdl::OffscreenCanvas canvas{720, 1280, raster};

  SdlWorld() {
    player.Res().SetRoot(WS_FIXTURE_DIR);
    stage->SetDefaultFont("DOSIS-SEMIBOLD");
  }
  ~SdlWorld() {
    // The object tree goes before the packages its objects were created from.
    stage.reset();
    toolkit::Package::RemoveAll();
  }
  // The returned pointer belongs to the stage's root, so callers must not delete it; it is null
  // when the package does not load or the component cannot be created.
  toolkit::Component* Show(const char* component) {
    if (!toolkit::Package::Load("Sample")) return nullptr;
    auto obj = toolkit::Package::Create<toolkit::Component>("Sample", component);
    if (!obj) return nullptr;
    obj->MakeFullScreen();
    return stage->Root().Add(std::move(obj));
  }
  void Draw() { canvas.Draw(*stage); }
  // Red, green, blue of one pixel.
  struct Rgb {
    int r, g, b;
  };
  Rgb At(int x, int y) const {
    uint32_t p = canvas.Pixel(x, y);
    return {static_cast<int>(p >> 16), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
  }
};
