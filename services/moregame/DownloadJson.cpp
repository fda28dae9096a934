/*
 * Runs HTTP GETs without blocking the frame loop. Get makes sure the polling component exists,
 * then hands the request to the HTTP client; the component's Update moves the transfers on, and
 * DownJson wraps Get for short texts.
 */
#include "services/moregame/DownloadJson.h"

#include "platform/engine/Log.h"
#include "platform/engine/Player.h"

namespace VqCommon {

namespace {
constexpr size_t kTextCap = 64 * 1024;
constexpr int64_t kTextTimeoutMs = 8000;
}  // namespace

DownloadJson::~DownloadJson() {
  // Cleared so that the next Instance call makes a new component.
  if (inst == this) inst = nullptr;
  // Nobody is left to hear the answers.
  devices::HttpClient::Get().CancelAll();
}

void DownloadJson::Update() { devices::HttpClient::Get().Poll(); }

DownloadJson* DownloadJson::Instance() {
  if (inst) return inst;
  auto* player = engine::Player::Current();
  if (!player) return nullptr;
  auto& holder = player->GetScene().Create("DownloadJson");
  inst = &holder.AddComponent<DownloadJson>();
  return inst;
}

uint64_t DownloadJson::Get(const std::string& url, size_t maxBytes, int64_t timeoutMs, devices::HttpCallback fun) {
  // Without the component nothing here would poll the client, so no transfer is started.
  if (!Instance()) {
    engine::log::Warn("download of {} without a player; not started", url);
    return 0;
  }
  devices::HttpRequest req;
  req.url = url;
  req.maxBytes = maxBytes;
  req.timeoutMs = timeoutMs;
  return devices::HttpClient::Get().Fetch(std::move(req), std::move(fun));
}

void DownloadJson::DownJson(const std::string& url, std::function<void(std::string)> fun) {
  Get(url, kTextCap, kTextTimeoutMs, [fun = std::move(fun)](const devices::HttpResponse& r) {
    // An empty body and a failure look the same to the caller.
    if (fun) fun(r.ok ? r.body : std::string());
  });
}

}  // namespace VqCommon
