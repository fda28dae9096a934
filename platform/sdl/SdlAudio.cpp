#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/engine/Log.h"

namespace sdl {

namespace {
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME); }
}  // namespace

SdlAudio::SdlAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::log::Warn("audio: no audio device ({}); the game runs silent", SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine::log::Warn("audio: the mixer cannot open ({}); the game runs silent", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(32);
  open_ = true;
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [k, c] : chunks_) {
    if (c) Mix_FreeChunk(c);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const engine::AudioClip& clip) {
  std::string key = clip.file.string();
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(key.c_str());
  if (!c) engine::log::Warn("audio: clip {} cannot be decoded: {}", clip.name, Mix_GetError());
  chunks_[key] = c;
  return c;
}

void SdlAudio::PlayClip(const engine::AudioClip& clip, float volume) {
  if (!open_) return;
  Mix_Chunk* c = Chunk(clip);
  if (!c) return;
  int ch = Mix_PlayChannel(-1, c, 0);
  if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

engine::AudioDevice::LoopId SdlAudio::PlayLoop(const engine::AudioClip& clip, float volume) {
  if (!open_) return 0;
  Mix_Chunk* c = Chunk(clip);
  if (!c) return 0;
  int ch = Mix_PlayChannel(-1, c, -1);
  if (ch < 0) return 0;
  Mix_Volume(ch, MixVolume(volume));
  LoopId id = nextLoop_++;
  loops_[id] = ch;
  return id;
}

void SdlAudio::StopLoop(LoopId id) {
  auto it = loops_.find(id);
  if (it == loops_.end()) return;
  if (open_) Mix_HaltChannel(it->second);
  loops_.erase(it);
}

void SdlAudio::PlayMusic(const engine::AudioClip& clip, float volume) {
  if (!open_) return;
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = Mix_LoadMUS(clip.file.string().c_str());
  if (!music_) {
    engine::log::Warn("audio: music {} cannot be decoded: {}", clip.name, Mix_GetError());
    return;
  }
  Mix_VolumeMusic(MixVolume(volume));
  Mix_PlayMusic(music_, -1);
}

void SdlAudio::SetMusicVolume(float volume) {
  if (open_) Mix_VolumeMusic(MixVolume(volume));
}

void SdlAudio::StopMusic() {
  if (open_) Mix_HaltMusic();
}

void SdlAudio::StopAll() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  loops_.clear();
}

}  // namespace sdl
