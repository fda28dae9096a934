/*
 * Plays sounds on request and keeps the two on/off switches, which are stored in the preferences
 * and double as playback volumes of 1 or 0. Requests arrive as messages carrying a clip name,
 * which Clip looks up in the sound table before the audio device is used. A request with no name,
 * no known clip or no current player does nothing. InitMgr loads the switches first, binds the
 * handlers next and starts the background music last.
 */
#include "shell/SoundMgr.h"

#include "framework/bus/Msg.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "framework/tables/TableManagers.h"
#include "platform/engine/Log.h"
#include "platform/engine/Player.h"

namespace {

engine::AudioDevice* Audio() {
  auto* player = engine::Player::Current();
  return player ? &player->Audio() : nullptr;
}

const std::string* TextOf(IMsg* msg) {
  auto* m = dynamic_cast<MsgString*>(msg);
  return m ? &m->Value : nullptr;
}

int32_t IntOf(IMsg* msg, int32_t fallback) {
  auto* m = dynamic_cast<MsgInt*>(msg);
  return m ? m->Value : fallback;
}

}  // namespace

// Returns null for an unknown name. The insert succeeds only the first time a name is missing, so
// a sound requested repeatedly logs one warning.
const engine::AudioClip* SoundMgr::Clip(const std::string& name) {
  const engine::AudioClip* clip = SoundManager::GetSingleData(std::string_view(name));
  if (!clip && missing_.insert(name).second) engine::log::Warn("sound clip \"{}\" is not in the sound table", name);
  return clip;
}

void SoundMgr::InitMgr() {
  sound_value = PlayerPrefsMgr::GetInt("_SoundValue", 1);
  bgsound_value = PlayerPrefsMgr::GetInt("_BgSoundValue", 1);
  // Writing the values back stores the default of 1 on a first run.
  PlayerPrefsMgr::SetInt("_SoundValue", sound_value);
  PlayerPrefsMgr::SetInt("_BgSoundValue", bgsound_value);

  Bind(MsgID::PlayClipSound, [this](IMsg* msg) -> IMsgRst* {
    const std::string* name = TextOf(msg);
    auto* audio = Audio();
    if (name && audio) {
      // Switched-off effects still play, silently, as the design has it.
      if (const auto* clip = Clip(*name)) audio->PlayClip(*clip, static_cast<float>(sound_value));
    }
    return MsgRstInt::One();
  });
  Bind(MsgID::PlayBgSound, [this](IMsg* msg) -> IMsgRst* {
    const std::string* name = TextOf(msg);
    auto* audio = Audio();
    if (name && audio) {
      if (const auto* clip = Clip(*name)) {
        audio->PlayMusic(*clip, static_cast<float>(bgsound_value));
        BgClip = true;
      }
    }
    return nullptr;
  });
  Bind(MsgID::PlayLoopSound, [this](IMsg* msg) -> IMsgRst* {
    const std::string* name = TextOf(msg);
    auto* audio = Audio();
    if (name && audio) {
      if (const auto* clip = Clip(*name)) {
        // The old loop stops only once the new clip has been found, so an unknown name leaves the
        // current loop playing and its id intact.
        if (LoopClip) audio->StopLoop(LoopClip);
        LoopClip = audio->PlayLoop(*clip, static_cast<float>(sound_value));
      }
    }
    return nullptr;
  });
  Bind(MsgID::StopLoopSound, [this](IMsg*) -> IMsgRst* {
    if (auto* audio = Audio(); audio && LoopClip) audio->StopLoop(LoopClip);
    LoopClip = 0;
    return nullptr;
  });
  Bind(MsgID::SwitchSoundStatus, [this](IMsg* msg) -> IMsgRst* {
    // Any nonzero value counts as on, so 5 is stored as 1; a message without an integer keeps the
    // current setting.
    sound_value = IntOf(msg, sound_value) != 0 ? 1 : 0;
    PlayerPrefsMgr::SetInt("_SoundValue", sound_value);
    return MsgRstInt::One();
  });
  Bind(MsgID::SwitchBgSoundStatus, [this](IMsg* msg) -> IMsgRst* {
    bgsound_value = IntOf(msg, bgsound_value) != 0 ? 1 : 0;
    PlayerPrefsMgr::SetInt("_BgSoundValue", bgsound_value);
    // Music already playing is muted or restored by volume alone, without being started again.
    if (auto* audio = Audio(); audio && BgClip) audio->SetMusicVolume(static_cast<float>(bgsound_value));
    return MsgRstInt::One();
  });
  Bind(MsgID::GetSoundStatus, [this](IMsg*) -> IMsgRst* { return MsgRstInt::Get(sound_value); });
  Bind(MsgID::GetBgSoundStatus, [this](IMsg*) -> IMsgRst* { return MsgRstInt::Get(bgsound_value); });

  // This message is answered by the PlayBgSound handler bound above, so it has to follow the
  // binding.
  Msg::Send(MsgID::PlayBgSound, "背景音乐");
}
