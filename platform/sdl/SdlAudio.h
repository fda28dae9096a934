// The audio device on SDL2_mixer: one-shot clips on free channels, looping players
// on their own channel, music. The mixer library and the device open at the first sound,
// not at start; a device or library that cannot open leaves the game silent.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace sdl {

class SdlAudio final : public engine::AudioDevice {
 public:
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the mixer now if it was not tried yet; false when the game stays silent. On
  // failure it logs once and every call does nothing.
  bool Open();

  void PlayClip(const engine::AudioClip& clip, float volume) override;
  LoopId PlayLoop(const engine::AudioClip& clip, float volume) override;
  void StopLoop(LoopId id) override;
  void PlayMusic(const engine::AudioClip& clip, float volume) override;
  void SetMusicVolume(float volume) override;
  void StopMusic() override;
  void StopAll() override;

 private:
  struct Mixer;
  Mix_Chunk* Chunk(const engine::AudioClip& clip);
  std::unique_ptr<Mixer> mix_;  // null until opened, and when it could not open
  bool tried_ = false;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::unordered_map<LoopId, int> loops_;  // loop -> channel
  Mix_Music* music_ = nullptr;
  LoopId nextLoop_ = 1;
};

}  // namespace sdl
