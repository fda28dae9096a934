/*
 * Builds the managers in two batches and feeds them clock ticks. The constructor makes the first
 * batch through InitFrist and hooks OnUpdate to the frame clock; the InitMgrCtrl message later
 * runs Init for the main batch. Both batches pass through Keep, which takes ownership and notes
 * the tick takers in the batch's own list, and OnUpdate walks those lists.
 */
#include "framework/app/MgrCtrl.h"

#include "framework/app/TimeMgr.h"
#include "framework/bus/MessageCenter.h"
#include "framework/bus/MsgResults.h"
#include "framework/tables/LoadTableMgr.h"
#include "platform/engine/Log.h"

// The centre does not exist yet when MgrCtrl is made, so it registers later by hand.
MgrCtrl::MgrCtrl(std::array<Entry, 3> firstRest, std::array<Entry, kMainCount> main)
    : MessagerBase(Registration::Deferred), mainList_(std::move(main)) {
  InitFrist(firstRest);
  if (TimeMgr::Instance) {
    // The Index chain hands over milliseconds in multiples of 16, and 0 on a frame that completes
    // no step.
    TimeMgr::Instance->AddEvent(TimeState::Index, [this](int32_t tick, float) { OnUpdate(tick); });
  } else {
    engine::log::Error("MgrCtrl made without a frame clock: managers get no ticks");
  }
}

MgrCtrl::~MgrCtrl() {
  // Newest first; the message centre, made first, goes last.
  while (!owned_.empty()) owned_.pop_back();
}

// The returned pointer and the ticker entry are borrowed from owned_. A factory that yields null
// leaves its slot null.
IMgr* MgrCtrl::Keep(std::unique_ptr<IMgr> mgr, std::vector<ITime*>& tickers) {
  if (!mgr) return nullptr;
  IMgr* raw = mgr.get();
  if (auto* t = dynamic_cast<ITime*>(raw)) tickers.push_back(t);
  owned_.push_back(std::move(mgr));
  return raw;
}

void MgrCtrl::InitFrist(std::array<Entry, 3>& firstRest) {
  FirstData[0] = Keep(std::make_unique<MessageCenter>(), firstTickers_);
  FirstData[1] = Keep(std::make_unique<LoadTableMgr>(), firstTickers_);
  for (size_t i = 0; i < firstRest.size(); ++i) {
    if (firstRest[i].make) FirstData[i + 2] = Keep(firstRest[i].make(), firstTickers_);
  }
  // Initialisation waits until the whole batch is created, so one manager's InitMgr can find the
  // others in place.
  for (IMgr* m : FirstData) {
    if (m) m->InitMgr();
  }
  MessageCenter::BindMessger(this);
  Bind(MsgID::InitMgrCtrl, &MgrCtrl::Init);
}

IMsgRst* MgrCtrl::Init(IMsg*) {
  if (mainCreated_) {
    engine::log::Warn("InitMgrCtrl sent again; the main managers exist already");
    return MsgRstInt::One();
  }
  // Set before any factory runs, so a repeated message sent during creation gets the early answer
  // above.
  mainCreated_ = true;
  for (size_t i = 0; i < mainList_.size(); ++i) {
    if (mainList_[i].make) Data[i] = Keep(mainList_[i].make(), mainTickers_);
  }
  for (IMgr* m : Data) {
    if (m) m->InitMgr();
  }
  return MsgRstInt::One();
}

void MgrCtrl::OnUpdate(int32_t tick) {
  for (ITime* t : firstTickers_) t->OnUpdate(tick);
  if (!mainCreated_) return;
  // Index loop: a main manager's tick never adds managers, but stay safe if it did.
  for (size_t i = 0; i < mainTickers_.size(); ++i) mainTickers_[i]->OnUpdate(tick);
}
