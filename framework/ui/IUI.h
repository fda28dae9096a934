// What the window layer asks of every window, and the banner a window tolerates.
#pragma once

#include <cstdint>

namespace toolkit {
class Component;
}

class IUI {
 public:
  virtual ~IUI() = default;
  // The window's view; null until opened and after closing.
  virtual toolkit::Component* Wnd() const = 0;
  virtual void RefashCoin(int32_t value) = 0;
  virtual void ChangeLge() = 0;
};

// Banner bits: 1 small top, 2 large top, 4 small bottom, 8 large bottom, 0 none.
class IAdsStatus {
 public:
  virtual ~IAdsStatus() = default;
  virtual uint8_t CanShowAdsBanner() const = 0;
};
