// What a player calls each frame beside the scene: the UI layer hooks in here.
#pragma once

namespace engine {

class InputQueue;

// The frame order is fixed: the backend advances the clock, then OnInput, the
// scene's behaviours, OnLateUpdate and, when the backend draws, OnDraw.
class FrameListener {
 public:
  virtual ~FrameListener() = default;
  virtual void OnInput(const InputQueue& input) = 0;
  virtual void OnLateUpdate(double deltaSeconds) = 0;
  virtual void OnDraw() = 0;
};

}  // namespace engine
