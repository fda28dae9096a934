#include "platform/headless/HeadlessPlayer.h"

namespace engine {

HeadlessPlayer::HeadlessPlayer(int screenWidth, int screenHeight) : width_(screenWidth), height_(screenHeight) {}

void HeadlessPlayer::Step() {
  if (TakeQuitSignal()) return;
  // Frame time is computed from the frame count, so it never drifts.
  ++frame_;
  if (Clock().IsFixed()) Clock().Advance(frame_ % 3 == 0 ? 16 : 17);
  RunFrame(false);
}

void HeadlessPlayer::RunFor(double ms) {
  double until = FrameTime() * 1000.0 + ms;
  while (FrameTime() * 1000.0 + 1e-6 < until && !QuitRequested()) Step();
}

}  // namespace engine
