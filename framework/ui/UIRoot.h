// The window layer: holds every open window's view, forwards ticks, coin and
// language changes to the windows, places the banner for the last window about
// nine times a second, and notices a player who stopped touching the screen.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"
#include "framework/ui/IUI.h"

namespace toolkit {
class Component;
class Graph;
class Object;
}

class UIBase;

class UIRoot final : public MessagerBase, public IMgr, public ITime {
 public:
  UIRoot();
  ~UIRoot() override;

  static UIRoot* inst;

  // Creates the layer under the toolkit's root, hooks touches and clicks, binds RefashCoin and ChangeLge.
  void InitMgr() override;
  bool OnUpdate(int32_t tick) override;

  // Adds the window's view to the layer and the window to the list; the view as added,
  // or null (logged, the view gone) when there is no layer.
  toolkit::Component* AddChild(IUI* ui, std::unique_ptr<toolkit::Component> view);
  // Disposes of the window's view and takes the window off the list.
  void RemoveChild(IUI* ui);
  // The window whose view was created last, or null.
  IUI* GetLast() const;

  // Open windows in the order their views were created (named as the design names them;
  // this hides the handler map of the base, which the base alone uses).
  std::vector<IUI*> Data;
  toolkit::Component* UIRoot_ = nullptr;  // the layer
  int32_t Time = 0;
  int32_t NoUseTouchTime = 0;
  bool NoUseEvent = false;

  // Set by the layers above: the ads' touched flag, and stopping the finger hint.
  static inline std::function<void()> OnTouched;
  static inline std::function<void()> StopFingerHint;

  // The back key went down this frame.
  static bool BackKeyDown();
  // Set by the layers above: true while something drawn above every window (a full-screen ad)
  // answers the back key itself.
  static inline std::function<bool()> OverlayTakesBack;

  // The window drawn on top (visible, last among the layer's children), or null.
  UIBase* TopWindow() const;
  // Hands this frame's back key to the top window (called from the tick).
  void HandleBackKey();

  // Darkens the screen by `dark` (0 clear … 1 black) under the top window that stays bright,
  // or over every window when none does; 0 removes it.
  void SetDim(float dark);
  float Dim() const { return dark_; }
  // The darkening layer, while there is one.
  const toolkit::Graph* DimLayer() const { return dim_; }

 private:
  void OnNoUse();
  void PlaceDim();
  // The window whose view this is, or null.
  UIBase* WindowOf(const toolkit::Object* view) const;

  toolkit::Graph* dim_ = nullptr;
  float dark_ = 0;
};
