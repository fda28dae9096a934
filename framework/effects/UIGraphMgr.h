// The twinkling star decorations of reward windows, shown in their graph holders.
#pragma once

namespace toolkit {
class Component;
}

class UIGraphMgr {
 public:
  // Shows one "Effect/Block" in each of the holders "imgEffect1" and "imgEffect2" of the
  // window (searched below it); a window without both gets none.
  static void SetStarGraph(toolkit::Component* Wnd);
};
