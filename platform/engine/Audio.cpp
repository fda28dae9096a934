#include "platform/engine/Audio.h"

#include <algorithm>

namespace engine {

// A long run plays thousands of sounds: the older half goes once the record is full, so the
// headless player's memory stays flat however long it runs.
void SilentAudio::Record(Call call) {
  if (calls_.size() >= kKept) calls_.erase(calls_.begin(), calls_.begin() + kKept / 2);
  calls_.push_back(std::move(call));
}

void SilentAudio::PlayClip(const AudioClip& clip, float volume) { Record({"clip", clip.name, volume, 0}); }

AudioDevice::LoopId SilentAudio::PlayLoop(const AudioClip& clip, float volume) {
  LoopId id = nextLoop_++;
  activeLoops_.push_back(id);
  Record({"loop", clip.name, volume, id});
  return id;
}

void SilentAudio::StopLoop(LoopId id) {
  auto it = std::find(activeLoops_.begin(), activeLoops_.end(), id);
  if (it != activeLoops_.end()) activeLoops_.erase(it);
  Record({"stop-loop", {}, 0, id});
}

void SilentAudio::PlayMusic(const AudioClip& clip, float volume) {
  musicPlaying_ = true;
  Record({"music", clip.name, volume, 0});
}

void SilentAudio::SetMusicVolume(float volume) { Record({"music-volume", {}, volume, 0}); }

void SilentAudio::StopMusic() {
  musicPlaying_ = false;
  Record({"stop-music", {}, 0, 0});
}

void SilentAudio::StopAll() {
  activeLoops_.clear();
  musicPlaying_ = false;
  Record({"stop-all", {}, 0, 0});
}

}  // namespace engine
