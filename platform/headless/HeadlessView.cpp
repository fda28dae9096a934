/*
 * Joins the player's input, the stage's object tree and an off-screen canvas for the automation
 * driver. Finger and back input is queued on the player and takes effect at its next frame, while
 * Click, Tree and Screenshot work on the stage at once, as it stands. No method here runs a frame;
 * that is left to the caller.
 */
#include "platform/headless/HeadlessView.h"

#include "platform/headless/HeadlessPlayer.h"
#include "platform/sdl/Offscreen.h"
#include "platform/toolkit/Stage.h"

namespace headless {

namespace {
constexpr int kShotWidth = 720, kShotHeight = 1280;
}  // namespace

HeadlessView::HeadlessView(engine::HeadlessPlayer& player, toolkit::Stage& stage, sdl::SdlRasterizer& rasterizer)
    : player_(player), stage_(stage), rasterizer_(rasterizer) {}

// Defined here because the header only declares OffscreenCanvas, and unique_ptr needs the complete
// type to delete it.
HeadlessView::~HeadlessView() = default;

void HeadlessView::FingerDown(engine::Vector2 design) { player_.FingerDown(stage_.DesignToScreen(design)); }
void HeadlessView::FingerMove(engine::Vector2 design) { player_.FingerMove(stage_.DesignToScreen(design)); }
void HeadlessView::FingerUp(engine::Vector2 design) { player_.FingerUp(stage_.DesignToScreen(design)); }
void HeadlessView::Back() { player_.PressBack(); }

std::string HeadlessView::Click(const std::string& path) {
  toolkit::Object* o = stage_.FindByPath(path);
  if (!o) return "no object " + path;
  // A hidden object is refused, as a finger could not reach it either.
  if (!o->OnStage()) return path + " is hidden";
  stage_.Click(o);
  return {};
}

std::string HeadlessView::Tree(const std::string& window, std::string& error) const {
  const toolkit::Object* from = nullptr;
  if (!window.empty()) {
    // A direct child of the root wins over one of the same name a level further down.
    from = stage_.Root().GetChild(window);
    if (!from) {
      // The window layer may hold the windows one level down.
      for (const auto& c : stage_.Root().Children()) {
        // Only a Component can have children to search; other objects are passed over.
        if (auto* layer = dynamic_cast<const toolkit::Component*>(c.get())) {
          if ((from = layer->GetChild(window))) break;
        }
      }
    }
    if (!from) {
      error = "no window " + window;
      return {};
    }
  }
  // With no window named, `from` is still null, which asks for the whole tree.
  return stage_.DumpTree(from);
}

std::string HeadlessView::Screenshot(const std::filesystem::path& file) {
  // The comparison is exact, so "shot.PNG" is refused too.
  if (file.extension() != ".png") return "a screenshot is written as .png";
  std::error_code ec;
  // The error_code form answers false for a missing folder instead of throwing. A bare file name
  // has no parent and goes to the working directory.
  if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path(), ec)) {
    return "no folder " + file.parent_path().string();
  }
  if (!canvas_) canvas_ = std::make_unique<sdl::OffscreenCanvas>(kShotWidth, kShotHeight, rasterizer_);
  if (!canvas_->Ok()) return "cannot render or write " + file.string();
  canvas_->Draw(stage_);
  if (!canvas_->SavePng(file)) return "cannot render or write " + file.string();
  return {};
}

}  // namespace headless
