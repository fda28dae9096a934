// Dice Master's tutorials: the scripted first game (three fixed pieces on cells the tutorial
// allows), the gem tutorial after the first gem, and the hint at the first full collection
// bar; with their widgets, the hand, the tap hint, the arrow and the text.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Vector2.h"

namespace toolkit {
class Component;
class Controller;
}  // namespace toolkit

namespace Dice {

class DiceMain;

class DiceGuide {
 public:
  explicit DiceGuide(DiceMain& wnd);
  ~DiceGuide();

  // At the game's start, and for each new piece or rotation: the first tutorial while it
  // runs, else the gem tutorial while that runs.
  void Guide();
  void Refresh();
  // A drop was accepted: the gem tutorial ends with the drop of its last gem.
  void GuideMaskCheck();
  // The first full collection bar points at the tool button (once per installation).
  void ToolHint();
  void StopToolHint();
  bool ToolHintShown() const { return toolHint_; }

  toolkit::Controller* GuideCtrl = nullptr;
  engine::Vector2 Zero;
  bool Guiding = false;
  std::vector<int32_t> MergeKeys;

 private:
  void RefreshA();
  void RefreshB();
  void EndB();
  engine::Vector2 Cell(int32_t key) const;
  // Where the tap hint points: just above the piece in the slot.
  engine::Vector2 TapAt() const;
  DiceMain& wnd_;
  bool toolHint_ = false;
};

class GuideManager {
 public:
  static constexpr const char* kTexts[] = {"合成3个相同骰子！获得高分！", "合成3个相同骰子获得新骰子", "追求更高的分数!"};

  // The widgets' window; set when the game window opens, cleared when it goes.
  static void Attach(DiceMain* wnd);

  // The hand moves from a to b again and again; dis makes it anew.
  static void ShowHand(engine::Vector2 a, engine::Vector2 b, bool dis);
  static void HideHand();
  // Replays the last path (a refused drop).
  static void Show();
  // The tap hint: -1 removes it, 0 ... 3 its states, 4 state 3 at scale 0.8.
  static void SetTap(engine::Vector2 _v2, int32_t _status);
  // The arrow over the cells (A, B); -1 removes it.
  static void SetJiantou(int32_t A, int32_t B);
  // Text 1, 2 or 3 at the top of the screen; -1 removes it.
  static void SetGuideText(int32_t index);
  // A merge made `ID_`: the first gem ever starts the gem tutorial.
  static void MaxGuide(int32_t ID_);

  static inline toolkit::Component* Hand = nullptr;
  static inline engine::Vector2 Start_, End;
  static inline bool Show_ = false;
  static inline toolkit::Component* GuideTap = nullptr;
  static inline toolkit::Component* Jiantou = nullptr;
  static inline toolkit::Component* GuideText = nullptr;
  static inline int32_t TextIndex = -1;
  static inline int32_t TapStatus = -1;

 private:
  static void HandRound(uint32_t serial);
  static inline DiceMain* wnd_ = nullptr;
  static inline uint32_t serial_ = 0;
};

}  // namespace Dice
