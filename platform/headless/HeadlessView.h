// What the automation driver needs of the UI on the headless backend: the finger and
// the back key at design coordinates, clicks by object path, the object tree, and
// screenshots rendered off-screen at 720 x 1280 without a display.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Vector2.h"

namespace engine {
class HeadlessPlayer;
}
namespace toolkit {
class Stage;
}
namespace sdl {
class OffscreenCanvas;
class SdlRasterizer;
}

namespace headless {

class HeadlessView {
 public:
  // All three are non-owning and must outlive the view.
  HeadlessView(engine::HeadlessPlayer& player, toolkit::Stage& stage, sdl::SdlRasterizer& rasterizer);
  ~HeadlessView();

  // Input for the next frame, in design coordinates of the root (720 x 1280, y down).
  void FingerDown(engine::Vector2 design);
  void FingerMove(engine::Vector2 design);
  void FingerUp(engine::Vector2 design);
  void Back();

  // A click on the object at "Window/child/child"; answers an empty text or why it could not.
  std::string Click(const std::string& path);
  // The tree below one child of the root (all when empty): one object per line with
  // name, kind, global rect, visible, touchable; `error` is set for an unknown window.
  std::string Tree(const std::string& window, std::string& error) const;
  // Renders the current frame into a PNG; answers an empty text or why it failed.
  std::string Screenshot(const std::filesystem::path& file);

 private:
  engine::HeadlessPlayer& player_;
  toolkit::Stage& stage_;
  sdl::SdlRasterizer& rasterizer_;
  // Made at the first screenshot and kept, with its textures, for the next ones.
  std::unique_ptr<sdl::OffscreenCanvas> canvas_;
};

}  // namespace headless
