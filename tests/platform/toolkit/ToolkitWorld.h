// A fresh stage per test on a measuring rasteriser, with the headless player for
// resources and audio, and a fixed 1/60 s frame.
#pragma once

#include <memory>

#include "platform/headless/HeadlessPlayer.h"
#include "platform/toolkit/NullRasterizer.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"

struct ToolkitWorld {
  static constexpr float kFrame = 1.0f / 60.0f;
  engine::HeadlessPlayer player;
  toolkit::NullRasterizer raster;
  std::unique_ptr<toolkit::Stage> stage = std::make_unique<toolkit::Stage>(&raster);

  ToolkitWorld() { player.Res().SetRoot(WS_FIXTURE_DIR); }
  ~ToolkitWorld() {
    stage.reset();
    toolkit::Package::RemoveAll();
  }
  toolkit::Component& Root() { return stage->Root(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) stage->Update(kFrame);
  }
  // A plain component child of the root.
  toolkit::Component* AddBox(float x, float y, float w, float h, toolkit::Component* parent = nullptr) {
    auto c = std::make_unique<toolkit::Component>();
    c->SetXY(x, y);
    c->SetSize(w, h);
    c->SetOpaque(true);
    return (parent ? parent : &Root())->Add(std::move(c));
  }
  toolkit::Component* ShowSample(const char* component = "Main") {
    if (!toolkit::Package::Load("Sample")) return nullptr;
    auto obj = toolkit::Package::Create<toolkit::Component>("Sample", component);
    return obj ? Root().Add(std::move(obj)) : nullptr;
  }
  void Tap(engine::Vector2 p) {
    stage->PointerDown(stage->DesignToScreen(p));
    stage->PointerUp(stage->DesignToScreen(p));
  }
};
