// The game window of the water game: the playfield, and around it the title, the rank, the
// tools with their counters, the tip label and the light switch.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/UIBase.h"

class TipsLabel;
namespace toolkit {
class Button;
class Component;
class Controller;
class Image;
class TextField;
}  // namespace toolkit

namespace WaterSort {

class BottleGroup;
class DefinePanel;
class GameEventListen;
class GameWnd;

class OtherPanel {
 public:
  explicit OtherPanel(GameWnd& wnd);
  ~OtherPanel();

  void ShowBtn(bool b);
  void RefashToolNum();
  void SetBackModel();
  void SetAddModel();
  void SetAddTip(bool b);
  // The stored light switch, shown and applied.
  void ApplyStoredLight();
  void ApplyLight();

  std::unique_ptr<TipsLabel> Tips;
  toolkit::TextField* Title = nullptr;
  toolkit::TextField* Rank = nullptr;
  toolkit::Button* PauseBtn = nullptr;
  toolkit::Button* RefashBtn = nullptr;
  toolkit::Button* BackBtn = nullptr;
  toolkit::Button* AddBtn = nullptr;
  toolkit::Button* SkipBtn = nullptr;
  toolkit::Button* LightBtn = nullptr;
  bool AddTipOn = false;

 private:
  GameWnd& wnd_;
};

class GameWnd final : public UIBase {
 public:
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "GameWnd"; }
  bool UIBatching() const override { return false; }
  void OnOpen() override;
  bool OnUpdate(int32_t tick) override;
  // The bottles go back to their pools and the window closes at once: a restart opens it
  // again in the same frame.
  void Close() override;
  bool OnClose() override;
  void SetBgIcon() override;
  void RefashTheme(BottleGroup& board);
  // A tip in the tip label: short (it shows and goes) or lasting.
  void SetTip(std::string_view text, bool isLong = false, const std::vector<std::string>& args = {});

  std::unique_ptr<DefinePanel> DefinePanel_;
  std::unique_ptr<OtherPanel> OtherPanel_;
  GameEventListen* listen = nullptr;
  // The background package loaded last.
  static inline std::string OldKey;
};

}  // namespace WaterSort
