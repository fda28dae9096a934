// The owner of every manager: five first managers at start, the 32 main ones
// on MsgID::InitMgrCtrl, and the fan-out of clock ticks to those that take them.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"

class MgrCtrl final : public MessagerBase {
 public:
  using Factory = std::function<std::unique_ptr<IMgr>()>;

  // One row of a manager list; `make` is empty while that manager is not built.
  struct Entry {
    std::string_view name;
    Factory make;
  };

  static constexpr size_t kFirstCount = 5;
  static constexpr size_t kMainCount = 32;

  // The first batch is the message centre, the table loader, then `firstRest`
  // (window layer, splash logic, analytics manager); `main` is created on InitMgrCtrl.
  MgrCtrl(std::array<Entry, 3> firstRest, std::array<Entry, kMainCount> main);
  ~MgrCtrl() override;

  // Handles MsgID::InitMgrCtrl: creates the main managers in order, then
  // initialises them in the same order. Answers the integer 1.
  IMsgRst* Init(IMsg* msg);

  // Passes the tick to every manager that takes ticks: first batch, then main.
  void OnUpdate(int32_t tick);

  std::array<IMgr*, kFirstCount> FirstData{};
  // The main managers (hides the handler map of the base on purpose: both are
  // named as the design names them); null where a manager is not built.
  std::array<IMgr*, kMainCount> Data{};
  bool MainCreated() const { return mainCreated_; }

 private:
  void InitFrist(std::array<Entry, 3>& firstRest);
  IMgr* Keep(std::unique_ptr<IMgr> mgr, std::vector<ITime*>& tickers);

  std::array<Entry, kMainCount> mainList_;
  std::vector<std::unique_ptr<IMgr>> owned_;
  std::vector<ITime*> firstTickers_;
  std::vector<ITime*> mainTickers_;
  bool mainCreated_ = false;
};
