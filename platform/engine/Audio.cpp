#include "platform/engine/Audio.h"

#include <algorithm>

namespace engine {

void SilentAudio::PlayClip(const AudioClip& clip, float volume) { calls_.push_back({"clip", clip.name, volume, 0}); }

AudioDevice::LoopId SilentAudio::PlayLoop(const AudioClip& clip, float volume) {
  LoopId id = nextLoop_++;
  activeLoops_.push_back(id);
  calls_.push_back({"loop", clip.name, volume, id});
  return id;
}

void SilentAudio::StopLoop(LoopId id) {
  auto it = std::find(activeLoops_.begin(), activeLoops_.end(), id);
  if (it != activeLoops_.end()) activeLoops_.erase(it);
  calls_.push_back({"stop-loop", {}, 0, id});
}

void SilentAudio::PlayMusic(const AudioClip& clip, float volume) {
  musicPlaying_ = true;
  calls_.push_back({"music", clip.name, volume, 0});
}

void SilentAudio::SetMusicVolume(float volume) { calls_.push_back({"music-volume", {}, volume, 0}); }

void SilentAudio::StopMusic() {
  musicPlaying_ = false;
  calls_.push_back({"stop-music", {}, 0, 0});
}

void SilentAudio::StopAll() {
  activeLoops_.clear();
  musicPlaying_ = false;
  calls_.push_back({"stop-all", {}, 0, 0});
}

}  // namespace engine
