// Sound: clips by name from the sound table, background music, one looping
// effect, and the two switches for effects and music.
#pragma once

#include <string>
#include <unordered_set>

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"
#include "platform/engine/Audio.h"

class SoundMgr final : public MessagerBase, public IMgr {
 public:
  void InitMgr() override;

  int32_t sound_value = 1;    // effects on (1) or off (0)
  int32_t bgsound_value = 1;  // music on (1) or off (0)
  bool BgClip = false;        // the music player exists
  engine::AudioDevice::LoopId LoopClip = 0;  // the looping effect playing, 0 when none

 private:
  const engine::AudioClip* Clip(const std::string& name);
  std::unordered_set<std::string> missing_;
};
