// The more-games window: the promoted apps with their downloaded icons, one per group in
// a fresh random order, the follow-us and store buttons, and the count of apps installed.
#pragma once

#include <functional>
#include <vector>

#include "framework/ui/UIBase.h"

namespace toolkit {
class List;
class Object;
}  // namespace toolkit

namespace VqCommon {

class MoreGameMgr;
struct MoreGame;

class MoreGameWnd2 final : public UIBase {
 public:
  explicit MoreGameWnd2(MoreGameMgr& mgr) : mgr_(mgr) {}

  std::string PkgName() const override { return "UtilsPkg"; }
  std::string WndName() const override { return "MoreGameWnd2"; }
  uint8_t CanShowAdsBanner() const override { return 0; }
  bool UIBatching() const override { return true; }

  // Opens the window; `cb` hears true when it closes.
  void OpenWith(std::function<void(bool)> cb);
  void Open() override;
  void OnOpen() override;
  void ChangeLge() override;
  bool OnClose() override;

  // Shows the window's games again in a new order.
  void Refash();

  bool isJump = false;
  std::vector<int32_t> Nums;  // the order the games are shown in (indices into the manager's GameInfo)

 private:
  void Render(int index, toolkit::Object* item);
  // The game shown in row `i`, or null.
  const MoreGame* GameAt(int i) const;
  void WriteDesc();

  MoreGameMgr& mgr_;
  std::function<void(bool)> cb_;
  toolkit::List* list_ = nullptr;
};

}  // namespace VqCommon
