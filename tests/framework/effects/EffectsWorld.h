// A fresh world for the effects: a stage on a measuring rasteriser, the project's
// resources with "UtilsPkg" loaded, the fly-path manager in its main slot, and a bus spy.
#pragma once

#include <memory>

#include "framework/bus/Msg.h"
#include "framework/effects/BeizerMgr.h"
#include "framework/ui/UIRoot.h"
#include "platform/toolkit/NullRasterizer.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"
#include "tests/support/BusSpy.h"
#include "tests/support/TestWorld.h"

struct EffectsWorld {
  // `drawing`: a real rasteriser for tests that take pictures (it must outlive the world).
  explicit EffectsWorld(std::filesystem::path resources = {}, toolkit::IRasterizer* drawing = nullptr) {
    stage = std::make_unique<toolkit::Stage>(drawing ? drawing : &raster);
    TestWorldOptions o;
    o.resources = std::move(resources);
    o.composition.mainManagers[18] = {"BeizerMgr", [] { return std::make_unique<BeizerMgr>(); }};
    world = std::make_unique<TestWorld>(std::move(o));
    world->Player().SetFrameListener(stage.get());
    spy = std::make_unique<BusSpy>();
    toolkit::Package::Load("UI/UtilsPkg");
    Msg::Send(MsgID::InitMgrCtrl);
  }
  ~EffectsWorld() {
    world->Player().SetFrameListener(nullptr);
    spy.reset();
    world.reset();
    stage.reset();
    toolkit::Package::RemoveAll();
    UIRoot::StopFingerHint = nullptr;
  }
  void Frames(int n) { world->Frames(n); }
  BeizerMgr* Beizers() const { return dynamic_cast<BeizerMgr*>(world->Main().Root->MgrCtrl_->Data[18]); }
  void Seconds(double s) { world->Player().RunFor(s * 1000.0); }

  toolkit::NullRasterizer raster;
  std::unique_ptr<toolkit::Stage> stage;
  std::unique_ptr<TestWorld> world;
  std::unique_ptr<BusSpy> spy;
};
