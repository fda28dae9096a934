// A fresh world with a UI stage on a measuring rasteriser and the window layer
// as a first manager, so windows open, animate and take taps as in the program.
#pragma once

#include <memory>

#include "framework/ui/UIBase.h"
#include "framework/ui/UIRoot.h"
#include "platform/toolkit/NullRasterizer.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"
#include "tests/support/TestWorld.h"

struct UiWorld {
  explicit UiWorld(std::filesystem::path resources = WS_UI_FIXTURES) {
    stage = std::make_unique<toolkit::Stage>(&raster);
    TestWorldOptions o;
    o.resources = std::move(resources);
    o.composition.firstManagers[0] = {"UIRoot", [] { return std::make_unique<UIRoot>(); }};
    world = std::make_unique<TestWorld>(std::move(o));
    world->Player().SetFrameListener(stage.get());
  }
  ~UiWorld() {
    world->Player().SetFrameListener(nullptr);
    world.reset();
    stage.reset();
    toolkit::Package::RemoveAll();
    UIRoot::OnTouched = nullptr;
    UIRoot::StopFingerHint = nullptr;
  }
  void Frames(int n) { world->Frames(n); }
  void Seconds(double s) { world->Player().RunFor(s * 1000.0); }
  // A tap at design coordinates, through the player's input like the driver's.
  void Tap(engine::Vector2 p) {
    world->Player().FingerDown(p);
    world->Frames(1);
    world->Player().FingerUp(p);
    world->Frames(1);
  }
  void TapCentre(const toolkit::Object* o) {
    auto r = o->GlobalRect();
    Tap({r.x + r.w / 2, r.y + r.h / 2});
  }

  toolkit::NullRasterizer raster;
  std::unique_ptr<toolkit::Stage> stage;
  std::unique_ptr<TestWorld> world;
};

// A window of the test package that counts its closes.
class TestWnd : public UIBase {
 public:
  explicit TestWnd(std::string name, bool blank = true) : name_(std::move(name)), blank_(blank) {}
  std::string PkgName() const override { return "TestPkg"; }
  std::string WndName() const override { return name_; }
  bool CanCloseForBlank() const override { return blank_; }
  uint8_t CanShowAdsBanner() const override { return banner; }
  bool OnClose() override {
    ++closes;
    return UIBase::OnClose();
  }
  void ChangeLge() override { ++languageChanges; }
  bool OnUpdate(int32_t tick) override {
    ticks += tick;
    return false;
  }
  int closes = 0;
  int languageChanges = 0;
  int ticks = 0;
  uint8_t banner = 4;

 private:
  std::string name_;
  bool blank_;
};
