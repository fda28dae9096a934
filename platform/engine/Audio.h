// The audio interface of the player: one-shot clips, looping players and background music.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Resources.h"

namespace engine {

class AudioDevice {
 public:
  using LoopId = uint32_t;  // 0 means no loop
  virtual ~AudioDevice() = default;

  // Volumes are 0..1.
  virtual void PlayClip(const AudioClip& clip, float volume) = 0;
  virtual LoopId PlayLoop(const AudioClip& clip, float volume) = 0;
  // Stopping a loop that ended or never existed does nothing.
  virtual void StopLoop(LoopId id) = 0;
  virtual void PlayMusic(const AudioClip& clip, float volume) = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual void StopMusic() = 0;
  virtual void StopAll() = 0;
};

// The headless device: plays nothing, records what it was asked, so tests can check it.
class SilentAudio final : public AudioDevice {
 public:
  SilentAudio() { calls_.reserve(kKept); }

  struct Call {
    std::string what;  // "clip", "loop", "stop-loop", "music", "music-volume", "stop-music", "stop-all"
    std::string clip;  // the clip's resource path
    float volume = 0;
    LoopId loop = 0;
  };

  void PlayClip(const AudioClip& clip, float volume) override;
  LoopId PlayLoop(const AudioClip& clip, float volume) override;
  void StopLoop(LoopId id) override;
  void PlayMusic(const AudioClip& clip, float volume) override;
  void SetMusicVolume(float volume) override;
  void StopMusic() override;
  void StopAll() override;

  // The latest calls (at most kKept: a long run keeps a bounded record, not every sound).
  const std::vector<Call>& Calls() const { return calls_; }
  static constexpr size_t kKept = 512;
  // Loops started and not yet stopped.
  const std::vector<LoopId>& ActiveLoops() const { return activeLoops_; }
  bool MusicPlaying() const { return musicPlaying_; }
  void Clear() { calls_.clear(); }

 private:
  void Record(Call call);
  std::vector<Call> calls_;
  std::vector<LoopId> activeLoops_;
  LoopId nextLoop_ = 1;
  bool musicPlaying_ = false;
};

}  // namespace engine
