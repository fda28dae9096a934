/*
 * Plays clips, loops and music through SDL2_mixer, whose functions are bound at run time.
 * PlayClip, PlayLoop and PlayMusic go through Open, which makes a single attempt and remembers its
 * outcome. `mix_` is set only when library, audio system and device are all up, so the other
 * methods just test it for null. Decoded clips stay cached by path until the destructor, and a
 * loop's id leads to the channel it occupies.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/SharedLibrary.h"

namespace sdl {

namespace {
// MIX_MAX_VOLUME is 128, so 0.5 gives 64; 1.7 is clamped to 128 and -1 to 0.
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME); }
}  // namespace

// The mixer's functions, bound from the library when the first sound is asked for.
struct SdlAudio::Mixer {
  // Kept beside the pointers because they are valid only while the library stays loaded.
  engine::SharedLibrary lib{"SDL2_mixer", {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}};
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_Init) Init = nullptr;
  decltype(&Mix_Quit) Quit = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_LoadWAV) LoadWAV = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_LoadMUS) LoadMUS = nullptr;
  decltype(&Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;

  bool Bind() {
    return lib.Bind(OpenAudio, "Mix_OpenAudio") && lib.Bind(CloseAudio, "Mix_CloseAudio") &&
           lib.Bind(Init, "Mix_Init") && lib.Bind(Quit, "Mix_Quit") &&
           lib.Bind(AllocateChannels, "Mix_AllocateChannels") && lib.Bind(LoadWAV, "Mix_LoadWAV") &&
           lib.Bind(FreeChunk, "Mix_FreeChunk") && lib.Bind(PlayChannel, "Mix_PlayChannel") &&
           lib.Bind(HaltChannel, "Mix_HaltChannel") && lib.Bind(Volume, "Mix_Volume") &&
           lib.Bind(LoadMUS, "Mix_LoadMUS") && lib.Bind(FreeMusic, "Mix_FreeMusic") &&
           lib.Bind(PlayMusic, "Mix_PlayMusic") && lib.Bind(HaltMusic, "Mix_HaltMusic") &&
           lib.Bind(VolumeMusic, "Mix_VolumeMusic");
  }
};

SdlAudio::SdlAudio() = default;

bool SdlAudio::Open() {
  // A failed attempt is final: later sounds return here without another try or log line.
  if (tried_) return mix_ != nullptr;
  tried_ = true;
  // Held locally until the end, so an early return discards the library and leaves `mix_` null.
  auto mix = std::make_unique<Mixer>();
  if (!mix->lib.Loaded() || !mix->Bind()) {
    engine::log::Warn("audio: the mixer library cannot be used ({}); the game runs silent", mix->lib.Error());
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::log::Warn("audio: no audio device ({}); the game runs silent", SDL_GetError());
    return false;
  }
  // The mixer reports its errors through SDL's error text.
  if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine::log::Warn("audio: the mixer cannot open ({}); the game runs silent", SDL_GetError());
    // Takes back the successful init above; the destructor will not do it, as it returns early
    // when `mix_` is null.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mix->Init(MIX_INIT_OGG);
  // Sets how many clips and loops can sound together; when all 32 channels are busy, PlayChannel
  // returns -1 and the new sound is dropped.
  mix->AllocateChannels(32);
  mix_ = std::move(mix);
  return true;
}

SdlAudio::~SdlAudio() {
  if (!mix_) return;
  // Playback stops before the chunks and the music it reads from are freed, and these go before
  // the mixer closes.
  mix_->HaltChannel(-1);
  mix_->HaltMusic();
  if (music_) mix_->FreeMusic(music_);
  for (auto& [k, c] : chunks_) {
    if (c) mix_->FreeChunk(c);
  }
  mix_->CloseAudio();
  mix_->Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Needs an open mixer, so callers run Open first. A clip that cannot be decoded is cached as null,
// which keeps its warning to one.
Mix_Chunk* SdlAudio::Chunk(const engine::AudioClip& clip) {
  std::string key = clip.file.string();
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
  Mix_Chunk* c = mix_->LoadWAV(key.c_str());
  if (!c) engine::log::Warn("audio: clip {} cannot be decoded: {}", clip.name, SDL_GetError());
  chunks_[key] = c;
  return c;
}

void SdlAudio::PlayClip(const engine::AudioClip& clip, float volume) {
  if (!Open()) return;
  Mix_Chunk* c = Chunk(clip);
  if (!c) return;
  // Channel -1 asks for a free one and 0 means no repeats.
  int ch = mix_->PlayChannel(-1, c, 0);
  // A channel keeps the volume of its previous sound, so it is set for every play, and only now is
  // the channel known.
  if (ch >= 0) mix_->Volume(ch, MixVolume(volume));
}

engine::AudioDevice::LoopId SdlAudio::PlayLoop(const engine::AudioClip& clip, float volume) {
  if (!Open()) return 0;
  Mix_Chunk* c = Chunk(clip);
  if (!c) return 0;
  int ch = mix_->PlayChannel(-1, c, -1);
  if (ch < 0) return 0;
  mix_->Volume(ch, MixVolume(volume));
  // Ids start at 1, which leaves 0 free to mean that no loop was started.
  LoopId id = nextLoop_++;
  loops_[id] = ch;
  return id;
}

void SdlAudio::StopLoop(LoopId id) {
  auto it = loops_.find(id);
  // An unknown id, such as the 0 of a failed PlayLoop, is ignored.
  if (it == loops_.end()) return;
  if (mix_) mix_->HaltChannel(it->second);
  loops_.erase(it);
}

void SdlAudio::PlayMusic(const engine::AudioClip& clip, float volume) {
  if (!Open()) return;
  mix_->HaltMusic();
  // FreeMusic comes after the halt, and `music_` is replaced right away; if loading fails it is
  // null, so the old pointer is not freed twice.
  if (music_) mix_->FreeMusic(music_);
  music_ = mix_->LoadMUS(clip.file.string().c_str());
  if (!music_) {
    engine::log::Warn("audio: music {} cannot be decoded: {}", clip.name, SDL_GetError());
    return;
  }
  mix_->VolumeMusic(MixVolume(volume));
  mix_->PlayMusic(music_, -1);
}

void SdlAudio::SetMusicVolume(float volume) {
  if (mix_) mix_->VolumeMusic(MixVolume(volume));
}

void SdlAudio::StopMusic() {
  // The music stays loaded; the next PlayMusic or the destructor frees it.
  if (mix_) mix_->HaltMusic();
}

void SdlAudio::StopAll() {
  // Old ids must be forgotten along with their channels: a late StopLoop would otherwise halt
  // whatever sound has taken the channel since.
  loops_.clear();
  if (!mix_) return;
  mix_->HaltChannel(-1);
  mix_->HaltMusic();
}

}  // namespace sdl
