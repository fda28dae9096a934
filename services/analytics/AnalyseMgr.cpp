/*
 * Feeds the analytics service and sets up crash reporting. AnalyseMgr turns four bus messages into
 * service calls and answers none of them. The two behaviours do their work at their first Update
 * and then stay idle: AnalyseUtils starts the service from the bridge's sign text, and LogCollect
 * moves old crash reports aside before it installs the handler.
 */
#include "services/analytics/AnalyseMgr.h"

#include <filesystem>

#include "framework/bus/MsgPayloads.h"
#include "platform/devices/AnalyticsService.h"
#include "platform/devices/CrashReports.h"
#include "platform/devices/Environment.h"
#include "platform/engine/Log.h"
#include "framework/bridge/SDKUtils.h"

namespace {

// A message with another payload type yields 0 and a warning, so the level event still goes out,
// as level "0".
int32_t IntOf(IMsg* msg) {
  if (auto* m = dynamic_cast<MsgInt*>(msg)) return m->Value;
  engine::log::Warn("{} without a level number", MsgIDName(msg->ID()));
  return 0;
}

}  // namespace

void AnalyseMgr::InitMgr() {
  auto& service = devices::AnalyticsService::Get();
  // The handlers outlive this call; they refer to the service object itself, not to a local copy.
  Bind(MsgID::UmengLog, [&service](IMsg* msg) -> IMsgRst* {
    if (auto* m = dynamic_cast<MsgString2*>(msg)) service.Event(m->Value1, m->Value2);
    else engine::log::Warn("UmengLog without an event id and label");
    return nullptr;
  });
  Bind(MsgID::UmengLvEnter, [&service](IMsg* msg) -> IMsgRst* {
    service.LevelStart(std::to_string(IntOf(msg)));
    return nullptr;
  });
  Bind(MsgID::UmengLvSuccess, [&service](IMsg* msg) -> IMsgRst* {
    service.LevelFinish(std::to_string(IntOf(msg)));
    return nullptr;
  });
  Bind(MsgID::UmengLvFail, [&service](IMsg* msg) -> IMsgRst* {
    service.LevelFail(std::to_string(IntOf(msg)));
    return nullptr;
  });
}

void AnalyseUtils::Update() {
  if (started_) return;
  // Set before the sign is read, so a missing or short sign is not tried again at later frames.
  started_ = true;
  std::string sign = SDKUtils::inst ? SDKUtils::inst->RequestSign() : std::string();
  if (sign.empty()) {
    engine::log::Info("no analytics sign; analytics stays off");
    return;
  }
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    size_t bar = sign.find('|', start);
    // Keeps empty fields: "a||c" gives "a", "" and "c", and a text without a bar gives one field.
    fields.push_back(sign.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  if (fields.size() < 3) {
    engine::log::Warn("analytics sign has {} fields, needs 3; analytics stays off", fields.size());
    return;
  }
  devices::AnalyticsService::Get().Start(fields[1], fields[2]);
}

void LogCollect::Update() {
  if (checked_) return;
  checked_ = true;
  const auto& dir = devices::Environment::Get().dataDir;
  std::error_code ec;
  // The error_code overload reports a failed lookup as false instead of throwing.
  if (dir.empty() || !std::filesystem::is_directory(dir, ec)) {
    engine::log::Error("crash reporting is off: dependency status unavailable (no data folder)");
    return;
  }
  // Reports of earlier runs are announced once, then kept under reported/.
  auto earlier = devices::CrashReports::Existing(dir);
  if (!earlier.empty()) {
    std::filesystem::create_directories(dir / "reported", ec);
    for (const auto& report : earlier) {
      engine::log::Warn("a crash report from an earlier run exists: {}", report.string());
      // A failed move only fills ec; the report then stays where it is and start-up goes on.
      std::filesystem::rename(report, dir / "reported" / report.filename(), ec);
    }
  }
  devices::CrashReports::Install(dir, devices::Environment::Get().version);
}
