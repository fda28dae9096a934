// The engine player: what the application sees of the device and its frame loop.
// Backends (headless, SDL) implement the device parts; the scene, resources,
// clock and store are shared.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Audio.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/FrameListener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"

namespace engine {

// The 13 system languages the collection knows, by the names the localization uses.
inline constexpr std::string_view kSystemLanguageUnknown = "Unknown";

class Player {
 public:
  Player();
  virtual ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // The player in charge; set by the constructor, cleared by the destructor.
  static Player* Current() { return current_; }

  // Frame time in seconds since start, and the duration of the last frame.
  virtual double FrameTime() const = 0;
  virtual double DeltaTime() const = 0;
  virtual int RefreshRate() const { return 60; }
  virtual void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int TargetFrameRate() const { return targetFrameRate_; }
  virtual void SetNeverSleep(bool on) { neverSleep_ = on; }
  bool NeverSleep() const { return neverSleep_; }
  virtual void SetMultiTouch(bool on) { multiTouch_ = on; }
  bool MultiTouch() const { return multiTouch_; }

  // The usable screen in pixels.
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;

  // The system language as one of the 13 language names, or "Unknown".
  virtual std::string SystemLanguage() const { return systemLanguage_; }
  void SetSystemLanguage(std::string name) { systemLanguage_ = std::move(name); }

  // Opens the address in the system's browser or store; false (with one log line) when the
  // address policy refuses it (UrlPolicy.h).
  bool OpenURL(std::string_view url);
  // Asks the frame loop to end after the current frame.
  virtual void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // Turns a quit signal (SIGTERM, SIGINT, SIGHUP) into Quit(); frame loops call it every frame.
  // True once such a signal has come.
  bool TakeQuitSignal();

  DeviceClock& Clock() { return clock_; }
  Resources& Res() { return resources_; }
  Scene& GetScene() { return scene_; }

  // The preferences backend; the player owns it.
  IPrefsBackend* Prefs() { return prefs_.get(); }
  void SetPrefs(std::unique_ptr<IPrefsBackend> prefs) { prefs_ = std::move(prefs); }

  // The finger and the back key of the current frame; backends and the driver push into it.
  InputQueue& Input() { return input_; }
  const InputQueue& Input() const { return input_; }

  // The audio device; silent until a backend installs a real one. Never null.
  AudioDevice& Audio() { return *audio_; }
  void SetAudio(std::unique_ptr<AudioDevice> audio);

  // The UI layer's per-frame hooks; non-owning, must outlive its registration (null clears).
  void SetFrameListener(FrameListener* listener) { listener_ = listener; }

  // Focus changes and an orderly quit reach every behaviour of the scene.
  void NotifyFocus(bool hasFocus) {
    hasFocus_ = hasFocus;
    scene_.Focus(hasFocus);
  }
  bool HasFocus() const { return hasFocus_; }
  // Once per run: the driver's quit and the application's end of run both send it.
  void NotifyQuit() {
    if (quitNotified_) return;
    quitNotified_ = true;
    scene_.Quit();
  }

 protected:
  // Opens an address the policy allowed.
  virtual void OpenAllowedURL(std::string_view url) = 0;
  // One whole frame after the clock advanced: input, behaviours, the UI's update, and drawing when asked.
  void RunFrame(bool draw);

 private:
  static Player* current_;
  DeviceClock clock_;
  Resources resources_;
  std::unique_ptr<IPrefsBackend> prefs_;
  std::unique_ptr<AudioDevice> audio_;
  InputQueue input_;
  FrameListener* listener_ = nullptr;
  bool hasFocus_ = true;
  std::string systemLanguage_ = "English";
  int targetFrameRate_ = 60;
  bool neverSleep_ = false;
  bool multiTouch_ = true;
  bool quitRequested_ = false;
  bool quitNotified_ = false;
  // Declared last: the scene's behaviours may still use the store and resources while they are destroyed.
  Scene scene_;
};

}  // namespace engine
